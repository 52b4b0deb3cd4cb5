// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What the start-up children share: one monotonic clock for parent and children, resident memory,
// and the probe that reports a window's first paint on one REPORT line and quits.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace StartupBench {

using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC: one clock for parent and children

constexpr int kDefaultRuns = 15;

inline std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

inline long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// ---- the probe -------------------------------------------------------------------------------

// Stamps the window's first Paint event; once that paint pass is over, reports and quits.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(const char* mode, std::int64_t mainNs) : mode_(mode), mainNs_(mainNs) {}

    void Mark(const char* phase) { marks_.emplace_back(phase, NowNs()); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paintNs_ == 0) {
            paintNs_ = NowNs();
            QTimer::singleShot(0, this, [this, watched] { report(static_cast<QWidget*>(watched)); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report(QWidget* window)
    {
        const std::int64_t paintedNs = NowNs();
        const long rss = ResidentKb();
        std::printf("REPORT mode=%s main=%lld paint=%lld painted=%lld rss=%ld w=%d h=%d", mode_,
                    static_cast<long long>(mainNs_), static_cast<long long>(paintNs_),
                    static_cast<long long>(paintedNs), rss, window->width(), window->height());
        for (const auto& [phase, ns] : marks_)
            std::printf(" %s=%lld", phase, static_cast<long long>(ns));
        std::printf("\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    const char* mode_;
    std::int64_t mainNs_;
    std::int64_t paintNs_ = 0;
    std::vector<std::pair<const char*, std::int64_t>> marks_;
};

inline void GiveUpLater()
{
    QTimer::singleShot(20000, qApp, [] {
        std::fprintf(stderr, "no first paint within 20 s\n");
        std::_Exit(3);
    });
}

}  // namespace StartupBench
