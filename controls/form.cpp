#include "form.h"

#include "application.h"
#include "message_dlg.h"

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
    QRect client(QPoint(), size());
    client.moveCenter(screen->availableGeometry().center());
    move(client.topLeft());
}

void TForm::Show()
{
    centreOnDesktopOnce();
    show();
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
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;
    modalLoop_ = nullptr;
    hide();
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
}
