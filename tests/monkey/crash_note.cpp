// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "crash_note.h"

#include <QGuiApplication>

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <unistd.h>

namespace {

char crashNote[1024] = "monkey: crashed before the first event\n";
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[std::size(kFatalSignals)];

void OnFatalSignal(int signal)
{
    static const char header[] = "\nmonkey CRASHED: the program died (fatal signal) at\n";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, header, sizeof header - 1);
    written = ::write(STDERR_FILENO, crashNote, std::strlen(crashNote));
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    std::raise(signal);
}

}  // namespace

void ReportCrashes()
{
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        struct sigaction action = {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_NODEFER | SA_RESETHAND;
        sigaction(kFatalSignals[i], &action, &previousActions[i]);
    }
}

void SetCrashNote(const std::string& lastEvent, std::uint64_t seed, long events)
{
    std::snprintf(crashNote, sizeof crashNote,
                  "  %s\n  (platform %s)\nreplay: QUORLANE_MONKEY_SEED=%" PRIu64 " QUORLANE_MONKEY_EVENTS=%ld\n",
                  lastEvent.c_str(), qPrintable(QGuiApplication::platformName()), seed, events);
}
