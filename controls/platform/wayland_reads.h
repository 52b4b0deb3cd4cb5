// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The end of a Wayland session without a reader left waiting (wayland_reads.cpp says why): once
// the windows are gone, before the application object goes. Does nothing on other platforms.

void FinishWaylandReads();

// Ends the process with `status` as it stands, once the windows are hidden and out of the frame
// thread's hands and FinishWaylandReads has run. Qt 6.4's Wayland plugin tears each window and
// then its display down while its frame and event threads may still hold their locks ("QMutex:
// destroying locked mutex", seen about once in twenty program ends on a loaded machine even with
// the frame thread waited out): a process that has nothing left to write ends before that, and
// the system frees what Qt holds. Standard output and error are flushed first; under
// LeakSanitizer its check runs first, as at any exit (what Qt still holds is reachable).
[[noreturn]] void EndWithoutTeardown(int status);
