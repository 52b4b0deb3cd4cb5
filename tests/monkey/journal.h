// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The session's record: how far it has got, what it did last (its trail), what it counted, and
// how a failure is told: with the last events, the register and the seed that replays it.

#include <QtGlobal>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

class Journal {
public:
    Journal(std::uint64_t seed, long eventsWanted) : seed_(seed), eventsWanted_(eventsWanted) {}

    std::uint64_t Seed() const { return seed_; }
    long EventsWanted() const { return eventsWanted_; }
    long EventsDone() const { return eventsDone_; }
    void EventBegins() { ++eventsDone_; }

    // Events in progress: an event may run inside another's handler.
    void Enter() { ++depth_; }
    void Leave() { --depth_; }

    // Where the checks are (after which event, or the end), for a failure's first line.
    void CheckingAt(std::string where) { where_ = std::move(where); }

    // One step of the trail; the crash note and, with QUORLANE_MONKEY_TRACE set, standard error
    // get it too.
    void Trail(std::string what);
    void Check(bool ok, const std::string& what);
    // Checks made in one go, that fail through Fail.
    void Checked(long checks) { checks_ += checks; }
    [[noreturn]] void Fail(const std::string& what);

    long Checks() const { return checks_; }
    void Count(const std::string& what) { ++stats_[what]; }
    long Counted(const std::string& what) { return stats_[what]; }
    const std::map<std::string, long>& Counts() const { return stats_; }

private:
    const std::uint64_t seed_;
    const long eventsWanted_;
    long eventsDone_ = 0;
    int depth_ = 0;
    long checks_ = 0;
    const bool trace_ = qEnvironmentVariableIsSet("QUORLANE_MONKEY_TRACE");  // every event as it goes
    std::string where_ = "start";
    std::deque<std::string> trail_;
    std::map<std::string, long> stats_;
};
