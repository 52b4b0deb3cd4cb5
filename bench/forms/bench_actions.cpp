// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// What the user does with a full register (238 clients at level 3), each action timed in the
// program and in its plain-Qt equivalent, the same driver (action_driver.h) in both:
//   delete    Yes in the confirmation box until the main window is repainted without the row
//   process   Process until the report is in the pane and the window is repainted
//   confirm   Delete until the confirmation box is up and painted
//   add, edit Add or Edit until the dialog is up and painted
//   select    Select in Add Country until the new row is in the repainted main window
//
// The program runs as its own main() starts it (QuorlaneMain), the driver started from its
// message loop; the baseline is actions_baseline_plain, beside this program. Each is a child
// process that runs the rounds and reports a median per action; the parent runs them in pairs,
// the order alternating from pair to pair, so a noisy moment on a shared machine hits both
// alike, and judges the median of the pairs' ratios program/plain. Offscreen always; xcb as
// well when DISPLAY is set.
//
// The wall time of each action is printed; the targets are judged on the instructions each
// action runs (callgrind, one more run of each child), which the load of a shared machine does
// not move, or on the wall time where valgrind is missing.
//
// Usage: bench_actions [pairs [rounds]]
// Exit status: 0 whatever the timings are; 1 when a child fails (a window that never came up,
// a list that stopped mirroring the register).

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "action_driver.h"
#include "application.h"
#include "bench_target.h"
#include "quorlane_main.h"

#include <QAbstractButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kChildVariable = "QUORLANE_BENCH_ACTIONS_CHILD";
constexpr int kDefaultPairs = 5;
constexpr int kDefaultRounds = 15;
constexpr int kCallgrindRounds = 3;  // the counts hardly vary from round to round
constexpr double kLimit = 1.05;

std::vector<std::string> AppCatalogue()
{
    std::vector<std::string> names;
    for (int i = 0; i < Form2->ListBox1->count(); ++i)
        names.push_back(Form2->ListBox1->Items()[i]);
    return names;
}

QAbstractButton* BoxButton(QWidget* box, const char* name)
{
    return box->findChild<QAbstractButton*>(QLatin1String(name));
}

// The program, driven through its own buttons once its message loop runs.
int ChildApp(char** argv, int rounds)
{
    ActionBench::Program program;
    return QuorlaneMain(1, argv, [&] {
        ActionBench::FillRegister(AppCatalogue());
        Form1->RefreshClientList();
        program.main = Form1;
        program.selectRow = [](int row) { Form1->ListBox1->SetItemIndex(row); };
        program.addButton = Form1->BitBtn1;
        program.editButton = Form1->BitBtn2;
        program.deleteButton = Form1->BitBtn3;
        program.processButton = Form1->BitBtn4;
        program.answerYes = [](QWidget* box) { BoxButton(box, "YesButton")->click(); };
        program.answerNo = [](QWidget* box) { BoxButton(box, "NoButton")->click(); };
        program.closeDialog = [](QWidget* dialog) {
            (dialog == Form2 ? Form2->BitBtn2 : Form3->BitBtn2)->click();  // Cancel
        };
        program.selectInCatalogue = [](QWidget*, const std::string& name) {
            TListBox* list = Form2->ListBox1;
            for (int i = 0; i < list->count(); ++i) {
                if (list->Items()[i] == name)
                    list->SetItemIndex(i);
            }
        };
        program.pressSelect = [](QWidget*) { Form2->BitBtn1->click(); };
        program.deleteClientUntimed = [](int row) {
            DeleteClient(row);
            Form1->RefreshClientList();
        };
        program.consistent = [] {
            TListItems& rows = Form1->ListBox1->Items();
            if (rows.Count() != Clients.Length())
                return false;
            for (int i = 0; i < rows.Count(); ++i) {
                if (rows[i] != Clients[i].Name)
                    return false;
            }
            return true;
        };
        QTimer::singleShot(0, Form1, [&program, rounds] {
            const int status = ActionBench::RunActions(program, rounds);
            QCoreApplication::exit(status);
        });
    });
}

// ---- the parent ---------------------------------------------------------------------------------

using Medians = std::map<std::string, double>;

std::string Beside(const char* program)
{
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/') + 1) + program;
}

// Runs one child to its end; its ACTION lines, or nothing when it failed.
std::optional<Medians> RunChild(const std::string& command, bool app, const std::string& platform)
{
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    if (app)
        setenv(kChildVariable, "app", 1);
    else
        unsetenv(kChildVariable);
    FILE* out = popen((command + " 2>&1").c_str(), "r");
    unsetenv(kChildVariable);
    if (!out)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, out))
        text.append(buffer, got);
    const int status = pclose(out);
    Medians medians;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string tag, name;
        double median = 0;
        if (fields >> tag >> name >> median && tag == "ACTION")
            medians[name] = median;
    }
    if (status != 0 || medians.size() != 6) {
        std::fprintf(stderr, "%s child failed (status %d); its output:\n%s\n", app ? "app" : "plain", status,
                     text.c_str());
        return std::nullopt;
    }
    return medians;
}

bool HaveValgrind()
{
    return std::system("command -v valgrind >/dev/null 2>&1") == 0;
}

