// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The one line per target a benchmark prints, which tools/run-bench.sh gathers into its summary:
//     target <what>: <figure> (<= <limit>): met        or        ...: MISSED
// A missed target is reported, never a failure: timings depend on the machine and its load.

#include <cstdio>

namespace bench {

inline bool PrintTarget(const char* what, double figure, double limit)
{
    const bool met = figure <= limit;
    std::printf("target %s: %.2f (<= %.2f): %s\n", what, figure, limit, met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

}  // namespace bench
