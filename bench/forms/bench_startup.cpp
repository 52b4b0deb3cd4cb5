// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Start-up until the main window is first painted, against a bare Qt window of the same size shown
// the same way, and the resident memory of both at that moment.
//
// Start-up happens once per process, so this program runs itself as child processes, the kinds
// taking turns, several times each:
//   --child app           the program's own main() (command line, display check, the
//                         application object, the three windows, the main window shown by Run)
//                         until the main window's first paint pass is done
//   --child bare W H      a QApplication and one QWidget of W x H, centred and shown as the main
//                         window is, until its first paint
//   --child text W H      the same with one QLabel on it: the least a window showing any text
//                         costs (the font database, one font), for context
//   startup_baseline_plain  (a program of its own, beside this one) the same three windows built
//                         with plain Qt widgets, with the program's font, icon and palettes: the
//                         fair floor for the app (a bare window loads no fonts, builds no controls)
// A child stamps the monotonic clock when its main() starts and once the first paint of its window
// is done (a zero timer queued from the window's first Paint event, so that the children painted
// in the same pass are included), reads VmRSS from /proc/self/status, prints one REPORT line and
// quits. The parent stamps the same clock before each spawn and when the REPORT line arrives.
// Figures are medians over the runs, and ratios app/bare and app/text from this same run; the
// targets are judged against the text window.
//
// Each platform is measured on its own: offscreen always, xcb as well when DISPLAY is set.
//
// Usage: bench_startup [runs]
// Exit status: 0 whatever the timings are; 1 when a child fails or reports nonsense offscreen.

#include "application.h"
#include "bench_target.h"
#include "first_paint_probe.h"
#include "quorlane_main.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace StartupBench;


// The program's own main(), command line and display check included, with the probe on the
// main window before Run shows it. The child's arguments are this benchmark's, not the program's.
int ChildApp(char** argv, std::int64_t mainNs)
{
    FirstPaintProbe probe("app", mainNs);
    return QuorlaneMain(1, argv, [&probe] {
        probe.Mark("windows");
        Application->MainForm()->installEventFilter(&probe);
        GiveUpLater();
    });
}

// A bare window of the main window's size, placed and shown as TForm::Show does; with `text`, one
// label on it.
int ChildBare(int argc, char** argv, int width, int height, bool text, std::int64_t mainNs)
{
    FirstPaintProbe probe(text ? "text" : "bare", mainNs);
    QApplication application(argc, argv);
    probe.Mark("qapp");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorlane"));
    if (text) {
        auto* label = new QLabel(QStringLiteral("Quorlane"), &window);
        label->move(8, 8);
    }
    window.resize(width, height);
    window.setFixedSize(window.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    probe.Mark("window");
    window.installEventFilter(&probe);
    GiveUpLater();
    window.show();
    window.raise();
    window.activateWindow();
    return application.exec();
}

// ---- the parent ---------------------------------------------------------------------------------

struct Run {
    std::map<std::string, std::int64_t> values;
    std::int64_t spawnNs = 0;
    std::int64_t reportNs = 0;

    double Ms(const char* from, const char* to) const
    {
        return static_cast<double>(values.at(to) - values.at(from)) / 1e6;
    }
};

std::vector<std::string> ChildEnvironment(const std::string& platform)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    }
    env.push_back("QT_QPA_PLATFORM=" + platform);
    return env;
}

// Spawns this program with `args`; returns the parsed REPORT, or nothing (with the child's output
// on stderr) when the child fails.
// The baseline program beside this one: the same three windows in plain Qt widgets.
constexpr const char* kPlainKind = "plain";

std::string PlainProgram()
{
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/') + 1) + "startup_baseline_plain";
}

