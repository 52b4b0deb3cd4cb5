// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "journal.h"

#include "client_register.h"
#include "crash_note.h"
#include "describe.h"

#include <QApplication>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

void Journal::Check(bool ok, const std::string& what)
{
    ++checks_;
    if (!ok)
        Fail(what);
}

void Journal::Trail(std::string what)
{
    trail_.push_back("#" + std::to_string(eventsDone_) + (depth_ > 1 ? " (nested " + std::to_string(depth_) + ")" : "")
                     + " " + std::move(what));
    if (trail_.size() > 40)
        trail_.pop_front();
    SetCrashNote(trail_.back(), seed_, eventsWanted_);
    if (trace_)
        std::fprintf(stderr, "%s [focus %s]\n", trail_.back().c_str(),
                     Describe(QApplication::focusWidget()).toLocal8Bit().constData());
}

void Journal::Fail(const std::string& what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "\nmonkey FAILED at event %ld of %ld (%s): %s\n", eventsDone_, eventsWanted_, where_.c_str(),
                 what.c_str());
    std::fprintf(stderr, "last events:\n");
    for (const std::string& t : trail_)
        std::fprintf(stderr, "  %s\n", t.c_str());
    std::fprintf(stderr, "register (%d):", static_cast<int>(Clients.Length()));
    for (std::int32_t i = 0; i < Clients.Length(); ++i)
        std::fprintf(stderr, " [%s L%d]", Clients[i].Name.c_str(), Clients[i].Level);
    std::fprintf(stderr, "\nreplay: QUORLANE_MONKEY_SEED=%" PRIu64 " QUORLANE_MONKEY_EVENTS=%ld %s\n", seed_,
                 eventsWanted_, QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}
