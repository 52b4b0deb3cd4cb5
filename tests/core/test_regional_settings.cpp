// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "amount_format.h"
#include "regional_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Switches the process locale for one test and puts the C locale back afterwards.
class LocaleScope {
public:
    explicit LocaleScope(const char* name) : ok_(std::setlocale(LC_ALL, name) != nullptr) {}
    ~LocaleScope()
    {
        std::setlocale(LC_ALL, "C");
        RegionalSettings::Reload();
    }
    bool ok() const { return ok_; }

private:
    bool ok_;
};

TEST(RegionalSettings, CLocaleHasNoSeparatorSoCommaIsUsed)
{
    LocaleScope scope("C");
    RegionalSettings::Reload();
    EXPECT_EQ(RegionalSettings::ThousandsSeparator(), ',');
    EXPECT_EQ(RegionalSettings::DecimalSeparator(), '.');
    EXPECT_EQ(FormatAmount(220076, RegionalSettings::ThousandsSeparator()), "220,076");
}

TEST(RegionalSettings, RealLocales)
{
    struct Case { const char* locale; char thousands; char decimal; const char* formatted; };
    const Case cases[] = {
        {"de_DE.UTF-8", '.', ',', "220.076"},
        {"en_US.UTF-8", ',', '.', "220,076"},
        {"fr_FR.UTF-8", ',', ',', "220,076"},  // U+202F takes three bytes: falls back to ','
        // The same regional settings by their Windows names (where glibc's names do not exist).
        {"German_Germany.1252", '.', ',', "220.076"},
        {"English_United States.1252", ',', '.', "220,076"},
    };
    int tried = 0;
    for (const Case& c : cases) {
        LocaleScope scope(c.locale);
        if (!scope.ok())
            continue;
        ++tried;
        RegionalSettings::Reload();
        EXPECT_EQ(RegionalSettings::ThousandsSeparator(), c.thousands) << c.locale;
        EXPECT_EQ(RegionalSettings::DecimalSeparator(), c.decimal) << c.locale;
        EXPECT_EQ(FormatAmount(220076, RegionalSettings::ThousandsSeparator()), c.formatted) << c.locale;
    }
    if (tried == 0)
        GTEST_SKIP() << "none of the locales is generated on this machine";
}

// What a locale's LC_NUMERIC may hold, and the separator the report then uses. A digit would be
// read as part of the number (a "1" turns 1,000 into "11000"), a control byte breaks the line.
TEST(RegionalSettings, SeparatorRule)
{
    struct Case { const char* text; char thousands; char decimal; };
    const Case cases[] = {
        {".", '.', '.'},        {"'", '\'', '\''},  {" ", ' ', ' '},   {",", ',', ','},
        {"0", ',', '.'},        {"1", ',', '.'},    {"9", ',', '.'},
        {"\n", ',', '.'},       {"\t", ',', '.'},   {"\x7f", ',', '.'},
        {"", ',', '.'},         {nullptr, ',', '.'}, {"\xe2\x80\xaf", ',', '.'}, {"12", ',', '.'},
    };
    for (const Case& c : cases) {
        const std::string shown = c.text ? c.text : "(null)";
        EXPECT_EQ(RegionalSettings::SeparatorOr(c.text, ','), c.thousands) << '"' << shown << '"';
        EXPECT_EQ(RegionalSettings::SeparatorOr(c.text, '.'), c.decimal) << '"' << shown << '"';
    }
}

TEST(RegionalSettings, SettingsAreReadWhenReloadedNotOnEveryCall)
{
    LocaleScope scope("C");
    RegionalSettings::Reload();
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "German_Germany.1252") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not generated";
    EXPECT_EQ(RegionalSettings::ThousandsSeparator(), ',');
    RegionalSettings::Reload();
    EXPECT_EQ(RegionalSettings::ThousandsSeparator(), '.');
}

TEST(RegionalSettings, OverrideHoldsUntilReload)
{
    LocaleScope scope("C");
    RegionalSettings::Override('\'', ',');
    EXPECT_EQ(RegionalSettings::ThousandsSeparator(), '\'');
    EXPECT_EQ(RegionalSettings::DecimalSeparator(), ',');
    RegionalSettings::Reload();
    EXPECT_EQ(RegionalSettings::ThousandsSeparator(), ',');
}

}  // namespace