std::optional<Run> Spawn(std::vector<std::string> args, const std::vector<std::string>& env)
{
    static std::string plain = PlainProgram();
    const bool runsPlain = !args.empty() && args[0] == kPlainKind;
    if (runsPlain)
        args.erase(args.begin());

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);

    std::vector<char*> argv;
    static char self[] = "/proc/self/exe";
    char* const program = runsPlain ? plain.data() : self;
    argv.push_back(program);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    Run run;
    pid_t pid = 0;
    run.spawnNs = NowNs();
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        std::fprintf(stderr, "posix_spawn: %s\n", std::strerror(rc));
        close(fds[0]);
        return std::nullopt;
    }

    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(got));
        if (run.reportNs == 0) {
            const std::size_t at = output.find("REPORT ");
            if (at != std::string::npos && output.find('\n', at) != std::string::npos)
                run.reportNs = NowNs();
        }
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    const std::size_t at = output.find("REPORT ");
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!exitedWell || at == std::string::npos || run.reportNs == 0) {
        std::fprintf(stderr, "child %s failed (status %d); its output:\n%s\n", args.size() > 1 ? args[1].c_str() : "",
                     status, output.c_str());
        return std::nullopt;
    }
    std::istringstream fields(output.substr(at + 7, output.find('\n', at) - at - 7));
    std::string field;
    while (fields >> field) {
        const std::size_t eq = field.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = field.substr(0, eq);
        if (key == "mode")
            continue;
        run.values[key] = std::strtoll(field.c_str() + eq + 1, nullptr, 10);
    }
    for (const char* key : {"main", "paint", "painted", "rss", "w", "h"}) {
        if (!run.values.count(key)) {
            std::fprintf(stderr, "child report lacks %s: %s\n", key, output.c_str());
            return std::nullopt;
        }
    }
    const auto& v = run.values;
    const bool ordered = run.spawnNs <= v.at("main") && v.at("main") <= v.at("paint") && v.at("paint") <= v.at("painted")
                         && v.at("painted") <= run.reportNs && v.at("rss") > 0 && v.at("w") > 0 && v.at("h") > 0;
    if (!ordered) {
        std::fprintf(stderr, "child report out of order or empty: %s\n", output.c_str());
        return std::nullopt;
    }
    run.values["spawn"] = run.spawnNs;
    run.values["report"] = run.reportNs;
    return run;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double MedianMs(const std::vector<Run>& runs, const char* from, const char* to)
{
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(r.Ms(from, to));
    return Median(v);
}

double MedianValue(const std::vector<Run>& runs, const char* key)
{
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(static_cast<double>(r.values.at(key)));
    return Median(v);
}

void PrintPhases(const char* label, const std::vector<Run>& runs, const std::vector<const char*>& phases)
{
    std::printf("  %s, median ms of each step:", label);
    const char* from = "main";
    for (const char* to : phases) {
        std::printf(" %s %.1f", to, MedianMs(runs, from, to));
        from = to;
    }
    std::printf("\n");
}

