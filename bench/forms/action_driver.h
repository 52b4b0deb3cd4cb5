// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The driver bench_actions loads into both of its children, the program and its plain-Qt
// equivalent (actions_baseline_plain), so that both are driven and timed by the same code.
//
// A child fills the register with every client of the catalogue and two more (238, all at level
// 3), shows its main window and runs rounds of the actions, their order rotating from round to
// round. Each action is timed from the click until the windows are settled: the window it changes
// has been painted since, and one pass of the event loop has gone by with nothing painted. A
// modal window is timed until it is up and settled that way, then closed (not timed). It prints
// one line per action, "ACTION <name> <median ms> <min ms> <max ms>".
// The children run on their own too, under a profiler say: actions_baseline_plain [rounds], and
// QUORLANE_BENCH_ACTIONS_CHILD=app bench_actions [rounds].

#include "bench_amounts.h"
#include "client_register.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QUORLANE_HAVE_CALLGRIND 1
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ActionBench {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kClients = 238;

inline double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline std::string ClientName(std::int32_t i, const std::vector<std::string>& catalogue)
{
    return static_cast<std::size_t>(i) < catalogue.size() ? catalogue[static_cast<std::size_t>(i)]
                                                          : "Country " + std::to_string(i + 1);
}

inline void FillRegister(const std::vector<std::string>& catalogue)
{
    Clients.Clear();
    for (std::int32_t i = 0; i < kClients; ++i) {
        AddClient(ClientName(i, catalogue));
        bench::MakeLevel3(Clients[i], i);
    }
}

// Which top-level windows have been painted, and how many paints there have been in all.
class PaintWatch : public QObject {
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    void Forget()
    {
        painted_.clear();
        paints_ = 0;
    }
    bool Painted(const QWidget* window) const
    {
        return std::find(painted_.begin(), painted_.end(), window) != painted_.end();
    }
    long Paints() const { return paints_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++paints_;
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            if (!Painted(window))
                painted_.push_back(window);
        }
        return false;
    }

private:
    std::vector<const QWidget*> painted_;
    long paints_ = 0;
};

// Handles events until `window` has been painted (since the watch last forgot; with no window,
// at once) and a pass of the loop paints nothing more. False when that does not happen within a
// great many passes.
inline bool Settle(PaintWatch& watch, const QWidget* window)
{
    for (int pass = 0; pass < 200000; ++pass) {
        const long before = watch.Paints();
        QCoreApplication::processEvents();
        if ((!window || watch.Painted(window)) && watch.Paints() == before)
            return true;
    }
    return false;
}

// Handles what is pending until a pass of the loop paints nothing.
inline void Quiet(PaintWatch& watch)
{
    Settle(watch, nullptr);
}

// The start of every action: the user acts in the active main window, whatever became of the
// activation when the last dialog closed (the program gives it back to the main window; Qt alone
// may not, and a window made inactive by a box paints again where an inactive one does not).
inline bool ReadyInMainWindow(PaintWatch& watch, QWidget* main)
{
    main->activateWindow();
    for (int pass = 0; pass < 200000 && QApplication::activeWindow() != main; ++pass)
        QCoreApplication::processEvents();
    Quiet(watch);
    return QApplication::activeWindow() == main;
}

// Runs `open`, which shows a modal window and returns once it has been closed. Once that window
// is up and settled, `whenUp` is called with it (and the clock read), and must close it.
// Returns false when no modal window came up.
inline bool WhileModal(PaintWatch& watch, const std::function<void()>& open,
                       const std::function<void(QWidget*)>& whenUp)
{
    bool came = false;
    long lastPaints = -1;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const long paints = watch.Paints();
        const bool settled = modal && modal->isVisible() && watch.Painted(modal) && paints == lastPaints;
        lastPaints = paints;
        if (!settled)
            return;
        poll.stop();
        came = true;
        whenUp(modal);
    });
    poll.start();
    open();
    poll.stop();
    return came;
}

// Times one run of an action. Under callgrind (run with --collect-atstart=no) it also counts the
// instructions of exactly that stretch: collection is switched on at Start, and at Stop the
// counts are written out under the action's name and zeroed, one dump per run.
class Stopwatch {
public:
    explicit Stopwatch(const char* name) : name_(name) {}
    void Start()
    {
        started_ = Clock::now();
#ifdef QUORLANE_HAVE_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
    double Stop()
    {
#ifdef QUORLANE_HAVE_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name_);
#endif
        return Ms(Clock::now() - started_);
    }

private:
    const char* name_;
    Clock::time_point started_;
};

// What a program offers the driver. Rows are rows of the main window's list.
struct Program {
    QWidget* main = nullptr;
    std::function<void(int row)> selectRow;             // not timed
    QAbstractButton* addButton = nullptr;
    QAbstractButton* editButton = nullptr;
    QAbstractButton* deleteButton = nullptr;
    QAbstractButton* processButton = nullptr;
    std::function<void(QWidget* box)> answerYes;        // in the confirmation box
    std::function<void(QWidget* box)> answerNo;
    std::function<void(QWidget* dialog)> closeDialog;   // Add or Edit, as Cancel does
    std::function<void(QWidget* dialog, const std::string& name)> selectInCatalogue;  // not timed
    std::function<void(QWidget* dialog)> pressSelect;
    std::function<void(int index)> deleteClientUntimed;  // register and list, as Delete does
    std::function<bool()> consistent;                   // the list and the pane mirror the register
};

struct Timings {
    const char* name;
    std::vector<double> ms;
};

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}