// Runs one child under callgrind, which counts the instructions of each timed stretch
// (action_driver.h's Stopwatch); the median count per action, the warm-up round left out.
std::optional<Medians> CountInstructions(const std::string& command, bool app, const std::string& platform)
{
    char dirTemplate[] = "/tmp/quorlane-bench-actions-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir)
        return std::nullopt;
    const std::filesystem::path out = std::filesystem::path(dir) / "callgrind.out";
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    if (app)
        setenv(kChildVariable, "app", 1);
    const std::string line = "valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" + out.string() + " "
                             + command + " >" + (std::filesystem::path(dir) / "log").string() + " 2>&1";
    const int status = std::system(line.c_str());
    unsetenv(kChildVariable);
    std::map<std::string, std::vector<double>> counts;
    // The dumps are callgrind.out.1, .2, ... in the order they were taken.
    for (int n = 1;; ++n) {
        std::ifstream dump(out.string() + "." + std::to_string(n));
        if (!dump)
            break;
        std::string text, name;
        double summary = -1;
        while (std::getline(dump, text)) {
            if (text.rfind("desc: Trigger: Client Request: ", 0) == 0)
                name = text.substr(31);
            else if (text.rfind("summary: ", 0) == 0)
                summary = std::strtod(text.c_str() + 9, nullptr);
        }
        if (!name.empty() && summary >= 0)
            counts[name].push_back(summary);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    Medians medians;
    for (auto& [name, v] : counts) {
        if (v.size() >= 2)
            medians[name] = ActionBench::Median(std::vector<double>(v.begin() + 1, v.end()));
    }
    if (status != 0 || medians.size() != 6) {
        std::fprintf(stderr, "%s child under callgrind failed (status %d)\n", app ? "app" : "plain", status);
        return std::nullopt;
    }
    return medians;
}

constexpr const char* kActions[] = {"delete", "process", "confirm", "add", "edit", "select"};

// 0 measured, 1 a child failed, 2 the platform does not start here.
int MeasurePlatform(const std::string& platform, int pairs, int rounds, bool mayBeMissing)
{
    const std::string self = Beside("bench_actions") + " " + std::to_string(rounds);
    const std::string plain = Beside("actions_baseline_plain") + " " + std::to_string(rounds);
    std::map<std::string, std::vector<double>> ratios, appMs, plainMs;
    for (int pair = 0; pair < pairs; ++pair) {
        std::optional<Medians> a, p;
        const bool appFirst = pair % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool app = (turn == 0) == appFirst;
            std::optional<Medians> m = RunChild(app ? self : plain, app, platform);
            if (!m) {
                if (mayBeMissing && pair == 0) {
                    std::printf("platform %s: does not start here; skipped\n", platform.c_str());
                    return 2;
                }
                return 1;
            }
            (app ? a : p) = std::move(m);
        }
        for (const auto& [name, ms] : *a) {
            appMs[name].push_back(ms);
            plainMs[name].push_back(p->at(name));
            ratios[name].push_back(ms / p->at(name));
        }
    }
    std::printf("platform %s: wall time, %d pairs of runs, %d rounds each; medians of each run's medians\n",
                platform.c_str(), pairs, rounds);
    std::printf("  %-8s %10s %10s %13s %15s\n", "action", "app ms", "plain ms", "ratio median", "ratio spread");
    for (const char* name : kActions) {
        std::vector<double>& r = ratios[name];
        const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
        std::printf("  %-8s %10.3f %10.3f %13.3f %7.3f..%.3f\n", name, ActionBench::Median(appMs[name]),
                    ActionBench::Median(plainMs[name]), ActionBench::Median(r), *lo, *hi);
    }

    // Wall time on a shared machine moves by more than the targets allow; the instructions each
    // action runs do not, so they judge the targets where valgrind is there. (On xcb they leave
    // out the X server's own work, which the wall time includes.)
    std::optional<Medians> appIr, plainIr;
    if (HaveValgrind()) {
        const std::string rounds3 = " " + std::to_string(kCallgrindRounds);
        appIr = CountInstructions(Beside("bench_actions") + rounds3, true, platform);
        plainIr = CountInstructions(Beside("actions_baseline_plain") + rounds3, false, platform);
        if (!appIr || !plainIr)
            return 1;
        std::printf("platform %s: instructions (callgrind), median of %d rounds\n", platform.c_str(),
                    kCallgrindRounds);
        std::printf("  %-8s %14s %14s %8s\n", "action", "app", "plain", "ratio");
        for (const char* name : kActions)
            std::printf("  %-8s %14.0f %14.0f %8.3f\n", name, appIr->at(name), plainIr->at(name),
                        appIr->at(name) / plainIr->at(name));
    } else {
        std::printf("(no valgrind: the targets are judged on wall time)\n");
    }
    for (const char* name : kActions) {
        if (appIr)
            bench::PrintTarget((std::string(name) + ", app/plain instructions, " + platform).c_str(),
                               appIr->at(name) / plainIr->at(name), kLimit);
        else
            bench::PrintTarget((std::string(name) + ", app/plain wall time, " + platform).c_str(),
                               ActionBench::Median(ratios[name]), kLimit);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const char* child = std::getenv(kChildVariable); child && std::strcmp(child, "app") == 0) {
        const int rounds = argc >= 2 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : kDefaultRounds;
        return ChildApp(argv, rounds);
    }
    const int pairs = argc >= 2 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : kDefaultPairs;
    const int rounds = argc >= 3 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : kDefaultRounds;
    std::printf("Actions on a full register, the program against the same windows in plain Qt\n");
    int status = MeasurePlatform("offscreen", pairs, rounds, false) == 1 ? 1 : 0;
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        std::printf("\n");
        if (MeasurePlatform("xcb", pairs, rounds, true) == 1)
            status = 1;
    } else {
        std::printf("(DISPLAY is not set: no xcb run)\n");
    }
    return status;
}
