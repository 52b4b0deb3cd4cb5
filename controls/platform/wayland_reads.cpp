// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "wayland_reads.h"

#include "on_wayland.h"

#include <QGuiApplication>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// Qt 6.4 hands out the wl_display only through its platform interface; QNativeInterface::
// QWaylandApplication does it from 6.5 on.
#include <qpa/qplatformnativeinterface.h>
#endif

struct wl_display;
struct wl_event_queue;

namespace {

wl_display* waylandDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#else
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
#endif
}

}  // namespace

// Qt's Wayland plugin reads the compositor's events on two threads of its own. The main thread
// arms the event thread's next read (wl_display_prepare_read) each time it has handled what that
// thread read. When the plugin is torn down, Qt 6.4 stops that thread with a flag, and a thread
// that finds the flag before it has used its armed read ends without cancelling it: libwayland
// then counts a reader that never reads, and the frame thread's next read waits for it for ever
// (in wl_display_read_events), as does the teardown waiting for that thread. Seen in about one
// run in fifty under load (Qt 6.4.2; re-check the plugin's QWaylandEventThread on a later Qt before
// dropping it). A round trip made by the main thread itself, on a queue of its own,
// reads only once every armed read has been used: afterwards no read is armed for the event
// thread, and none is armed again unless the main thread handles events.
//
// The program is not linked to libwayland-client: the plugin has loaded it.
void FinishWaylandReads()
{
    if (!OnWaylandPlatform())
        return;
    wl_display* const display = waylandDisplay();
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

void EndWithoutTeardown(int status)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();  // ends the process with LeakSanitizer's status on a leak
#endif
    std::_Exit(status);
}
