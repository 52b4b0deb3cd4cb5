// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "regional_settings.h"

#include <clocale>
#include <cstring>

namespace {

struct Separators {
    bool loaded = false;
    char thousands = ',';
    char decimal = '.';
};

Separators& current()
{
    static Separators s;
    return s;
}

}  // namespace

namespace RegionalSettings {

char SeparatorOr(const char* text, char fallback)
{
    if (text == nullptr || std::strlen(text) != 1)
        return fallback;
    const auto byte = static_cast<unsigned char>(text[0]);
    // A digit would read as part of the number ("1" turns 1,000 into 11000); a control byte
    // would break or blank the line.
    if ((byte >= '0' && byte <= '9') || byte < 0x20 || byte == 0x7f)
        return fallback;
    return text[0];
}

}  // namespace RegionalSettings

namespace {

void ensureLoaded()
{
    if (!current().loaded)
        RegionalSettings::Reload();
}

}  // namespace

namespace RegionalSettings {

char ThousandsSeparator()
{
    ensureLoaded();
    return current().thousands;
}

char DecimalSeparator()
{
    ensureLoaded();
    return current().decimal;
}

void Reload()
{
    Separators s;
    s.loaded = true;
    if (const std::lconv* conv = std::localeconv()) {
        s.thousands = SeparatorOr(conv->thousands_sep, ',');
        s.decimal = SeparatorOr(conv->decimal_point, '.');
    }
    current() = s;
}

void Override(char thousands, char decimal)
{
    current() = Separators{true, thousands, decimal};
}

}  // namespace RegionalSettings
