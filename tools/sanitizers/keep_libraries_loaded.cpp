// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Linked into every program of the sanitizer build (tools/sanitizers/sanitizers.cmake), and only
// there: a library, once loaded, stays loaded until the process ends.
//
// LeakSanitizer looks for leaks at exit. A library unloaded before then takes its globals with it,
// so what it still held through them counts as leaked, and the frames of the allocation point into
// memory that no longer belongs to any module ("<unknown module>"): a report that names nobody and
// that no suppression can name either. Mesa's GL driver is such a library: Qt's Wayland EGL
// integration loads it with the first window and eglTerminate unloads it before exit, leaving a
// block it keeps for the life of the driver. Which driver that is depends on the machine.
// Kept loaded, every library's memory is judged as in a process that never unloads it (reachable
// from its globals is not a leak), and a real leak is reported with every frame named.
#include <dlfcn.h>

extern "C" int dlclose(void* /*handle*/) noexcept
{
    return 0;
}
