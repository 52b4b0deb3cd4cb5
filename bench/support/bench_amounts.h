// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The amounts of the benchmarks' registers. Client i gets the same amounts whatever the register's
// size, so a small register is the first clients of a large one and both draw from one
// distribution.

#include "client_register.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace bench {

// splitmix64
inline std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A positive amount of 1 to 10 digits, the digit count spread evenly, so that every grouping case
// (no separator up to three of them) is common; capped at the 32-bit range.
inline std::int32_t Amount(std::uint64_t seed)
{
    static constexpr std::int64_t kPow10[] = {1,           10,           100,        1'000,
                                              10'000,      100'000,      1'000'000,  10'000'000,
                                              100'000'000, 1'000'000'000, 10'000'000'000};
    const std::uint64_t h = Mix(seed);
    const int digits = 1 + static_cast<int>(h % 10);
    const std::int64_t lo = kPow10[digits - 1];
    const std::int64_t hi = std::min<std::int64_t>(kPow10[digits] - 1, INT32_MAX);
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>((h >> 8) % static_cast<std::uint64_t>(hi - lo + 1)));
}

// Client i at level 3 with its four level amounts drawn. The default transfer keeps the 1000 every
// client gets and no window changes, so the register is one the program can hold.
inline void MakeLevel3(Kelvaro_Client_Structure_FrameWork& c, std::int32_t i)
{
    const std::uint64_t base = static_cast<std::uint64_t>(i) * 8;
    c.Level = 3;
    c.TaxCollectionAmount = Amount(base + 1);
    c.AdditionalRequests = Amount(base + 2);
    c.TotalCitizensAmount = Amount(base + 3);
    c.AdditionalAmount = Amount(base + 4);
}

}  // namespace bench
