// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The one line per target a benchmark prints, which tools/run-bench.sh gathers into its summary:
//     target <what>: <figure> (<= <limit>): met        or        ...: MISSED
// or, for a figure that is the median of repeated paired measurements, with the middle half of
// them and how many there were:
//     target <what>: <figure> [<low>-<high>, <n> pairs] (<= <limit>): met
// and for ratios that should be 1: ... [middle 80% <low>-<high>, <n> pairs] (1 within): met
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

inline bool PrintTarget(const char* what, double median, double low, double high, const char* pairs, double limit)
{
    const bool met = median <= limit;
    std::printf("target %s: %.2f [%.2f-%.2f, %s] (<= %.2f): %s\n", what, median, low, high, pairs, limit,
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

// For ratios that should be 1 (a baseline set against itself): met while 1 lies between `low` and
// `high`, the ends of the middle 80% of the ratios, i.e. while the measurement does not tell the
// baseline from itself. The ends show its noise.
inline bool PrintNoiseTarget(const char* what, double median, double low, double high, const char* pairs)
{
    const bool met = low <= 1 && 1 <= high;
    std::printf("target %s: %.2f [middle 80%% %.2f-%.2f, %s] (1 within): %s\n", what, median, low, high, pairs,
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

}  // namespace bench
