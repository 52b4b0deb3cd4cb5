// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The monkey's side of its second X client (selection_owner.cpp): tells it to take or give up the
// clipboard and the primary selection, and kills it, so that the selections are left with no
// owner, as when the program that copied is gone. Each step returns once the X server has the
// new state, so a seed replays.

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#if __has_include(<xcb/xcb.h>) && defined(QUORLANE_MONKEY_XCB)
#include <xcb/xcb.h>
#define QUORLANE_MONKEY_HAS_XCB 1
#endif

class OtherClient {
public:
    explicit OtherClient(QString program) : program_(std::move(program)) {}
    ~OtherClient() { Kill(); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    static const char* ModeWord(QClipboard::Mode mode) { return mode == QClipboard::Selection ? "primary" : "clipboard"; }

    // Sends one command (see selection_owner.cpp and tests/support/x_selection_owner.cpp),
    // starting the client first when it is not running; false with `error` set when it does not
    // answer "ok". A client that ends on purpose (a "die" owner, which says "event ends" first)
    // may end with the command unread: it then goes to a new client, which holds nothing either.
    bool Send(const QByteArray& command, std::string& error)
    {
        if (!Started(error))
            return false;
        process_.write(command + '\n');
        QByteArray answer;
        if (!ReadAnswer(answer)) {
            if (!endedOnPurpose_) {
                error = "the second X client did not answer \"" + command.left(60).toStdString() + "\"";
                return false;
            }
            if (!Started(error))
                return false;
            process_.write(command + '\n');
            if (!ReadAnswer(answer)) {
                error = "the second X client did not answer \"" + command.left(60).toStdString() + "\"";
                return false;
            }
        }
        if (answer != "ok") {
            error = "the second X client answered " + answer.toStdString();
            return false;
        }
        return true;
    }

    // Ends the client at once; returns when the X server has noticed, i.e. the selections it held
    // have no owner. False when the server still names an owner after a while.
    bool Kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return true;
        process_.kill();
        process_.waitForFinished(5000);
        return WaitNoOwner();
    }

private:
    bool Started(std::string& error)
    {
        if (process_.state() == QProcess::Running)
            return true;
        process_.readAll();  // what the client before wrote and nobody read
        endedOnPurpose_ = false;
        process_.setProgram(program_);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(5000)) {
            error = "the second X client did not start: " + process_.errorString().toStdString();
            return false;
        }
        return true;
    }

    // The next answer line; the client's own reports ("event ...") are passed over, noting one
    // that it ends. False when none came: it has ended, or was silent for 10 s.
    bool ReadAnswer(QByteArray& answer)
    {
        for (;;) {
            while (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                if (!line.startsWith("event ")) {
                    answer = line;
                    return true;
                }
                if (line == "event ends")
                    endedOnPurpose_ = true;
            }
            if (!process_.waitForReadyRead(10000))
                return process_.canReadLine() && ReadAnswer(answer);
        }
    }

#ifdef QUORLANE_MONKEY_HAS_XCB
    // True once neither selection has an owner outside this process. Each query is a round trip,
    // so the loop waits on the server itself, which drops a gone client's selections when it
    // reads the end of its connection.
    static bool WaitNoOwner()
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return true;
        xcb_connection_t* c = x11->connection();
        xcb_atom_t atoms[2] = {XCB_ATOM_PRIMARY, InternAtom(c, "CLIPBOARD")};
        QClipboard* clipboard = QGuiApplication::clipboard();
        for (int tries = 0; tries < 100000; ++tries) {
            bool foreignOwner = false;
            for (int i = 0; i < 2; ++i) {
                const bool ours = i == 0 ? clipboard->ownsSelection() : clipboard->ownsClipboard();
                xcb_get_selection_owner_reply_t* reply =
                    xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atoms[i]), nullptr);
                if (reply && reply->owner != XCB_NONE && !ours)
                    foreignOwner = true;
                std::free(reply);
            }
            if (!foreignOwner)
                return true;
        }
        return false;
    }

    static xcb_atom_t InternAtom(xcb_connection_t* c, const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return atom;
    }
#else
    static bool WaitNoOwner() { return true; }
#endif

    QString program_;
    QProcess process_;
    bool endedOnPurpose_ = false;
};
