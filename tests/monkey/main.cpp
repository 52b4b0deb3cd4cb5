// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The monkey: a long seeded random session on the real windows, started as the program starts.
//
// Every event is one user action on the window on top (a modal window when one is up, else the main
// window): a click on one of its controls (buttons, list rows, radio buttons, spin edit arrows, the
// report pane), an access key, Esc/Enter/Tab and other keys, typed or pasted garbage, the wheel,
// a right click, closing the window through its title bar, or input to a window that a modal one
// blocks (actions.h). Input goes through the window system's entry points, as a real platform
// plugin's would, so modal blocking, shortcuts and click focus work as they do for a user
// (window_input.h). The events follow one another as monkey.h says.
//
// After every event the register, the main list and the windows are checked; the register may
// change only as the user asked (an Add of a row the register did not hold, a Delete confirmed
// with Yes, an Edit accepted); each Process report is compared with the register and with what
// the pane shows (register_model.h, report_model.h, window_checks.h).
//
//   quorlane_monkey [--seed N] [--events N]      (or QUORLANE_MONKEY_SEED, QUORLANE_MONKEY_EVENTS)

#include "start_up.h"
#include "application.h"
#include "client_register.h"
#include "crash_note.h"
#include "monkey.h"

#include <QApplication>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

bool ReadNumber(const char* text, std::uint64_t& out)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (*end != '\0')
        return false;
    out = v;
    return true;
}

// The offscreen platform says, for every window shown, what it cannot do; that is no news here.
// Everything else Qt says is passed on.
QtMessageHandler previousHandler = nullptr;

void FilterPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    previousHandler = qInstallMessageHandler(FilterPlatformNoise);
    TApplication application(argc, argv);
    StartUp();

    std::uint64_t seed = std::random_device{}();
    std::uint64_t events = 20000;
    ReadNumber(std::getenv("QUORLANE_MONKEY_SEED"), seed);
    ReadNumber(std::getenv("QUORLANE_MONKEY_EVENTS"), events);
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        std::uint64_t* into = args[i] == QLatin1String("--seed") ? &seed : args[i] == QLatin1String("--events") ? &events : nullptr;
        if (!into)
            continue;
        if (!ReadNumber(args[i + 1].toLatin1().constData(), *into)) {
            std::fprintf(stderr, "usage: %s [--seed N] [--events N]\n", argv[0]);
            return 2;
        }
        ++i;
    }

    ReportCrashes();
    // See WindowInput::Key: typed keys reach a list's search one by one.
    QApplication::setKeyboardInputInterval(0);
    Monkey monkey(seed, static_cast<long>(events));
    monkey.Start();
    const int status = Application->Run();
    const int result = status == 0 ? monkey.Finish() : status;
    Clients.Clear();
    return result;
}