// 0: measured; 1: a child failed; 2: the platform does not start here (skipped).
int MeasurePlatform(const std::string& platform, int runs, bool mayBeMissing)
{
    const std::vector<std::string> env = ChildEnvironment(platform);

    // Warm-up, not counted: the files in the page cache, and the main window's size for the others.
    const std::optional<Run> first = Spawn({"--child", "app"}, env);
    if (!first) {
        if (mayBeMissing) {
            std::printf("platform %s: the app does not start here; skipped\n", platform.c_str());
            return 2;
        }
        return 1;
    }
    const std::string width = std::to_string(first->values.at("w"));
    const std::string height = std::to_string(first->values.at("h"));
    const std::vector<std::vector<std::string>> args{
        {"--child", "app"}, {"--child", "bare", width, height}, {"--child", "text", width, height}, {kPlainKind}};
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (!Spawn(args[k], env))
            return 1;
    }

    // The kinds take turns, the order rotating from one run to the next.
    std::vector<std::vector<Run>> kinds(args.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < args.size(); ++k) {
            const std::size_t kind = (k + static_cast<std::size_t>(i)) % args.size();
            std::optional<Run> run = Spawn(args[kind], env);
            if (!run)
                return 1;
            if (run->values.at("w") != first->values.at("w") || run->values.at("h") != first->values.at("h")) {
                std::fprintf(stderr, "window size differs from the main window's\n");
                return 1;
            }
            kinds[kind].push_back(std::move(*run));
        }
    }
    const std::vector<Run>& app = kinds[0];
    const std::vector<Run>& bare = kinds[1];
    const std::vector<Run>& text = kinds[2];
    const std::vector<Run>& plain = kinds[3];

    auto row = [&](const char* label, const char* from, const char* to, const char* target) {
        const double a = MedianMs(app, from, to), b = MedianMs(bare, from, to), t = MedianMs(text, from, to),
                     p = MedianMs(plain, from, to);
        std::printf("  %-34s %7.1f ms %7.1f ms %7.1f ms %7.1f ms %9.2f %9.2f %9.2f%s\n", label, a, b, t, p, a / b, a / t,
                    a / p, target);
    };
    std::printf("platform %s: window %sx%s; median of %d runs each, the kinds taking turns\n",
                platform.c_str(), width.c_str(), height.c_str(), runs);
    std::printf("  %-34s %10s %10s %10s %10s %9s %9s %9s\n", "", "app", "bare", "text", "plain", "app/bare", "app/text",
                "app/plain");
    row("main() to first paint done", "main", "painted", "");
    row("spawn to report (parent's clock)", "spawn", "report", "");
    row("  of which spawn to main()", "spawn", "main", "");
    const double appRss = MedianValue(app, "rss"), bareRss = MedianValue(bare, "rss"), textRss = MedianValue(text, "rss"),
                 plainRss = MedianValue(plain, "rss");
    std::printf("  %-34s %7.0f kB %7.0f kB %7.0f kB %7.0f kB %9.2f %9.2f %9.2f\n",
                "VmRSS at first paint", appRss, bareRss, textRss, plainRss, appRss / bareRss, appRss / textRss,
                appRss / plainRss);
    // Judged against the plain-Qt build of the same three windows: it lays out the same text with
    // the same fonts, so what is left is the cost of the program's own layer.
    const double paintRatio = MedianMs(app, "main", "painted") / MedianMs(plain, "main", "painted");
    bench::PrintTarget(("start-up to first paint, app/plain, " + platform).c_str(), paintRatio, 1.25);
    bench::PrintTarget(("VmRSS at first paint, app/plain, " + platform).c_str(), appRss / plainRss, 1.15);
    PrintPhases("app ", app, {"windows", "paint", "painted"});
    PrintPhases("bare", bare, {"qapp", "window", "paint", "painted"});
    PrintPhases("text", text, {"qapp", "window", "paint", "painted"});
    PrintPhases("plain", plain, {"qapp", "init", "form1", "form2", "form3", "paint", "painted"});
    return 0;
}

int Parent(int runs)
{
    std::printf("Start-up until the main window is first painted: app, a bare window, a bare window with a label\n");
    int status = MeasurePlatform("offscreen", runs, false) == 1 ? 1 : 0;
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        std::printf("\n");
        if (MeasurePlatform("xcb", runs, true) == 1)
            status = 1;
    } else {
        std::printf("(DISPLAY is not set: no xcb run)\n");
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::int64_t mainNs = NowNs();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "app") == 0)
            return ChildApp(argv, mainNs);
        const bool text = std::strcmp(argv[2], "text") == 0;
        if ((text || std::strcmp(argv[2], "bare") == 0) && argc >= 5)
            return ChildBare(argc, argv, std::atoi(argv[3]), std::atoi(argv[4]), text, mainNs);
        std::fprintf(stderr, "unknown child mode\n");
        return 2;
    }
    int runs = kDefaultRuns;
    if (argc >= 2 && std::atoi(argv[1]) > 0)
        runs = std::atoi(argv[1]);
    return Parent(runs);
}
