// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The tests' other X client (tests/support/x_selection_owner.cpp) as a child process, driven one
// command at a time.

#include <QApplication>
#include <QByteArray>
#include <QProcess>
#include <QTest>
#include <QWidget>

// Waiting budget for an answer of the other client; never a figure the program is held to.
constexpr int kWaitMs = 30000;

// The other X client, one command at a time; waits run the event loop, so the window goes on.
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

    // Sends `command`; true once it is answered "ok".
    bool Do(const QByteArray& command)
    {
        process_.write(command + '\n');
        if (!QTest::qWaitFor([this] { return process_.canReadLine() || process_.state() != QProcess::Running; }, kWaitMs))
            return false;
        return process_.readLine().trimmed() == "ok";
    }
    bool Gone()
    {
        return process_.state() == QProcess::NotRunning || process_.waitForFinished(kWaitMs);
    }

    // The window manager's ping, answered by the window through its event loop.
    bool Ping(QWidget* window) { return Do("ping " + QByteArray::number(window->winId())); }

private:
    QProcess process_;
};

