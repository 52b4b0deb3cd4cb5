// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The text of a spin edit as a number, and back. Standard C++ only, so the rule can be
// tested and fuzzed without Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads the text as a signed 32-bit integer, or nothing when it does not read.
// Spaces before the number are skipped. Then either an optional '+' or '-' and one or more
// decimal digits, in the 32-bit range; or, with no sign, "$", "x", "X", "0x" or "0X" and
// hexadecimal digits, at most eight of them after leading zeros, taken as the value's 32 bits
// ("$FFFFFFFF" is -1). Nothing may follow the digits, not even a space.
std::optional<std::int32_t> ReadSpinEditText(std::string_view text);

// Plain decimal, '-' when negative, no grouping: what ReadSpinEditText reads back as value.
std::string WriteSpinEditValue(std::int32_t value);
