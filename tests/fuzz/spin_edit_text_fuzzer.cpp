// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// libFuzzer harness for the spin edit's text rule. Each input is checked against a second,
// independent reading of the rule (regular expressions and the standard library's own number
// parsing), and its first four bytes make a value that must survive writing and reading back.

#include "spin_edit_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace {

std::string withoutLeadingZeros(const std::string& digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// The rule as a reader of it would write it down, shape first, then range.
std::optional<std::int32_t> Model(const std::string& text)
{
    static const std::regex decimal(R"( *([+-]?)([0-9]+))");
    static const std::regex hex(R"( *(?:\$|0[xX]|[xX])([0-9A-Fa-f]+))");
    std::smatch m;
    if (std::regex_match(text, m, decimal)) {
        const std::string digits = withoutLeadingZeros(m[2].str());
        if (digits.size() > 10)
            return std::nullopt;
        long long v = digits.empty() ? 0 : std::stoll(digits);
        if (m[1].str() == "-")
            v = -v;
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (std::regex_match(text, m, hex)) {
        const std::string digits = withoutLeadingZeros(m[1].str());
        if (digits.size() > 8)
            return std::nullopt;
        const unsigned long bits = digits.empty() ? 0 : std::stoul(digits, nullptr, 16);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    return std::nullopt;
}

std::string describe(std::optional<std::int32_t> v)
{
    return v ? std::to_string(*v) : std::string("(does not read)");
}

[[noreturn]] void fail(const char* what, const std::string& text, std::optional<std::int32_t> got,
                       std::optional<std::int32_t> want)
{
    std::fprintf(stderr, "%s: text of %zu bytes \"", what, text.size());
    for (unsigned char c : text)
        std::fprintf(stderr, (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') ? "%c" : "\\x%02x", c);
    std::fprintf(stderr, "\" read %s, expected %s\n", describe(got).c_str(), describe(want).c_str());
    std::abort();
}

void expectReads(const char* what, const std::string& text, std::optional<std::int32_t> want)
{
    const std::optional<std::int32_t> got = ReadSpinEditText(text);
    if (got != want)
        fail(what, text, got, want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // libstdc++'s regex recurses per character; past this the model would run out of stack.
    if (size <= 1024)
        expectReads("reader and model disagree", text, Model(text));
    else
        (void)ReadSpinEditText(text);

    if (size >= 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data, 4);
        const auto value = static_cast<std::int32_t>(bits);
        const std::string written = WriteSpinEditValue(value);
        expectReads("written value does not read back", written, value);
        expectReads("model rejects a written value", written, Model(written));
        expectReads("blanks before a written value", "   " + written, value);
        expectReads("blank after a written value", written + " ", std::nullopt);

        char hexText[16];
        std::snprintf(hexText, sizeof hexText, "$%X", static_cast<unsigned>(bits));
        expectReads("hex of the 32 bits", hexText, value);
        std::snprintf(hexText, sizeof hexText, "0x%08x", static_cast<unsigned>(bits));
        expectReads("hex of the 32 bits", hexText, value);
    }
    return 0;
}
