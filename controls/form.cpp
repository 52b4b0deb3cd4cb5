// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "form.h"

#include "application.h"
#include "button_face.h"
#include "focus_ring.h"
#include "hide_between_frames.h"
#include "message_dlg.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

TForm::TForm(QWidget* parent) : QWidget(parent)
{
    applyWindowFlags();
}

TForm::~TForm()
{
    if (modalLoop_)
        modalLoop_->exit();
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

QPoint FirstShowFramePosition(const QRect& available, const QSize& frameSize)
{
    QRect frame(QPoint(), frameSize);
    frame.moveCenter(available.center());
    // A window larger than the screen cannot be centred on it: keep the corner with the title bar
    // and the system menu on screen, and let the far edges overflow.
    return QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
}

QMargins ExpectedFrameMargins(const QWidget& window)
{
    if (const TForm* main = Application ? Application->MainForm() : nullptr; main && main != &window && main->isVisible()) {
        if (const QWindow* handle = main->windowHandle())
            return handle->frameMargins();
    }
    if (const QWindow* handle = window.windowHandle())
        return handle->frameMargins();
    return {};
}

namespace {

// Qt 6.4's own Wayland decoration (bradient, the only one it ships; used where the compositor
// draws no title bars, as weston and GNOME's do not) has these margins and always draws minimise,
// maximise and close buttons of 18 px, 5 px apart and 8 px from the right edge, whatever the
// window's flags. It clips the title 5 px before the minimise button, so 77 px from the right.
constexpr QMargins kQtDecorationMargins(3, 30, 3, 3);
constexpr int kQtDecorationTitleRightClip = 3 * 18 + 2 * 5 + 8 + 5;
constexpr int kQtDecorationTitlePixels = 14;

}  // namespace

int TitleBarFrameWidth(const QString& title, const QFont& font)
{
    // The decoration centres the title by its width in the application font, then draws it at
    // 14 px: it starts at (W - laidOut) / 2 and ends drawn.width later, which must stay left of
    // the clip, W - 77.
    QFont drawnFont = font;
    drawnFont.setPixelSize(kQtDecorationTitlePixels);
    const qreal laidOut = QFontMetricsF(font).horizontalAdvance(title);
    const qreal drawn = QFontMetricsF(drawnFont).horizontalAdvance(title);
    return static_cast<int>(std::ceil(2 * drawn - laidOut)) + 2 * kQtDecorationTitleRightClip;
}

void TForm::fitTitleBar()
{
    const QWindow* handle = windowHandle();
    if (!handle || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || handle->frameMargins() != kQtDecorationMargins)
        return;  // the compositor draws the title bar, or no Qt decoration at all
    const int frameWidth = TitleBarFrameWidth(windowTitle(), QGuiApplication::font());
    const int clientWidth = frameWidth - kQtDecorationMargins.left() - kQtDecorationMargins.right();
    // Only ever wider, to the right: the controls keep the places the form gave them.
    if (clientWidth > width())
        setFixedWidth(clientWidth);
}

void TForm::Show()
{
    const bool firstShow = !placed_;
    centreOnDesktopOnce();
    show();
    // Qt's Wayland decoration exists once the window is shown.
    fitTitleBar();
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
    QWidget::closeEvent(event);
    // Closed, it hides as a modal window does (Qt's own hide that follows finds it hidden).
    if (event->isAccepted())
        HideBetweenFrames(this);
}
