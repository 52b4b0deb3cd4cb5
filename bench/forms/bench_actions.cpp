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
// message loop; the baseline is actions_baseline_plain, beside this program, whose comments say
// what it leaves out of what the program does. Each is a child process that runs the rounds and
// reports, per action, the wall time and the CPU time of the whole process (the first quartile of
// its rounds). The parent runs them in triples, alternating (MeasurePlatform), and judges each
// action on the median of the ratios program/baseline, wall and CPU alike; the baseline against
// itself (A/A) shows the noise. Offscreen always; xcb when DISPLAY is set; Wayland under a weston of its own when weston
// is installed. Instruction counts (callgrind) follow as a diagnostic, offscreen unless
// QUORLANE_BENCH_CALLGRIND=all (every platform) or 0 (none).
//
// Usage: bench_actions [triples [rounds]] (by default 18 triples offscreen and on X, 12 on
// Wayland; rounds per child 20 offscreen, 12 on X, 8 on Wayland)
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

#include <cmath>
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
#include <utility>
#include <vector>

namespace {

constexpr const char* kChildVariable = "QUORLANE_BENCH_ACTIONS_CHILD";
constexpr int kDefaultRounds = 10;  // a child on its own

// Triples, and rounds per child: as many as a platform's run affords, its settling waits being the
// longest part of a round (action_driver.h's QuietMs).
int DefaultTriples(const std::string& platform)
{
    return platform == "wayland" ? 12 : 18;  // whole turns of the six orders
}

int DefaultRounds(const std::string& platform)
{
    return platform == "offscreen" ? 20 : platform == "xcb" ? 12 : 8;
}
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

// A child's medians: per action, wall and CPU milliseconds.
using Medians = std::map<std::string, ActionBench::Cost>;

constexpr const char* kActions[] = {"delete", "process", "confirm", "add", "edit", "select"};

std::string Self()
{
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return self;
}

std::string Beside(const char* program)
{
    const std::string self = Self();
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
        ActionBench::Cost cost;
        if (fields >> tag >> name >> cost.wallMs >> cost.cpuMs && tag == "ACTION")
            medians[name] = cost;
    }
    if (status != 0 || medians.size() != std::size(kActions)) {
        std::fprintf(stderr, "%s child failed (status %d); its output:\n%s\n", app ? "app" : "plain", status,
                     text.c_str());
        return std::nullopt;
    }
    return medians;
}

// Runs one child under callgrind, which counts the instructions of each timed stretch in the
// driver's thread (action_driver.h's Stopwatch); the median count per action, the warm-up round
// left out. A diagnostic that points to the code, never a judge: it leaves out the other threads,
// the X server and the compositor, and the time spent waiting for them.
std::optional<std::map<std::string, double>> CountInstructions(const std::string& command, bool app,
                                                               const std::string& platform)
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
    std::map<std::string, double> medians;
    for (auto& [name, v] : counts) {
        if (v.size() >= 2)
            medians[name] = ActionBench::Median(std::vector<double>(v.begin() + 1, v.end()));
    }
    if (status != 0 || medians.size() != std::size(kActions)) {
        std::fprintf(stderr, "%s child under callgrind failed (status %d)\n", app ? "app" : "plain", status);
        return std::nullopt;
    }
    return medians;
}

// The median of a set of ratios and the middle half of them.
struct Spread {
    double median = 0, low = 0, high = 0;
};

// The value a fraction `q` of the way up `v`, sorted (nearest rank).
double Quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

Spread SpreadOf(const std::vector<double>& v)
{
    return {ActionBench::Median(v), Quantile(v, 0.25), Quantile(v, 0.75)};
}

