// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A crash ends the program with the session: what the monkey did last is kept ready in a plain
// buffer, which a fatal signal's handler can write out safely, before the signal goes on to the
// handler that was there before (the default one, or a sanitizer's) and ends the process.

#include <cstdint>
#include <string>

// Writes the note out on a fatal signal from now on.
void ReportCrashes();

// The note a crash writes out: the last event, the platform, and how to replay the session.
void SetCrashNote(const std::string& lastEvent, std::uint64_t seed, long events);
