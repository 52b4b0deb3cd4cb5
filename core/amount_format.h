// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The report's number pattern: whole numbers, digits in groups of three, '-' before the first
// digit of a negative number, no decimals, no padding, no plus sign.

#include <cstdint>
#include <string>

// The report reads the user's separator once (RegionalSettings::ThousandsSeparator) and hands it in.
std::string FormatAmount(std::int64_t value, char thousandsSeparator);
