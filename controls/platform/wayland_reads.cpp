// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "wayland_reads.h"

#include "wayland_client.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
void FinishWaylandReads()
{
    wl_display* const display = Wayland::QtDisplay();
    const Wayland::Client* const wl = Wayland::ClientCalls();
    if (!display || !wl)
        return;
    if (wl_event_queue* queue = wl->createQueue(display)) {
        wl->roundtripQueue(display, queue);  // -1 on a broken connection: nothing to wait for then
        wl->destroyQueue(queue);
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
