// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "spin_edit_text.h"

#include <charconv>
#include <limits>

namespace {

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of the hexadecimal prefix that opens the text, 0 when there is none.
// "0x" is looked for first: "0x1" is hex, not a decimal 0 with something after it.
std::size_t hexPrefixLength(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return 2;
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X'))
        return 1;
    return 0;
}

std::optional<std::int32_t> readHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t bits = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        if (significant == 0 && d == 0)
            continue;  // leading zeros do not count towards the eight digits
        if (++significant > 8)
            return std::nullopt;
        bits = (bits << 4) | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(bits);  // the 32 bits as they are: $80000000 is INT32_MIN
}

std::optional<std::int32_t> readDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;

    // The magnitude of INT32_MIN; anything past it cannot be in range whatever the sign,
    // so the scan stops growing there and the text of any length cannot overflow it.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    bool tooBig = false;
    for (char c : text) {
        if (!isDecimalDigit(c))
            return std::nullopt;
        if (!tooBig) {
            magnitude = magnitude * 10 + (c - '0');
            tooBig = magnitude > limit;
        }
    }
    if (tooBig || (!negative && magnitude == limit))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<std::int32_t> ReadSpinEditText(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    if (const std::size_t prefix = hexPrefixLength(text))
        return readHex(text.substr(prefix));
    return readDecimal(text);
}

std::string WriteSpinEditValue(std::int32_t value)
{
    char buffer[std::numeric_limits<std::int32_t>::digits10 + 3];  // sign, digits, spare
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