void PrintDiagnosticCounts(const std::string& platform)
{
    const std::string rounds = " " + std::to_string(kCallgrindRounds);
    const auto app = CountInstructions(Self() + rounds, true, platform);
    const auto plain = CountInstructions(Beside("actions_baseline_plain") + rounds, false, platform);
    if (!app || !plain)
        return;
    std::printf("platform %s: instructions in the driver's thread (callgrind, a diagnostic; median of %d rounds)\n",
                platform.c_str(), kCallgrindRounds);
    std::printf("  %-8s %14s %14s %8s\n", "action", "app", "plain", "ratio");
    for (const char* name : kActions)
        std::printf("  %-8s %14.0f %14.0f %8.3f\n", name, app->at(name), plain->at(name), app->at(name) / plain->at(name));
}

// Runs the program and the baseline as separate processes, `triples` times three runs: the
// program and the baseline twice, in an order that goes through all six from triple to triple, so
// that a busy moment of a shared machine falls on each alike. Each action is judged on the median
// over the triples of the program's figure over the baseline's (the geometric mean of its two
// runs), for wall time and for CPU time; the baseline's second run over its first is the A/A row,
// the noise of the measurement.
// 0 measured, 1 a child failed, 2 the platform does not start here.
int MeasurePlatform(const std::string& platform, int triples, int rounds, bool mayBeMissing)
{
    const std::string app = Self() + " " + std::to_string(rounds);
    const std::string plain = Beside("actions_baseline_plain") + " " + std::to_string(rounds);
    struct Figures {
        std::vector<double> appWall, plainWall, appCpu, plainCpu;  // milliseconds
        std::vector<double> wall, cpu, aaWall, aaCpu;              // ratios
    };
    std::map<std::string, Figures> figures;
    // 0 the program, 1 and 2 the baseline's first and second run.
    constexpr int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    for (int triple = 0; triple < triples; ++triple) {
        std::optional<Medians> runs[3];
        for (const int who : kOrders[triple % 6]) {
            runs[who] = RunChild(who == 0 ? app : plain, who == 0, platform);
            if (!runs[who]) {
                if (mayBeMissing && triple == 0) {
                    std::printf("platform %s: does not start here; skipped\n", platform.c_str());
                    return 2;
                }
                return 1;
            }
        }
        for (const char* name : kActions) {
            const ActionBench::Cost a = runs[0]->at(name), p = runs[1]->at(name), q = runs[2]->at(name);
            const double plainWall = std::sqrt(p.wallMs * q.wallMs), plainCpu = std::sqrt(p.cpuMs * q.cpuMs);
            Figures& f = figures[name];
            f.appWall.push_back(a.wallMs);
            f.plainWall.push_back(plainWall);
            f.appCpu.push_back(a.cpuMs);
            f.plainCpu.push_back(plainCpu);
            f.wall.push_back(a.wallMs / plainWall);
            f.cpu.push_back(a.cpuMs / plainCpu);
            f.aaWall.push_back(q.wallMs / p.wallMs);
            f.aaCpu.push_back(q.cpuMs / p.cpuMs);
        }
    }
    std::printf("platform %s: %d triples of runs (the program, the baseline twice), %d rounds each;\n"
                "  ms: medians over the runs of each run's first quartile; ratios: median [middle half] of the triples'\n",
                platform.c_str(), triples, rounds);
    std::printf("  %-8s %8s %8s %21s %6s   %8s %8s %21s %6s\n", "action", "app ms", "plain ms", "wall app/plain",
                "A/A", "app CPU", "plain", "CPU app/plain", "A/A");
    for (const char* name : kActions) {
        const Figures& f = figures[name];
        const Spread wall = SpreadOf(f.wall), cpu = SpreadOf(f.cpu);
        std::printf("  %-8s %8.3f %8.3f %7.3f [%.3f-%.3f] %6.3f   %8.3f %8.3f %7.3f [%.3f-%.3f] %6.3f\n", name,
                    ActionBench::Median(f.appWall), ActionBench::Median(f.plainWall), wall.median, wall.low,
                    wall.high, ActionBench::Median(f.aaWall), ActionBench::Median(f.appCpu),
                    ActionBench::Median(f.plainCpu), cpu.median, cpu.low, cpu.high, ActionBench::Median(f.aaCpu));
    }
    const std::string pairs = std::to_string(triples) + " pairs";
    for (const char* name : kActions) {
        const Figures& f = figures[name];
        for (const auto& [measure, ratios] : {std::pair{"wall", &f.wall}, std::pair{"CPU", &f.cpu}}) {
            const Spread s = SpreadOf(*ratios);
            bench::PrintTarget((std::string(name) + ", app/plain " + measure + ", " + platform).c_str(), s.median,
                               s.low, s.high, pairs.c_str(), kLimit);
        }
    }
    // The baseline against itself, the action whose median strays farthest from 1.
    for (const bool wall : {true, false}) {
        const std::vector<double>* farthest = nullptr;
        for (const char* name : kActions) {
            const std::vector<double>& aa = wall ? figures[name].aaWall : figures[name].aaCpu;
            if (!farthest || std::abs(ActionBench::Median(aa) - 1) > std::abs(ActionBench::Median(*farthest) - 1))
                farthest = &aa;
        }
        bench::PrintNoiseTarget(
            (std::string("A/A, plain/plain ") + (wall ? "wall" : "CPU") + ", farthest action, " + platform).c_str(),
            ActionBench::Median(*farthest), Quantile(*farthest, 0.1), Quantile(*farthest, 0.9), pairs.c_str());
    }

    const char* counts = std::getenv("QUORLANE_BENCH_CALLGRIND");
    const bool wanted = counts ? std::strcmp(counts, "all") == 0 || (std::strcmp(counts, "0") != 0 && platform == "offscreen")
                               : platform == "offscreen";
    if (wanted && std::system("command -v valgrind >/dev/null 2>&1") == 0)
        PrintDiagnosticCounts(platform);
    return 0;
}

