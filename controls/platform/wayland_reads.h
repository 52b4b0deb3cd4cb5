// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The end of a Wayland session without a reader left waiting (wayland_reads.cpp says why): once
// the windows are gone, before the application object goes. Does nothing on other platforms.

void FinishWaylandReads();
