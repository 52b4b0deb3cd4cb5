// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The tests' other X client (tests/support/x_selection_owner.cpp) as a child process, driven one
// command at a time.

#include <QApplication>
#include <QByteArray>
#include <QByteArrayList>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include "beep_counter.h"

#include <functional>

// Waiting budget for an answer of the other client; never a figure the program is held to.
constexpr int kWaitMs = 30000;

// Waits for a late paste's outcome: its text in (`text()` is no longer `before`), or a beep beyond
// the `beepsBefore` already heard, the program's word that it gave up on the paste. Either is
// known the moment it happens, so a wrong outcome fails at once; the budget only ends the wait for
// a program that does neither.
inline bool AwaitPasteOutcome(const std::function<QString()>& text, const QString& before, const BeepCounter& beeps,
                              int beepsBefore = 0)
{
    return QTest::qWaitFor([&] { return text() != before || beeps.count() > beepsBefore; }, kWaitMs);
}

// The other X client, one command at a time; waits run the event loop, so the window goes on.
// What the client tells of its own accord (that it was asked, that it ends) is kept as it is
// read, so it still counts once the client has gone.
class OtherOwner {
public:
    OtherOwner()
    {
        process_.setProgram(QStringLiteral(QUORLANE_X_SELECTION_OWNER));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        process_.waitForStarted();
    }
    ~OtherOwner()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }
    OtherOwner(const OtherOwner&) = delete;
    OtherOwner& operator=(const OtherOwner&) = delete;

    // Sends `command`; true once it is answered "ok". "asked" is not sent: see Asked().
    bool Do(const QByteArray& command)
    {
        if (command == "asked")
            return Asked();
        if (command.startsWith("take "))
            ++takes_;
        process_.write(command + '\n');
        if (!waitFor([this] { return !answers_.isEmpty(); }))
            return false;
        return answers_.takeFirst() == "ok";
    }

    // True once someone has asked for the selection the latest take holds, whether or not the
    // client is still running.
    bool Asked()
    {
        return waitFor([this] { return askedTake_ == takes_ && takes_ > 0; });
    }

    // True once the client has ended; `onPurpose` says whether it said it would (a "die" owner).
    bool Gone(bool* onPurpose = nullptr)
    {
        const bool gone = process_.state() == QProcess::NotRunning || process_.waitForFinished(kWaitMs);
        readLines();
        if (onPurpose)
            *onPurpose = ends_;
        return gone;
    }

    // The window manager's ping, answered by the window through its event loop.
    bool Ping(QWidget* window) { return Do("ping " + QByteArray::number(window->winId())); }

private:
    // Takes every whole line read so far: the client's own reports are kept, its answers queued.
    void readLines()
    {
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine().trimmed();
            if (!line.startsWith("event ")) {
                answers_.append(line);
                continue;
            }
            const QByteArrayList words = line.split(' ');
            if (words.value(1) == "asked")
                askedTake_ = words.value(2).toInt();
            else if (words.value(1) == "ends")
                ends_ = true;
        }
    }

    // Runs the event loop until `done` holds or the client has ended with nothing more to read;
    // what it wrote before it ended still counts (QProcess reads the pipe to its end first).
    bool waitFor(const std::function<bool()>& done)
    {
        return QTest::qWaitFor([&] {
            readLines();
            return done() || process_.state() != QProcess::Running;
        }, kWaitMs) && (readLines(), done());
    }

    QProcess process_;
    QByteArrayList answers_;
    int takes_ = 0;
    int askedTake_ = 0;
    bool ends_ = false;
};
