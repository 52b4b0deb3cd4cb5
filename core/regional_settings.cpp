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

// One byte or nothing: an empty separator (the C locale) or a multi-byte one
// (such as the narrow no-break space of some UTF-8 locales) falls back.
char singleByteOr(const char* text, char fallback)
{
    if (text == nullptr || std::strlen(text) != 1)
        return fallback;
    return text[0];
}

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
        s.thousands = singleByteOr(conv->thousands_sep, ',');
        s.decimal = singleByteOr(conv->decimal_point, '.');
    }
    current() = s;
}

void Override(char thousands, char decimal)
{
    current() = Separators{true, thousands, decimal};
}

}  // namespace RegionalSettings
