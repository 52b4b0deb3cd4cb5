// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "application.h"

#include "form_font.h"
#include "hide_between_frames.h"
#include "keyboard_activation.h"
#include "message_dlg.h"
#include "on_screen.h"
#include "on_wayland.h"
#include "program_icon.h"
#include "regional_settings.h"
#include "wayland_reads.h"

#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QPointer>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    CloseDown();
    Application = nullptr;
}

void TApplication::CloseDown()
{
    if (closedDown_)
        return;
    closedDown_ = true;
    hideWindowsForTheEnd();
    // Windows go in reverse order of creation, before the application object itself.
    forms_.Clear();
    FinishWaylandReads();
}

void TApplication::hideWindowsForTheEnd()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : topLevelWidgets())
        windows << window;
    for (const QPointer<QWidget>& window : windows) {
        if (window && window->isVisible())
            HideBetweenFrames(window);
    }
    // All hidden now, so none asks for a frame again: the frame thread's last hold on each ends.
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            AwaitFrameThread(window);
    }
}

void TApplication::EndSession(int status)
{
    if (!OnWaylandPlatform()) {
        CloseDown();
        return;
    }
    // The windows hidden between frames and out of the frame thread's hands, the compositor's
    // last answer read: then the process ends, and nothing of Qt's Wayland plugin is torn down,
    // which can still race its own threads as a window or the display goes.
    hideWindowsForTheEnd();
    FinishWaylandReads();
    EndWithoutTeardown(status);
}

void TApplication::Initialize()
{
    SubstituteFormFont();
    // Lets the desktop match the windows to the installed desktop entry (Wayland's app id).
    setDesktopFileName(QStringLiteral("org.example.Quorlane"));
    // The small sizes now, the large ones once the main window is up.
    UseSmallProgramIcon(*this);
    // QCoreApplication has run setlocale(LC_ALL, ""): read the user's number settings now.
    RegionalSettings::Reload();
    KeyboardActivation::Install(*this);
    OnScreen::Install(*this);
}

void TApplication::ShowMainForm()
{
    TForm* main = MainForm();
    if (!main)
        return;
    UseLargeProgramIconAfterFirstPaint(*this, *main);
    main->Show();
}

int TApplication::Run()
{
    if (!MainForm())
        return 0;
    ShowMainForm();
    return exec();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ShowException(const QString& text)
{
    ShowErrorBox(title_, text);
}

void TApplication::HandleException(std::exception_ptr error)
{
    ShowException(HandlerErrorText(error));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The handlers catch their own errors (EventHandler); this is for anything else that throws
    // from an event, so that the loop goes on all the same.
    try {
        KeyboardActivation::FollowKey(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
    }
    return false;
}

bool TApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        RegionalSettings::Reload();
    return QApplication::event(event);
}
