// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Cost of building the Process report per client, for a register of typical size and for a
// million clients. The report should grow linearly: the per-client cost of the large register
// is printed as a ratio of the small one's, both measured here in the same run, so that the
// figure means something on a shared, noisy machine. FormatAmount alone, on the same numbers,
// is measured as well, to show how much of the report's cost is number formatting.
//
// The sink judged appends the lines to one std::string, as the report pane gathers them inside its
// update bracket. For context the same is done with a sink that keeps every line as its own
// std::string in a std::vector, as a list view would; its capacity is reserved once, and each
// repetition clears it first, so clearing is part of what is timed. At a million clients that
// sink holds 17 million heap strings, and the allocator's cost on cold memory shows in its ratio.
//
// Exit status: 0 whatever the timings are; 1 when a report is not what the register implies.

#include "amount_format.h"
#include "bench_amounts.h"
#include "bench_target.h"
#include "client_register.h"
#include "process_report.h"
#include "regional_settings.h"
#include "report_sinks.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kSmallClients = 238;
constexpr std::int32_t kLargeClients = 1'000'000;
constexpr std::size_t kLinesPerLevel3Client = 17;
constexpr int kRounds = 7;
// Each small round repeats the report until it has run at least this long.
constexpr double kMinSmallRoundSeconds = 0.3;
constexpr char kSeparator = ',';

Kelvaro_Client_Structure_FrameWork MakeClient(std::int32_t i)
{
    Kelvaro_Client_Structure_FrameWork c;
    c.Name = "Country " + std::to_string(i + 1);
    bench::MakeLevel3(c, i);
    return c;
}

ClientRegister MakeRegister(std::int32_t count)
{
    ClientRegister reg;
    for (std::int32_t i = 0; i < count; ++i)
        reg.Append(MakeClient(i));
    return reg;
}

std::int64_t Total(const Kelvaro_Client_Structure_FrameWork& c)
{
    return std::int64_t{c.DefaultTransferAmount} + c.TaxCollectionAmount + c.AdditionalRequests +
           c.TotalCitizensAmount + c.AdditionalAmount;
}

// Written separately from FormatAmount so that the check does not trust what it checks.
std::string Grouped(std::int64_t value)
{
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            reversed += kSeparator;
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (negative)
        reversed += '-';
    return std::string(reversed.rbegin(), reversed.rend());
}

// Compares the whole report with what each record implies; prints the first difference.
bool ReportMatches(const ClientRegister& reg, const std::vector<std::string>& lines, const char* what)
{
    const std::size_t expectedCount = kLinesPerLevel3Client * static_cast<std::size_t>(reg.Length());
    if (lines.size() != expectedCount) {
        std::fprintf(stderr, "%s: %zu lines, expected %zu (%zu per client)\n", what, lines.size(), expectedCount,
                     kLinesPerLevel3Client);
        return false;
    }
    const std::string dashes(29, '-');
    std::vector<std::string> expected(kLinesPerLevel3Client);
    for (std::int32_t i = 0; i < reg.Length(); ++i) {
        const Kelvaro_Client_Structure_FrameWork& c = reg[i];
        const std::string total = Grouped(Total(c));
        expected = {dashes,
                    c.Name,
                    "Processing: Level 1",
                    "Default Transfer Amount: " + Grouped(c.DefaultTransferAmount) + " Million",
                    "",
                    "Processing: Level 2",
                    "Tax Collection Amount: " + Grouped(c.TaxCollectionAmount) + " Million",
                    "Additional Amount Requested: " + Grouped(c.AdditionalRequests) + " Million",
                    "",
                    "Processing: Level 3",
                    "Total Citizens Amount: " + Grouped(c.TotalCitizensAmount) + " Million",
                    "Additional Amount Requested: " + Grouped(c.AdditionalAmount) + " Million",
                    "",
                    "Kelvaro :: Account Balance Reset to Value/Amount: " + total + " Million.....Done",
                    "Kelvaro :: Amount Ready for International Wire Transfer: " + total + " Million.",
                    dashes,
                    ""};
        const std::size_t first = kLinesPerLevel3Client * static_cast<std::size_t>(i);
        for (std::size_t k = 0; k < kLinesPerLevel3Client; ++k) {
            if (lines[first + k] != expected[k]) {
                std::fprintf(stderr, "%s: client %d, line %zu is \"%s\", expected \"%s\"\n", what, i, k,
                             lines[first + k].c_str(), expected[k].c_str());
                return false;
            }
        }
    }
    return true;
}