// Runs the rounds; returns the process's exit status.
inline int RunActions(const Program& p, int rounds)
{
    PaintWatch watch;
    if (!Settle(watch, p.main)) {
        std::fprintf(stderr, "the main window was never painted\n");
        return 1;
    }
    const int row = kClients / 2;  // a row in the middle: rows after it move
    bool failed = false;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        failed = true;
    };

    // Each returns the time of one run, or a negative number when it went wrong.
    auto deleteUntilRepainted = [&]() -> double {
        const std::string name = Clients[row].Name;
        p.selectRow(row);
        Quiet(watch);
        Stopwatch clock("delete");
        const bool came = WhileModal(watch, [&] { p.deleteButton->click(); },
                                     [&](QWidget* box) {
                                         watch.Forget();
                                         clock.Start();
                                         p.answerYes(box);
                                     });
        const bool settled = came && Settle(watch, p.main);
        const double ms = came ? clock.Stop() : 0;
        if (!settled)
            return -1;
        if (Clients.Length() != kClients - 1)
            return -1;
        // Put the client back through Add, so the next round starts from a full register again.
        WhileModal(watch, [&] { p.addButton->click(); },
                   [&](QWidget* dialog) {
                       p.selectInCatalogue(dialog, name);
                       p.pressSelect(dialog);
                   });
        Quiet(watch);
        return Clients.Length() == kClients ? ms : -1;
    };
    auto process = [&]() -> double {
        Quiet(watch);
        watch.Forget();
        Stopwatch clock("process");
        clock.Start();
        p.processButton->click();
        const bool settled = Settle(watch, p.main);
        const double ms = clock.Stop();
        return settled ? ms : -1;
    };
    auto openModal = [&](const char* name, QAbstractButton* button,
                         const std::function<void(QWidget*)>& close) -> double {
        Quiet(watch);
        watch.Forget();
        double ms = -1;
        Stopwatch clock(name);
        clock.Start();
        const bool came = WhileModal(watch, [&] { button->click(); },
                                     [&](QWidget* modal) {
                                         ms = clock.Stop();
                                         close(modal);
                                     });
        if (!came)
            clock.Stop();
        Quiet(watch);
        return ms;
    };
    auto openConfirm = [&]() -> double {
        p.selectRow(row);
        return openModal("confirm", p.deleteButton, p.answerNo);
    };
    auto openAdd = [&]() -> double { return openModal("add", p.addButton, p.closeDialog); };
    auto openEdit = [&]() -> double {
        p.selectRow(row);
        return openModal("edit", p.editButton, p.closeDialog);
    };
    // Select in Add Country for a country the register lacks: it joins at the end of the list.
    auto select = [&]() -> double {
        const std::string name = Clients[row].Name;
        p.deleteClientUntimed(row);
        Quiet(watch);
        Stopwatch clock("select");
        const bool came = WhileModal(watch, [&] { p.addButton->click(); },
                                     [&](QWidget* dialog) {
                                         p.selectInCatalogue(dialog, name);
                                         Quiet(watch);
                                         watch.Forget();
                                         clock.Start();
                                         p.pressSelect(dialog);
                                     });
        const bool settled = came && Settle(watch, p.main);
        const double ms = came ? clock.Stop() : 0;
        if (!settled)
            return -1;
        return Clients.Length() == kClients && Clients[kClients - 1].Name == name ? ms : -1;
    };

    struct Action {
        Timings timings;
        std::function<double()> run;
    };
    std::vector<Action> actions{{{"delete", {}}, deleteUntilRepainted}, {{"process", {}}, process},
                                {{"confirm", {}}, openConfirm},      {{"add", {}}, openAdd},
                                {{"edit", {}}, openEdit},            {{"select", {}}, select}};
    // QUORLANE_BENCH_ONLY=<action> runs that one alone, for a profiler.
    if (const char* only = std::getenv("QUORLANE_BENCH_ONLY")) {
        std::erase_if(actions, [only](const Action& a) { return std::strcmp(a.timings.name, only) != 0; });
        if (actions.empty()) {
            std::fprintf(stderr, "QUORLANE_BENCH_ONLY: no action \"%s\"\n", only);
            return 2;
        }
    }
    const std::size_t n = actions.size();
    for (int round = -1; round < rounds && !failed; ++round) {  // round -1 warms up
        for (std::size_t k = 0; k < n && !failed; ++k) {
            Action& a = actions[(k + static_cast<std::size_t>(round + 1)) % n];
            if (!ReadyInMainWindow(watch, p.main)) {
                fail("the main window does not become active");
                break;
            }
            const double ms = a.run();
            if (ms < 0) {
                fail(a.timings.name);
                break;
            }
            if (!p.consistent()) {
                std::fprintf(stderr, "after %s the windows do not mirror the register\n", a.timings.name);
                failed = true;
                break;
            }
            if (round >= 0)
                a.timings.ms.push_back(ms);
        }
    }
    if (failed)
        return 1;
    for (const Action& a : actions) {
        const auto [lo, hi] = std::minmax_element(a.timings.ms.begin(), a.timings.ms.end());
        std::printf("ACTION %s %.4f %.4f %.4f\n", a.timings.name, Median(a.timings.ms), *lo, *hi);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace ActionBench
