// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// libFuzzer harness for the report's number format. Each input gives a separator byte and a 64-bit
// value (short inputs give small values of either sign). FormatAmount's text must equal a second,
// independent writing of the format (a digit loop over the magnitude, grouped from the right), must
// read back to the value, and must not depend on the separator a previous call used.

#include "amount_format.h"
#include "regional_settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The format written down plainly: digits of the magnitude from the lowest, a separator before
// every fourth, then the sign. The magnitude is unsigned, so the lowest value has one too.
std::string Model(std::int64_t value, char sep)
{
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string reversed;
    int inGroup = 0;
    do {
        if (inGroup == 3) {
            reversed += sep;
            inGroup = 0;
        }
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++inGroup;
    } while (magnitude != 0);
    if (value < 0)
        reversed += '-';
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string Show(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        char buf[8];
        std::snprintf(buf, sizeof buf, (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') ? "%c" : "\\x%02x", c);
        out += buf;
    }
    return out;
}

[[noreturn]] void Fail(const char* what, std::int64_t value, char sep, const std::string& got, const std::string& want)
{
    std::fprintf(stderr, "%s: value %lld, separator 0x%02x: got \"%s\", expected \"%s\"\n", what,
                 static_cast<long long>(value), static_cast<unsigned char>(sep), Show(got).c_str(), Show(want).c_str());
    std::abort();
}

// Reads the text back the way a reader of the report would: a '-' first for a negative number,
// then digit groups, the first of one to three digits and every later one of three, with the
// separator between them. The separator may be any byte, a digit or '-' too: its places are fixed
// by the grouping, so it is taken out by place, not by what it is.
bool ReadBack(const std::string& text, char sep, std::int64_t& value)
{
    std::size_t start = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        start = 1;
    const std::size_t length = text.size() - start;
    if (length == 0)
        return false;
    // d digits take d + (d - 1) / 3 places; the separators are every fourth place from the right.
    std::uint64_t magnitude = 0;
    int digits = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const std::size_t fromRight = text.size() - 1 - i;
        if (fromRight % 4 == 3) {
            if (text[i] != sep)
                return false;
            continue;
        }
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        if (digits == 0 && c == '0' && i + 1 != text.size())
            return false;  // no leading zeros
        if (magnitude > (UINT64_MAX - 9) / 10)
            return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        ++digits;
    }
    if ((text.size() - start - 1) % 4 == 3)
        return false;  // a separator first
    if (negative && magnitude == 0)
        return false;  // no "-0"
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit)
        return false;
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

void Expect(std::int64_t value, char sep)
{
    const std::string got = FormatAmount(value, sep);
    const std::string want = Model(value, sep);
    if (got != want)
        Fail("format and model disagree", value, sep, got, want);
    std::int64_t back = 0;
    if (!ReadBack(got, sep, back) || back != value)
        Fail("text does not read back", value, sep, got, std::to_string(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char sep = static_cast<char>(data[0]);
    ++data, --size;

    // Up to eight bytes, little-endian, sign-extended from the last one given.
    std::uint64_t bits = 0;
    const std::size_t n = size < 8 ? size : 8;
    for (std::size_t i = 0; i < n; ++i)
        bits |= std::uint64_t{data[i]} << (8 * i);
    if (n > 0 && n < 8 && (data[n - 1] & 0x80))
        bits |= ~std::uint64_t{0} << (8 * n);
    const auto value = static_cast<std::int64_t>(bits);

    Expect(value, sep);

    // A byte after the value is a second separator: the two alternate, and each call must use
    // its own (the formatter keeps a stream per thread and re-imbues it only on a change).
    if (size > 8) {
        const char other = static_cast<char>(data[8]);
        Expect(value, other);
        Expect(value, sep);
        Expect(-(value / 2), other);
    }

    // The user's separator, as the report reads it.
    RegionalSettings::Override(sep);
    const std::string user = FormatAmount(value, RegionalSettings::ThousandsSeparator());
    if (user != Model(value, sep))
        Fail("user's separator not used", value, sep, user, Model(value, sep));
    return 0;
}
