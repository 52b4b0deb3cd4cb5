// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The driver bench_actions loads into both of its children, the program and its plain-Qt
// equivalent (actions_baseline_plain), so that both are driven and timed by the same code.
//
// A child fills the register with every client of the catalogue and two more (238, all at level
// 3), shows its main window and runs rounds of the actions, their order rotating from round to
// round. Each action is timed from the click until the windows are settled: the window it changes
// has been painted, and no window has painted for a quiet spell since. The stretch ends where the
// process went idle after its last paint (the event dispatcher about to block), so the quiet
// spell itself is not in the figures; every wait blocks in the event loop, so a wait for the X
// server or the compositor costs wall time and no CPU, as in a program left to itself. A modal
// window is timed until it is up and settled that way, then closed (not timed).
// Each stretch is measured twice: wall time, and the CPU time of the whole process (every thread:
// Qt's X and Wayland reader threads included; not the X server's or the compositor's).
// It prints one line per action, "ACTION <name> <wall ms> <CPU ms>", each the first quartile of
// the action's rounds: the load of a shared machine only ever adds to a stretch, so the low end of
// the rounds is the action's own cost, and it moves less from run to run than the median.
// The children run on their own too, under a profiler say: actions_baseline_plain [rounds], and
// QUORLANE_BENCH_ACTIONS_CHILD=app bench_actions [rounds].

#include "bench_amounts.h"
#include "client_register.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QUORLANE_HAVE_CALLGRIND 1
#endif

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace ActionBench {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kClients = 238;

// A moment, on the wall clock and on the process's CPU clock (all its threads).
struct Stamp {
    Clock::time_point wall;
    double cpuMs = 0;

    static Stamp Now()
    {
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        return {Clock::now(), static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6};
    }
};

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

inline Cost Between(const Stamp& from, const Stamp& to)
{
    return {std::chrono::duration<double, std::milli>(to.wall - from.wall).count(), to.cpuMs - from.cpuMs};
}

inline std::string ClientName(std::int32_t i, const std::vector<std::string>& catalogue)
{
    return static_cast<std::size_t>(i) < catalogue.size() ? catalogue[static_cast<std::size_t>(i)]
                                                          : "Country " + std::to_string(i + 1);
}

// The clients beyond the catalogue, which Add Country cannot add back.
inline std::vector<std::string>& NamesBeyondCatalogue()
{
    static std::vector<std::string> names;
    return names;
}

inline void FillRegister(const std::vector<std::string>& catalogue)
{
    Clients.Clear();
    NamesBeyondCatalogue().clear();
    for (std::int32_t i = 0; i < kClients; ++i) {
        AddClient(ClientName(i, catalogue));
        bench::MakeLevel3(Clients[i], i);
        if (static_cast<std::size_t>(i) >= catalogue.size())
            NamesBeyondCatalogue().push_back(ClientName(i, catalogue));
    }
}

// A row in the middle, whose rows after it move, and whose client Add Country can add back: each
// Delete and Select takes a client out there and adds it back at the end, so the clients beyond
// the catalogue come to the middle after some sixty rounds.
inline int MiddleRow()
{
    const auto& beyond = NamesBeyondCatalogue();
    int row = kClients / 2;
    while (std::find(beyond.begin(), beyond.end(), Clients[row].Name) != beyond.end())
        ++row;
    return row;
}

// How long no window may paint before the windows count as settled: long enough for what the
// window system sends back later (an X server's answer, a compositor's next frame at 60 Hz).
inline int QuietMs()
{
    if (const char* set = std::getenv("QUORLANE_BENCH_QUIET_MS"); set && std::atoi(set) > 0)
        return std::atoi(set);
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") ? 1 : platform.startsWith(QLatin1String("wayland")) ? 20 : 5;
}

// Which top-level windows have been painted, and where the process last went idle after a paint.
class PaintWatch : public QObject {
public:
    PaintWatch()
    {
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (paintedSinceIdle_) {
                idleAfterPaint_ = Stamp::Now();
                paintedSinceIdle_ = false;
            }
        });
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    void Forget() { painted_.clear(); }
    bool Painted(const QWidget* window) const
    {
        return std::find(painted_.begin(), painted_.end(), window) != painted_.end();
    }
    // Where the process went idle after its latest paint (once that has happened).
    Stamp IdleAfterLastPaint() const { return paintedSinceIdle_ ? Stamp::Now() : idleAfterPaint_; }
    std::function<void()> onPaint;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            paintedSinceIdle_ = true;
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            if (!Painted(window))
                painted_.push_back(window);
            if (onPaint)
                onPaint();
        }
        return false;
    }

