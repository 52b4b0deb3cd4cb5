// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "amount_format.h"

#include <locale>
#include <sstream>

namespace {

class GroupedInThrees : public std::numpunct<char> {
public:
    explicit GroupedInThrees(char separator) : separator_(separator) {}

protected:
    char do_thousands_sep() const override { return separator_; }
    std::string do_grouping() const override { return "\3"; }

private:
    char separator_;
};

// One stream per thread, re-imbued only when the separator changes: formatting thousands of
// numbers for a report must not build a locale for each of them.
std::ostringstream& streamFor(char separator)
{
    thread_local std::ostringstream stream;
    thread_local char imbued = '\0';
    thread_local bool ready = false;
    if (!ready || imbued != separator) {
        stream.imbue(std::locale(std::locale::classic(), new GroupedInThrees(separator)));
        imbued = separator;
        ready = true;
    }
    stream.str(std::string());
    stream.clear();
    return stream;
}

}  // namespace

std::string FormatAmount(std::int64_t value, char thousandsSeparator)
{
    std::ostringstream& out = streamFor(thousandsSeparator);
    out << value;
    return out.str();
}

