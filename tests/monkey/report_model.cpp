// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "report_model.h"

#include "client_register.h"
#include "regional_settings.h"

#include <cstdint>

namespace {

// The number in a report line, separators taken out; false when it does not read.
bool ReadReportNumber(const std::string& text, char sep, std::int64_t& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    std::int64_t v = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == sep && digits > 0)
            continue;
        if (c < '0' || c > '9')
            return false;
        // Leaves room for one more digit: 922337203685477579 may still become 9223372036854775799,
        // below INT64_MAX, while anything larger is refused before it can overflow.
        if (v > (INT64_MAX - 9) / 10)
            return false;
        v = v * 10 + (c - '0');
        ++digits;
    }
    if (digits == 0)
        return false;
    value = negative ? -v : v;
    return true;
}

// "label" + number + "suffix": the number, or false.
bool ReportAmount(const std::string& line, const std::string& label, const std::string& suffix, char sep,
                  std::int64_t& value)
{
    // The length comes first: it keeps the label and the suffix from overlapping and the
    // subtraction from going below zero.
    if (line.size() < label.size() + suffix.size() || line.compare(0, label.size(), label) != 0
        || line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    // From "Default Transfer Amount: 1,000 Million" this cuts 1,000, which reads as 1000 when the
    // separator is a comma.
    return ReadReportNumber(line.substr(label.size(), line.size() - label.size() - suffix.size()), sep, value);
}

}  // namespace

// Walks the register and the lines side by side, taking from the lines a block whose length
// follows from the client's level. With an empty register there must be no lines at all.
void CheckReport(Journal& journal, const std::vector<std::string>& lines)
{
    const char sep = RegionalSettings::ThousandsSeparator();
    const std::string rule(29, '-');
    std::size_t at = 0;
    for (std::int32_t i = 0; i < Clients.Length(); ++i) {
        const auto& c = Clients[i];
        // Level 1 takes 9 lines: rule, name, a third line, default transfer, blank, two totals,
        // rule, blank. Levels 2 and 3 each add four, a blank, a heading and two amounts, so 13 and
        // 17.
        const std::size_t size = c.Level == 3 ? 17 : c.Level == 2 ? 13 : 9;
        // Past this test each index into b, the largest being size - 1, lies within lines.
        if (at + size > lines.size()) {
            journal.Fail("the report ends inside client " + std::to_string(i) + " (" + c.Name + ")");
            return;
        }
        const std::string* b = &lines[at];
        journal.Check(b[0] == rule && b[1] == c.Name && b[size - 2] == rule && b[size - 1].empty(),
                      "report block " + std::to_string(i) + " is not framed as the client " + c.Name);
        // The total is 64 bits wide, as a sum of 32-bit amounts can go beyond their range.
        std::int64_t v = 0, total = c.DefaultTransferAmount;
        journal.Check(ReportAmount(b[3], "Default Transfer Amount: ", " Million", sep, v) && v == c.DefaultTransferAmount,
                      "report: wrong default transfer for " + c.Name);
        std::size_t k = 4;
        // Reads line k and moves on, so the calls must follow the order of the report. The total
        // adds the register's amount, not the number read, so one wrong line does not spoil the
        // check of the totals.
        auto amount = [&](const char* label, std::int32_t want) {
            journal.Check(ReportAmount(b[k], label, " Million", sep, v) && v == want,
                          std::string("report: wrong ") + label + " for " + c.Name);
            total += want;
            ++k;
        };
        if (c.Level >= 2) {
            journal.Check(b[k].empty() && b[k + 1] == "Processing: Level 2", "report: no level 2 part for " + c.Name);
            k += 2;
            amount("Tax Collection Amount: ", c.TaxCollectionAmount);
            amount("Additional Amount Requested: ", c.AdditionalRequests);
        }
        if (c.Level == 3) {
            journal.Check(b[k].empty() && b[k + 1] == "Processing: Level 3", "report: no level 3 part for " + c.Name);
            k += 2;
            amount("Total Citizens Amount: ", c.TotalCitizensAmount);
            amount("Additional Amount Requested: ", c.AdditionalAmount);
        }
        journal.Check(b[k].empty(), "report: no blank line before the totals of " + c.Name);
        journal.Check(ReportAmount(b[k + 1], "Kelvaro :: Account Balance Reset to Value/Amount: ", " Million.....Done", sep, v)
                          && v == total,
                      "report: wrong balance total for " + c.Name);
        journal.Check(ReportAmount(b[k + 2], "Kelvaro :: Amount Ready for International Wire Transfer: ", " Million.", sep, v)
                          && v == total,
                      "report: wrong wire total for " + c.Name);
        at += size;
    }
    journal.Check(at == lines.size(), "the report has lines after the last client");
}