// Wayland runs under a weston of their own with an input seat, as the windows' tests do: this
// program again, started through the tests' Wayland runner, measures there.
int MeasureOnWayland(int triples, int rounds)
{
    const char* runner = QUORLANE_WAYLAND_RUNNER;
    if (std::system("command -v weston >/dev/null 2>&1") != 0) {
        std::printf("platform wayland: no weston here; skipped\n");
        return 0;
    }
    const std::string command = "sh " + std::string(runner) + " " + Self() + " --platform wayland "
                                + std::to_string(triples) + " " + std::to_string(rounds);
    std::fflush(stdout);
    const int status = std::system(command.c_str());
    return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const char* child = std::getenv(kChildVariable); child && std::strcmp(child, "app") == 0) {
        const int rounds = argc >= 2 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : kDefaultRounds;
        return ChildApp(argv, rounds);
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string only;  // --platform NAME: that platform alone
    if (args.size() >= 2 && args[0] == "--platform") {
        only = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const int askedTriples = !args.empty() && std::atoi(args[0].c_str()) > 0 ? std::atoi(args[0].c_str()) : 0;
    const int askedRounds = args.size() >= 2 && std::atoi(args[1].c_str()) > 0 ? std::atoi(args[1].c_str()) : 0;
    const auto triples = [askedTriples](const std::string& platform) {
        return askedTriples > 0 ? askedTriples : DefaultTriples(platform);
    };
    const auto rounds = [askedRounds](const std::string& platform) {
        return askedRounds > 0 ? askedRounds : DefaultRounds(platform);
    };
    if (!only.empty())
        return MeasurePlatform(only, triples(only), rounds(only), false) == 0 ? 0 : 1;

    std::printf("Actions on a full register, the program against the same windows in plain Qt\n");
    int status = MeasurePlatform("offscreen", triples("offscreen"), rounds("offscreen"), false) == 1 ? 1 : 0;
    std::printf("\n");
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        if (MeasurePlatform("xcb", triples("xcb"), rounds("xcb"), true) == 1)
            status = 1;
    } else {
        std::printf("(DISPLAY is not set: no xcb run)\n");
    }
    std::printf("\n");
    if (MeasureOnWayland(triples("wayland"), rounds("wayland")) != 0)
        status = 1;
    return status;
}