private:
    std::vector<const QWidget*> painted_;
    bool paintedSinceIdle_ = false;
    Stamp idleAfterPaint_ = Stamp::Now();
};

// Calls `settled` once `ready()` holds and no window has painted for QuietMs, waiting in the
// event loop (whichever runs: a modal window's too) until then. Returns a function that stops
// the watch; the watch also stops itself once `settled` has been called.
class QuietWatch {
public:
    QuietWatch(PaintWatch& watch, std::function<bool()> ready, std::function<void()> settled)
        : watch_(watch), ready_(std::move(ready)), settled_(std::move(settled))
    {
        quiet_.setSingleShot(true);
        quiet_.setInterval(QuietMs());
        QObject::connect(&quiet_, &QTimer::timeout, [this] {
            if (!ready_()) {
                quiet_.start();
                return;
            }
            Stop();
            settled_();
        });
        watch_.onPaint = [this] { quiet_.start(); };
        quiet_.start();
    }
    ~QuietWatch() { Stop(); }
    void Stop()
    {
        quiet_.stop();
        watch_.onPaint = nullptr;
    }

private:
    PaintWatch& watch_;
    std::function<bool()> ready_;
    std::function<void()> settled_;
    QTimer quiet_;
};

// Handles events until `window` has been painted (since the watch last forgot; with no window,
// at once) and the windows are quiet. False when that does not happen within ten seconds.
inline bool Settle(PaintWatch& watch, const QWidget* window)
{
    QEventLoop loop;
    bool settled = false;
    QuietWatch quiet(watch, [&] { return !window || watch.Painted(window); }, [&] {
        settled = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return settled;
}

// Handles what is pending until the windows are quiet.
inline void Quiet(PaintWatch& watch)
{
    Settle(watch, nullptr);
}

// The start of every action (not timed): the user acts in the active main window.
inline bool ReadyInMainWindow(PaintWatch& watch, QWidget* main)
{
    main->activateWindow();
    if (QApplication::activeWindow() != main) {
        QEventLoop loop;
        QTimer poll;  // activation comes as an event of the window system, with no signal here
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeWindow() == main)
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Quiet(watch);
    return QApplication::activeWindow() == main;
}

// Runs `open`, which shows a modal window and returns once it has been closed. Once that window
// is up, painted and the windows quiet, `whenUp` is called with it (and the watch's idle stamp
// read), and must close it. Returns false when no modal window came up.
inline bool WhileModal(PaintWatch& watch, const std::function<void()>& open,
                       const std::function<void(QWidget*)>& whenUp)
{
    bool came = false;
    QuietWatch quiet(
        watch,
        [&] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->isVisible() && watch.Painted(modal);
        },
        [&] {
            came = true;
            whenUp(QApplication::activeModalWidget());
        });
    open();
    return came;
}

// Times one run of an action. Under callgrind (run with --collect-atstart=no) it also counts the
// instructions of that stretch in this thread, a diagnostic only: collection is switched on at
// Start, and at Stop the counts are written out under the action's name and zeroed.
class Stopwatch {
public:
    explicit Stopwatch(const char* name) : name_(name) {}
    void Start()
    {
        started_ = Stamp::Now();
#ifdef QUORLANE_HAVE_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
    Cost Stop(const Stamp& end)
    {
#ifdef QUORLANE_HAVE_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name_);
#endif
        return Between(started_, end);
    }

private:
    const char* name_;
    Stamp started_;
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

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The value a quarter of the way up `v`, sorted (nearest rank).
inline double FirstQuartile(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 4];
}

// Runs the rounds; returns the process's exit status.
inline int RunActions(const Program& p, int rounds)
{
    PaintWatch watch;
    if (!Settle(watch, p.main)) {
        std::fprintf(stderr, "the main window was never painted\n");
        return 1;
    }
    bool failed = false;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        failed = true;
    };
    const Cost wrong{-1, -1};

    auto deleteUntilRepainted = [&]() -> Cost {
        const int row = MiddleRow();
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
        const Cost cost = came ? clock.Stop(watch.IdleAfterLastPaint()) : wrong;
        if (!settled || Clients.Length() != kClients - 1)
            return wrong;
        // Put the client back through Add, so the next round starts from a full register again.
        WhileModal(watch, [&] { p.addButton->click(); },
                   [&](QWidget* dialog) {
                       p.selectInCatalogue(dialog, name);
                       p.pressSelect(dialog);
                   });
        Quiet(watch);
        return Clients.Length() == kClients ? cost : wrong;
    };
    auto process = [&]() -> Cost {
        watch.Forget();
        Stopwatch clock("process");
        clock.Start();
        p.processButton->click();
        const bool settled = Settle(watch, p.main);
        const Cost cost = clock.Stop(watch.IdleAfterLastPaint());
        return settled ? cost : wrong;
    };
    auto openModal = [&](const char* name, QAbstractButton* button,
                         const std::function<void(QWidget*)>& close) -> Cost {
        Quiet(watch);
        watch.Forget();
        Cost cost = wrong;
        Stopwatch clock(name);
        clock.Start();
        const bool came = WhileModal(watch, [&] { button->click(); },
                                     [&](QWidget* modal) {
                                         cost = clock.Stop(watch.IdleAfterLastPaint());
                                         close(modal);
                                     });
        if (!came)
            clock.Stop(Stamp::Now());
        Quiet(watch);
        return cost;
    };
    auto openConfirm = [&]() -> Cost {
        p.selectRow(MiddleRow());
        return openModal("confirm", p.deleteButton, p.answerNo);
    };
    auto openAdd = [&]() -> Cost { return openModal("add", p.addButton, p.closeDialog); };
    auto openEdit = [&]() -> Cost {
        p.selectRow(MiddleRow());
        return openModal("edit", p.editButton, p.closeDialog);
    };
    // Select in Add Country for a country the register lacks: it joins at the end of the list.
    // The row is chosen and the dialog left quiet first, as a user sees the row chosen before
    // pressing Select. QUORLANE_BENCH_SELECT_AT_ONCE=1 presses it the moment the row is drawn
    // instead: on Wayland the dialog's frame for the row is then still on its way as it closes.
    const bool atOnce = std::getenv("QUORLANE_BENCH_SELECT_AT_ONCE") != nullptr;
    auto select = [&]() -> Cost {
        const int row = MiddleRow();
        const std::string name = Clients[row].Name;
        p.deleteClientUntimed(row);
        Quiet(watch);
        Stopwatch clock("select");
        const bool came = WhileModal(watch, [&] { p.addButton->click(); },
                                     [&](QWidget* dialog) {
                                         watch.Forget();
                                         p.selectInCatalogue(dialog, name);
                                         if (!atOnce)
                                             Quiet(watch);
                                         for (int pass = 0; atOnce && pass < 100000 && !watch.Painted(dialog); ++pass)
                                             QCoreApplication::processEvents();  // the row drawn, no more
                                         watch.Forget();
                                         clock.Start();
                                         p.pressSelect(dialog);
                                     });
        const bool settled = came && Settle(watch, p.main);
        const Cost cost = came ? clock.Stop(watch.IdleAfterLastPaint()) : wrong;
        if (!settled)
            return wrong;
        return Clients.Length() == kClients && Clients[kClients - 1].Name == name ? cost : wrong;
    };

    struct Action {
        const char* name;
        std::function<Cost()> run;
        std::vector<double> wallMs, cpuMs;
    };
    std::vector<Action> actions{{"delete", deleteUntilRepainted, {}, {}}, {"process", process, {}, {}},
                                {"confirm", openConfirm, {}, {}},         {"add", openAdd, {}, {}},
                                {"edit", openEdit, {}, {}},               {"select", select, {}, {}}};
    // QUORLANE_BENCH_ONLY=<action> runs that one alone, for a profiler.
    if (const char* only = std::getenv("QUORLANE_BENCH_ONLY")) {
        std::erase_if(actions, [only](const Action& a) { return std::strcmp(a.name, only) != 0; });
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
            const Cost cost = a.run();
            if (cost.wallMs < 0) {
                fail(a.name);
                break;
            }
            if (!p.consistent()) {
                std::fprintf(stderr, "after %s the windows do not mirror the register\n", a.name);
                failed = true;
                break;
            }
            if (round >= 0) {
                a.wallMs.push_back(cost.wallMs);
                a.cpuMs.push_back(cost.cpuMs);
            }
        }
    }
    if (failed)
        return 1;
    for (const Action& a : actions)
        std::printf("ACTION %s %.4f %.4f\n", a.name, FirstQuartile(a.wallMs), FirstQuartile(a.cpuMs));
    std::fflush(stdout);
    return 0;
}

}  // namespace ActionBench