bool TextMatches(const std::vector<std::string>& lines, const std::string& text, const char* what)
{
    std::size_t at = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (text.compare(at, line.size(), line) != 0 || at + line.size() >= text.size() ||
            text[at + line.size()] != '\n') {
            std::fprintf(stderr, "%s: text sink differs from line sink at line %zu\n", what, k);
            return false;
        }
        at += line.size() + 1;
    }
    if (at != text.size()) {
        std::fprintf(stderr, "%s: text sink has %zu bytes after the last line\n", what, text.size() - at);
        return false;
    }
    return true;
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Nanoseconds per client for `reps` clear-and-build passes over `reg`.
template <typename Sink>
double TimeReport(const ClientRegister& reg, Sink& sink, std::int64_t reps)
{
    const Clock::time_point start = Clock::now();
    for (std::int64_t r = 0; r < reps; ++r) {
        sink.Clear();
        BuildProcessReport(reg, sink);
    }
    return SecondsSince(start) * 1e9 / (static_cast<double>(reps) * reg.Length());
}

// FormatAmount on the six numbers the report formats for each client (five amounts and the
// total). The output lengths are summed and returned so that no call can be dropped.
std::uint64_t FormatAll(const ClientRegister& reg)
{
    std::uint64_t chars = 0;
    for (std::int32_t i = 0; i < reg.Length(); ++i) {
        const Kelvaro_Client_Structure_FrameWork& c = reg[i];
        chars += FormatAmount(c.DefaultTransferAmount, kSeparator).size();
        chars += FormatAmount(c.TaxCollectionAmount, kSeparator).size();
        chars += FormatAmount(c.AdditionalRequests, kSeparator).size();
        chars += FormatAmount(c.TotalCitizensAmount, kSeparator).size();
        chars += FormatAmount(c.AdditionalAmount, kSeparator).size();
        chars += FormatAmount(Total(c), kSeparator).size();
    }
    return chars;
}

std::uint64_t ExpectedFormattedChars(const ClientRegister& reg)
{
    std::uint64_t chars = 0;
    for (std::int32_t i = 0; i < reg.Length(); ++i) {
        const Kelvaro_Client_Structure_FrameWork& c = reg[i];
        for (std::int64_t v : {std::int64_t{c.DefaultTransferAmount}, std::int64_t{c.TaxCollectionAmount},
                               std::int64_t{c.AdditionalRequests}, std::int64_t{c.TotalCitizensAmount},
                               std::int64_t{c.AdditionalAmount}, Total(c)})
            chars += Grouped(v).size();
    }
    return chars;
}

// Nanoseconds per client; `ok` turns false if any pass formats a different number of characters.
double TimeFormat(const ClientRegister& reg, std::int64_t reps, std::uint64_t expectedChars, bool& ok)
{
    const Clock::time_point start = Clock::now();
    for (std::int64_t r = 0; r < reps; ++r)
        if (FormatAll(reg) != expectedChars)
            ok = false;
    return SecondsSince(start) * 1e9 / (static_cast<double>(reps) * reg.Length());
}

// Enough repetitions of `once` (one pass over the small register) to last kMinSmallRoundSeconds.
template <typename Pass>
std::int64_t CalibrateReps(Pass once)
{
    std::int64_t reps = 1;
    for (;;) {
        const Clock::time_point start = Clock::now();
        for (std::int64_t r = 0; r < reps; ++r)
            once();
        const double elapsed = SecondsSince(start);
        if (elapsed >= kMinSmallRoundSeconds / 10)
            return std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(reps) * kMinSmallRoundSeconds / elapsed) + 1);
        reps *= 2;
    }
}

void PrintRow(const char* label, const std::vector<double>& perClient)
{
    const auto [lo, hi] = std::minmax_element(perClient.begin(), perClient.end());
    std::printf("  %-34s %10.1f ns/client  (rounds %.1f .. %.1f)\n", label, Median(perClient), *lo, *hi);
}

}  // namespace

