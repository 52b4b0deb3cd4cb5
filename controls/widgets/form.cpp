// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "form.h"

#include "application.h"
#include "button_face.h"
#include "focus_ring.h"
#include "hide_between_frames.h"
#include "message_dlg.h"
#include "qt_title_bar.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

TForm::TForm(QWidget* parent) : QWidget(parent)
{
    applyWindowFlags();
}

TForm::~TForm()
{
    if (modalLoop_)
        modalLoop_->exit();
    AwaitFrameThread(this);
}

void TForm::setVisible(bool visible)
{
    if (!HidesBetweenFrames(this, visible))
        QWidget::setVisible(visible);
}

void TForm::setToolWindow(bool on)
{
    toolWindow_ = on;
    applyWindowFlags();
}

void TForm::applyWindowFlags()
{
    // Fixed-size windows: a main window offers minimise and close, a tool window close only.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint;
    if (toolWindow_)
        flags |= Qt::Tool;
    else
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
}

void TForm::FinishFormDescription()
{
    setFixedSize(size());
    UseButtonFaceWindow(this);
    UseButtonFaceBackgrounds(this);
    UseFocusRings(this);
}

void TForm::RunOnCreate()
{
    if (onCreate_)
        onCreate_();
}

void TForm::centreOnDesktopOnce()
{
    if (placed_)
        return;
    placed_ = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    expectedFrame_ = ExpectedFrameMargins(*this);
    // A top-level window's position is that of its frame.
    move(FirstShowFramePosition(screen->availableGeometry(), size().grownBy(expectedFrame_)));
}

void TForm::placeByKnownFrame()
{
    // Some platforms tell the frame only once the window is up; centre it again by the real one.
    const QWindow* handle = windowHandle();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!handle || !screen || handle->frameMargins() == expectedFrame_)
        return;
    move(FirstShowFramePosition(screen->availableGeometry(), size().grownBy(handle->frameMargins())));
}

void TForm::Show()
{
    const bool firstShow = !placed_;
    centreOnDesktopOnce();
    show();
    // Qt's Wayland decoration exists once the window is shown.
    FitQtTitleBar(*this);
    if (firstShow)
        placeByKnownFrame();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    if (modalLoop_ || isVisible())
        return mrNone;  // already up: a window is shown modally once at a time

    // Keep the dialog above the main window, as a window manager does for a transient.
    if (TForm* main = Application ? Application->MainForm() : nullptr; main && main != this) {
        winId();
        if (QWindow* handle = windowHandle())
            handle->setTransientParent(main->windowHandle());
    }
    setWindowModality(Qt::ApplicationModal);
    modalResult_ = mrNone;

    QEventLoop loop;
    modalLoop_ = &loop;
    // A handler inside the loop may destroy this window (the destructor ends the loop); nothing
    // of it may be touched afterwards then, as QDialog::exec guards itself.
    const QPointer<TForm> self(this);
    Show();
    // Opened for the keyboard as much as the mouse: where the focus starts is shown at once.
    ShowFocusFromKeyboard(this);
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;
    modalLoop_ = nullptr;
    HideBetweenFrames(this);  // it was repainted a moment ago: a frame may still be on its way
    setWindowModality(Qt::NonModal);  // shown again with Show, it is an ordinary window
    // Hand the activation back to the main window, as a window manager does for a transient, so
    // the keyboard goes on where the user left it (without a window manager nothing else would).
    if (TForm* main = Application ? Application->MainForm() : nullptr; main && main != this && main->isVisible())
        main->activateWindow();
    return modalResult_;
}

void TForm::Close()
{
    if (modalLoop_) {
        modalResult_ = mrCancel;
        modalLoop_->exit();  // takes effect when control is back in the loop
        return;
    }
    close();
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (modalLoop_) {
        event->ignore();  // the close box ends the modal display like Close
        Close();
        return;
    }
    QWidget::closeEvent(event);  // accepted, Qt hides the window: between frames (setVisible)
}
