// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The report's number pattern: whole numbers, digits in groups of three, '-' before the first
// digit of a negative number, no decimals, no padding, no plus sign.

#include <cstdint>
#include <string>

std::string FormatAmount(std::int64_t value, char thousandsSeparator);
// With the user's thousands separator.
std::string FormatAmount(std::int64_t value);
