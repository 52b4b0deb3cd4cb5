// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "spin_edit_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct ReadCase {
    std::string_view text;
    std::optional<std::int32_t> expected;  // nullopt: the text does not read
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ReadSpinEditTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSpinEditTextTest, Reads)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadSpinEditText(c.text), c.expected);
}

const ReadCase kDecimal[] = {
    {"0", 0},
    {"7", 7},
    {"42", 42},
    {"+5", 5},
    {"-5", -5},
    {"-0", 0},
    {"+0", 0},
    {"007", 7},
    {"-000000000000000000012", -12},
    {"2147483647", kMax},
    {"-2147483648", kMin},
    {"+2147483647", kMax},
    {"00000000002147483647", kMax},
};
INSTANTIATE_TEST_SUITE_P(Decimal, ReadSpinEditTextTest, ::testing::ValuesIn(kDecimal));

const ReadCase kDecimalOutOfRange[] = {
    {"2147483648", std::nullopt},
    {"+2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"4294967295", std::nullopt},
    {"4294967296", std::nullopt},  // would wrap to 0 in 32 bits
    {"-4294967296", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"18446744073709551617", std::nullopt},  // would wrap to 1 in 64 bits
};
INSTANTIATE_TEST_SUITE_P(DecimalOutOfRange, ReadSpinEditTextTest,
                         ::testing::ValuesIn(kDecimalOutOfRange));

const ReadCase kBlanks[] = {
    {" 5", 5},
    {"     -5", -5},
    {"  $A", 10},
    {" 0x10", 16},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"   ", std::nullopt},
    {"12 ", std::nullopt},
    {" 12 ", std::nullopt},
    {"- 5", std::nullopt},
    {"1 2", std::nullopt},
    {"$ 1", std::nullopt},
    {"\t5", std::nullopt},  // only spaces are skipped
};
INSTANTIATE_TEST_SUITE_P(Blanks, ReadSpinEditTextTest, ::testing::ValuesIn(kBlanks));

const ReadCase kHex[] = {
    {"$0", 0},
    {"$A", 10},
    {"$a", 10},
    {"x1F", 31},
    {"X1f", 31},
    {"0x7fffffff", kMax},
    {"0X7FFFFFFF", kMax},
    {"$FFFFFFFF", -1},
    {"$ffffffff", -1},
    {"$80000000", kMin},
    {"$7FFFFFFF", kMax},
    {"$000000001", 1},           // nine digits, one significant
    {"0x00000000000000FF", 255},
    {"$00000000", 0},
    {"$0000000000000", 0},
    {"0x0", 0},
    {"x0", 0},
    {"$DeadBeef", static_cast<std::int32_t>(0xDEADBEEFu)},
};
INSTANTIATE_TEST_SUITE_P(Hex, ReadSpinEditTextTest, ::testing::ValuesIn(kHex));

const ReadCase kNotReadable[] = {
    {"$123456789", std::nullopt},  // nine significant digits
    {"$100000000", std::nullopt},
    {"-$1", std::nullopt},
    {"+$1", std::nullopt},
    {"-0x1", std::nullopt},
    {"+x1", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"0X", std::nullopt},
    {"x", std::nullopt},
    {"X", std::nullopt},
    {"$$1", std::nullopt},
    {"0x0x1", std::nullopt},
    {"$G", std::nullopt},
    {"$1G", std::nullopt},
    {"00x1", std::nullopt},
    {"1x1", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-1", std::nullopt},
    {"--1", std::nullopt},
    {"1-", std::nullopt},
    {"1.5", std::nullopt},
    {"1,5", std::nullopt},
    {"1.", std::nullopt},
    {"1e3", std::nullopt},
    {"1,000", std::nullopt},
    {"abc", std::nullopt},
    {"12abc", std::nullopt},
    {"?", std::nullopt},
    {"h10", std::nullopt},
    {"10h", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(NotReadable, ReadSpinEditTextTest, ::testing::ValuesIn(kNotReadable));

TEST(ReadSpinEditText, StopsAtTheFirstByteThatIsNotPartOfTheNumber)
{
    using namespace std::string_literals;
    EXPECT_EQ(ReadSpinEditText("5\0"s), std::nullopt);
    EXPECT_EQ(ReadSpinEditText("\0"s "5"), std::nullopt);
    EXPECT_EQ(ReadSpinEditText("5\xB2"), std::nullopt);  // Latin-1 superscript two is no digit
    // A view that ends before the text does: only the viewed part counts.
    EXPECT_EQ(ReadSpinEditText(std::string_view("12x", 2)), 12);
}

TEST(ReadSpinEditText, LongRunsOfDigitsDoNotOverflow)
{
    EXPECT_EQ(ReadSpinEditText(std::string(10000, '0') + "42"), 42);
    EXPECT_EQ(ReadSpinEditText("$" + std::string(10000, '0') + "FFFFFFFF"), -1);
    EXPECT_EQ(ReadSpinEditText(std::string(10000, '9')), std::nullopt);
    EXPECT_EQ(ReadSpinEditText("-" + std::string(10000, '9')), std::nullopt);
    EXPECT_EQ(ReadSpinEditText(std::string(10000, ' ') + "7"), 7);
}

TEST(WriteSpinEditValue, PlainDecimal)
{
    EXPECT_EQ(WriteSpinEditValue(0), "0");
    EXPECT_EQ(WriteSpinEditValue(7), "7");
    EXPECT_EQ(WriteSpinEditValue(-7), "-7");
    EXPECT_EQ(WriteSpinEditValue(1234567), "1234567");  // no grouping
    EXPECT_EQ(WriteSpinEditValue(kMax), "2147483647");
    EXPECT_EQ(WriteSpinEditValue(kMin), "-2147483648");
}

TEST(WriteSpinEditValue, ReadsBackAsItself)
{
    const std::int32_t values[] = {kMin, kMin + 1, -1000000, -256, -10, -9, -1, 0, 1, 9, 10,
                                   255, 65536, 999999999, 1000000000, kMax - 1, kMax};
    for (std::int32_t v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ReadSpinEditText(WriteSpinEditValue(v)), v);
    }
}

}  // namespace
