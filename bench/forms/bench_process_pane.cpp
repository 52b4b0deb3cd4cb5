// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Process as the user triggers it, for a full register: every client of the Add Country catalogue
// (and two more, 238 in all) at level 3 with non-zero amounts, about 4,000 lines in the pane.
// The windows are started as the program starts them and the main window is shown.
//
// Each variant is timed until the pane is settled: pending events handled, the document's size
// read (which lays out what the pane needs) and the window repainted. The variants are settled the
// same way:
//   Process          Form1->BitBtn4Click(Form1->BitBtn4), with the previous report in the pane
//   floor            one setPlainText of the same text into the same pane, emptied by clear()
//                    beforehand (not timed)
//   floor + clear    the same with the clear() timed as well: the baseline Process is judged by
//   append           appendPlainText line by line into the emptied pane, for context
// Rounds are interleaved, the order of the variants rotating from round to round, so that noise
// on a shared machine spreads over all of them; medians are printed in ms, and ratios against the
// floor measured in this same run. Process is judged against "floor + clear": like Process, it
// starts with the previous report in the pane and ends with the new one there.
//
// Usage: bench_process_pane [rounds] [--only process|floor|clear|append]
// (--only runs one variant, for a profiler.)
// Exit status: 0 whatever the timings are; 1 when the pane does not hold the report the register
// implies, or the windows could not be shown.

#include "start_up.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "bench_amounts.h"
#include "bench_target.h"
#include "client_register.h"
#include "process_report.h"
#include "report_sinks.h"
#include "rich_edit.h"
#include "text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kClients = 238;
constexpr int kDefaultRounds = 15;

// The whole catalogue as clients, then "Country N" up to the register's size.
void FillRegister()
{
    Clients.Clear();
    TListItems& catalogue = Form2->ListBox1->Items();
    for (std::int32_t i = 0; i < kClients; ++i) {
        const std::string name = i < catalogue.Count() ? catalogue[i] : "Country " + std::to_string(i + 1);
        AddClient(name);
        bench::MakeLevel3(Clients[i], i);
    }
    SelectedClientIndex = 0;
    Form1->RefreshClientList();
}

// The same for every variant: events handled, the layout the pane needs done, the whole window
// painted (Process also repaints its button, which it disables while it runs).
void Settle(TRichEdit* pane)
{
    QCoreApplication::processEvents();
    volatile qreal height = pane->document()->size().height();
    (void)height;
    pane->window()->repaint();
    QCoreApplication::processEvents();
}

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool WaitExposed(QWidget* window, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (window->windowHandle() && window->windowHandle()->isExposed())
            return true;
    }
    return false;
}

struct Variant {
    const char* key;
    const char* label;
    std::function<void()> prepare;  // not timed
    std::function<void()> run;      // timed, settle included
    std::function<bool()> check;    // not timed
    std::vector<double> ms;
};

