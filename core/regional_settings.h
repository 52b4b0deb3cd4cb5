// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The user's regional number settings, as the process locale (LC_NUMERIC) gives them.
// Read once at start and again whenever the program learns that the settings changed.

namespace RegionalSettings {

// The report's thousands separator: the locale's own when it is exactly one byte and neither a
// digit nor a control character, else ','.
char ThousandsSeparator();
// The locale's decimal separator by the same rule, else '.'.
char DecimalSeparator();

// The rule both follow: `text` when it is one byte that cannot be taken for a digit or break the
// line, else `fallback`.
char SeparatorOr(const char* text, char fallback);

// Reads both again from the current C locale (after setlocale has run).
void Reload();

// Pins the separators to given bytes (tests); Reload() undoes it.
void Override(char thousands, char decimal = '.');

}  // namespace RegionalSettings