int main()
{
    // The check compares against ',' grouping, whatever the machine's locale says.
    RegionalSettings::Override(kSeparator);

    std::printf("Process report, %d clients at level 3, %zu lines each; sink: std::vector<std::string>\n",
                kLargeClients, kLinesPerLevel3Client);
    std::printf("median of %d rounds; small rounds repeat to >= %.1f s each; rounds interleaved\n", kRounds,
                kMinSmallRoundSeconds);
    std::fflush(stdout);

    const ClientRegister small = MakeRegister(kSmallClients);
    const ClientRegister large = MakeRegister(kLargeClients);
    const std::uint64_t smallChars = ExpectedFormattedChars(small);
    const std::uint64_t largeChars = ExpectedFormattedChars(large);

    CollectingSink smallSink;
    CollectingSink largeSink;
    smallSink.Reserve(kLinesPerLevel3Client * kSmallClients);
    largeSink.Reserve(kLinesPerLevel3Client * kLargeClients);

    // Untimed first passes: warm the allocator and the caches, and check the output once in full.
    BuildProcessReport(small, smallSink);
    BuildProcessReport(large, largeSink);
    bool ok = ReportMatches(small, smallSink.lines, "238 clients");
    ok = ReportMatches(large, largeSink.lines, "1M clients") && ok;
    if (!ok)
        return 1;

    // The text sink's capacity comes from a first report, so that no timed pass reallocates it.
    TextSink smallText;
    TextSink largeText;
    BuildProcessReport(small, smallText);
    BuildProcessReport(large, largeText);
    smallText.Reserve(smallText.Text().size());
    largeText.Reserve(largeText.Text().size());
    ok = TextMatches(smallSink.lines, smallText.Text(), "238 clients") && ok;
    ok = TextMatches(largeSink.lines, largeText.Text(), "1M clients") && ok;
    const std::size_t smallTextBytes = smallText.Text().size();
    const std::size_t largeTextBytes = largeText.Text().size();
    if (FormatAll(small) != smallChars || FormatAll(large) != largeChars) {
        std::fprintf(stderr, "FormatAmount: output length differs from digit grouping in threes\n");
        ok = false;
    }
    if (!ok)
        return 1;

    const std::int64_t reportReps = CalibrateReps([&] {
        smallSink.Clear();
        BuildProcessReport(small, smallSink);
    });
    const std::int64_t textReps = CalibrateReps([&] {
        smallText.Clear();
        BuildProcessReport(small, smallText);
    });
    const std::int64_t formatReps = CalibrateReps([&] { static_cast<void>(FormatAll(small)); });

    std::vector<double> reportSmall, reportLarge, textSmall, textLarge, formatSmall, formatLarge;
    bool formatOk = true;
    for (int round = 0; round < kRounds; ++round) {
        reportSmall.push_back(TimeReport(small, smallSink, reportReps));
        reportLarge.push_back(TimeReport(large, largeSink, 1));
        textSmall.push_back(TimeReport(small, smallText, textReps));
        textLarge.push_back(TimeReport(large, largeText, 1));
        formatSmall.push_back(TimeFormat(small, formatReps, smallChars, formatOk));
        formatLarge.push_back(TimeFormat(large, 1, largeChars, formatOk));
    }

    // The timed passes must still have produced whole reports.
    if (smallSink.lines.size() != kLinesPerLevel3Client * kSmallClients ||
        largeSink.lines.size() != kLinesPerLevel3Client * kLargeClients ||
        smallText.Text().size() != smallTextBytes || largeText.Text().size() != largeTextBytes) {
        std::fprintf(stderr, "report size changed between passes\n");
        ok = false;
    }
    if (!formatOk) {
        std::fprintf(stderr, "FormatAmount: output length changed between passes\n");
        ok = false;
    }
    if (!ok)
        return 1;

    const double rs = Median(reportSmall), rl = Median(reportLarge);
    const double ts = Median(textSmall), tl = Median(textLarge);
    const double fs = Median(formatSmall), fl = Median(formatLarge);

    std::printf("BuildProcessReport (%lld passes per small round):\n", static_cast<long long>(reportReps));
    PrintRow("238 clients", reportSmall);
    PrintRow("1,000,000 clients", reportLarge);
    std::printf("For context, BuildProcessReport into one std::string, %zu bytes per client (%lld passes per small round):\n",
                largeTextBytes / kLargeClients, static_cast<long long>(textReps));
    PrintRow("238 clients", textSmall);
    PrintRow("1,000,000 clients", textLarge);
    std::printf("FormatAmount alone, 6 numbers per client (%lld passes per small round):\n",
                static_cast<long long>(formatReps));
    PrintRow("238 clients", formatSmall);
    PrintRow("1,000,000 clients", formatLarge);
    std::printf("  per call: %.1f ns (238), %.1f ns (1M); share of report cost: %.0f%% (238), %.0f%% (1M)\n",
                fs / 6, fl / 6, 100 * fs / rs, 100 * fl / rl);
    std::printf("ratio per-client FormatAmount 1M/238: %.2f\n", fl / fs);
    std::printf("ratio per-client line-vector sink 1M/238: %.2f\n", rl / rs);
    // The fastest rounds are the ones least disturbed by other load; shown beside the medians.
    const double fastest = *std::min_element(textLarge.begin(), textLarge.end()) /
                           *std::min_element(textSmall.begin(), textSmall.end());
    std::printf("ratio per-client 1M/238, fastest rounds: %.2f\n", fastest);
    std::printf("ratio per-client 1M/238 (one-string sink, as the pane gathers): %.2f\n", tl / ts);
    bench::PrintTarget("report per client, 1M against 238 clients (one-string sink)", tl / ts, 1.2);
    return 0;
}
