// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "application.h"

#include "accessibility.h"
#include "form_font.h"
#include "keyboard_activation.h"
#include "message_dlg.h"
#include "on_screen.h"
#include "program_icon.h"
#include "regional_settings.h"

#include "hide_between_frames.h"

#include <QEvent>
#include <QEventLoop>
#include <QLibrary>
#include <QList>
#include <QPointer>
#include <qpa/qplatformnativeinterface.h>

TApplication* Application = nullptr;

namespace {

struct wl_display;
struct wl_event_queue;

// Qt's Wayland plugin reads the compositor's events on two threads of its own. The main thread
// arms the event thread's next read (wl_display_prepare_read) each time it has handled what that
// thread read. When the plugin is torn down, Qt 6.4 stops that thread with a flag, and a thread
// that finds the flag before it has used its armed read ends without cancelling it: libwayland
// then counts a reader that never reads, and the frame thread's next read waits for it for ever
// (in wl_display_read_events), as does the teardown waiting for that thread. Seen in about one
// run in fifty under load. A round trip made by the main thread itself, on a queue of its own,
// reads only once every armed read has been used: afterwards no read is armed for the event
// thread, and none is armed again unless the main thread handles events.
//
// The program is not linked to libwayland-client: the plugin has loaded it.
void RoundTripOnQueueOfOurOwn()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display)
        return;
    QLibrary library(QStringLiteral("wayland-client"), 0);
    auto* createQueue = reinterpret_cast<wl_event_queue* (*)(wl_display*)>(library.resolve("wl_display_create_queue"));
    auto* roundTrip = reinterpret_cast<int (*)(wl_display*, wl_event_queue*)>(library.resolve("wl_display_roundtrip_queue"));
    auto* destroyQueue = reinterpret_cast<void (*)(wl_event_queue*)>(library.resolve("wl_event_queue_destroy"));
    if (!createQueue || !roundTrip || !destroyQueue)
        return;
    if (wl_event_queue* queue = createQueue(display)) {
        roundTrip(display, queue);  // -1 on a broken connection: nothing to wait for then
        destroyQueue(queue);
    }
}

}  // namespace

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
    // Windows go in reverse order of creation, before the application object itself.
    forms_.Clear();
    RoundTripOnQueueOfOurOwn();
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
    // Before any window exists, so that no control is described by Qt's defaults first.
    InstallAccessibility();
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