int RunBench(int rounds, const char* only)
{
    FillRegister();
    TRichEdit* const pane = Form1->RichEdit1;

    TextSink expected;
    BuildProcessReport(Clients, expected);
    const QString expectedText = ToQString(expected.Text());

    Form1->Show();
    if (!WaitExposed(Form1, 5000)) {
        std::fprintf(stderr, "the main window was not exposed within 5 s\n");
        return 1;
    }

    // The first Process gives the text every other variant puts into the pane.
    Form1->BitBtn4Click(Form1->BitBtn4);
    Settle(pane);
    const QString finalText = pane->toPlainText();
    if (finalText != expectedText) {
        std::fprintf(stderr, "after Process the pane holds %lld characters, the report has %lld; texts differ\n",
                     static_cast<long long>(finalText.size()), static_cast<long long>(expectedText.size()));
        return 1;
    }
    QStringList lineList = finalText.split(QLatin1Char('\n'));
    if (!lineList.isEmpty() && lineList.back().isEmpty())
        lineList.pop_back();  // the text ends with a line break

    auto paneHoldsReport = [&] { return pane->toPlainText() == finalText; };
    auto emptyPane = [&] {
        pane->clear();
        QCoreApplication::processEvents();
    };

    std::vector<Variant> variants;
    variants.push_back({"process", "Process (BitBtn4Click), settled", [] { QCoreApplication::processEvents(); },
                        [&] {
                            Form1->BitBtn4Click(Form1->BitBtn4);
                            Settle(pane);
                        },
                        [&] {
                            if (!pane->updatesEnabled() || !Form1->BitBtn4->isEnabled()) {
                                std::fprintf(stderr, "after Process the pane or the button stays disabled\n");
                                return false;
                            }
                            return paneHoldsReport();
                        },
                        {}});
    variants.push_back({"floor", "floor: setPlainText after clear()", emptyPane,
                        [&] {
                            pane->setPlainText(finalText);
                            Settle(pane);
                        },
                        paneHoldsReport, {}});
    variants.push_back({"clear", "clear() + setPlainText, both timed", [] { QCoreApplication::processEvents(); },
                        [&] {
                            pane->clear();
                            pane->setPlainText(finalText);
                            Settle(pane);
                        },
                        paneHoldsReport, {}});
    variants.push_back({"append", "appendPlainText line by line", emptyPane,
                        [&] {
                            for (const QString& line : lineList)
                                pane->appendPlainText(line);
                            Settle(pane);
                        },
                        [&] { return pane->toPlainText() + QLatin1Char('\n') == finalText; }, {}});

    if (only) {
        auto it = std::find_if(variants.begin(), variants.end(),
                               [&](const Variant& v) { return std::strcmp(v.key, only) == 0; });
        if (it == variants.end()) {
            std::fprintf(stderr, "--only: no variant \"%s\"\n", only);
            return 2;
        }
        Variant v = std::move(*it);
        variants.clear();
        variants.push_back(std::move(v));
    }

    const std::size_t n = variants.size();
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up and is not counted
        for (std::size_t k = 0; k < n; ++k) {
            Variant& v = variants[(k + static_cast<std::size_t>(round + 1)) % n];
            v.prepare();
            const Clock::time_point t0 = Clock::now();
            v.run();
            const Clock::time_point t1 = Clock::now();
            if (!v.check()) {
                std::fprintf(stderr, "%s: the pane does not hold the report after the run\n", v.label);
                return 1;
            }
            if (round >= 0)
                v.ms.push_back(Ms(t1 - t0));
        }
    }

    std::printf("Process into the report pane: %d clients at level 3, %zu lines, %lld characters\n", kClients,
                expected.Lines(), static_cast<long long>(finalText.size()));
    std::printf("platform %s; median of %d rounds, variants interleaved; each settled (events, layout, repaint)\n",
                qPrintable(QGuiApplication::platformName()), rounds);
    for (const Variant& v : variants) {
        const auto [lo, hi] = std::minmax_element(v.ms.begin(), v.ms.end());
        std::printf("  %-38s %9.2f ms  (rounds %.2f .. %.2f)\n", v.label, Median(v.ms), *lo, *hi);
    }
    if (n > 1) {
        const double process = Median(variants[0].ms);
        const double floor = Median(variants[1].ms);
        const double clearAndSet = Median(variants[2].ms);
        std::printf("ratio Process/floor: %.2f\n", process / floor);
        std::printf("ratio (clear() + setPlainText)/floor: %.2f\n", clearAndSet / floor);
        std::printf("ratio appendPlainText/floor: %.1f\n", Median(variants[3].ms) / floor);
        // Process starts from the previous report and must empty the pane first, so the fair
        // baseline is the same start and the same result: clear() and setPlainText, both timed.
        bench::PrintTarget("Process against clear() + setPlainText of its text", process / clearAndSet, 1.2);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    int rounds = kDefaultRounds;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::atoi(argv[i]) > 0)
            rounds = std::atoi(argv[i]);
    }

    // The windows, started as the program starts them.
    TApplication application(argc, argv);
    StartUp();
    const int status = RunBench(rounds, only);
    Clients.Clear();
    return status;
}
