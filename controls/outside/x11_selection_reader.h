// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Reads another program's X selection (CLIPBOARD, PRIMARY, XdndSelection) as plain text without
// ever waiting for that program: Qt's own X11 clipboard waits in the GUI thread for the owner's
// answer, so an owner that is slow, silent, stalls an incremental (INCR) transfer or floods the
// requesting window with property changes freezes the window for as long as it likes.
//
// The reader has an X connection of its own, read on a socket notifier in the GUI thread: every
// step is an event handled when it comes. Each read has its own requesting window, so whatever a
// late owner still sends for an abandoned read lands on a window that is gone. An owner's answer,
// each INCR piece and the whole transfer are bounded in time, the bytes in size; a size an owner
// announces is checked against the bound and never allocated ahead of the bytes.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

class QSocketNotifier;

// How long and how much an owner may take (the README's "Pasting" states them).
struct X11SelectionLimits {
    std::chrono::milliseconds answer{5000};  // for the owner's answer to each request
    std::chrono::milliseconds piece{5000};   // between two pieces of an INCR transfer
    std::chrono::milliseconds total{60000};  // for the whole read
    std::int64_t maxBytes = std::int64_t{64} << 20;
};

class X11SelectionReader : public QObject {
    Q_OBJECT
public:
    using Limits = X11SelectionLimits;

    enum class Outcome {
        Text,     // the owner gave text (possibly empty)
        NoText,   // no owner, or it offers no text
        Refused,  // the owner did not answer in time, stalled, died, or gave too much
    };

    // A reader on the display DISPLAY names; null when there is none.
    static std::unique_ptr<X11SelectionReader> Open(Limits limits = {});
    ~X11SelectionReader() override;
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // Starts reading `selection` (an atom name) as text, abandoning a read in progress; finished()
    // follows, never from inside this call. `time` is the X time of the request (a drop's time).
    // `maxBytes`, when above 0, bounds this read below the reader's own bound (a control that
    // keeps little takes no more than its share).
    void Read(const char* selection, std::uint32_t time = 0, std::int64_t maxBytes = 0);
    void Cancel();

    // The atom of `name` on this display.
    std::uint32_t Atom(const char* name) { return atom(name); }

    // Sends a client message to `window` from this connection (the drag-and-drop replies).
    void SendClientMessage(std::uint32_t window, const char* type, const std::uint32_t (&data)[5]);

signals:
    void finished(X11SelectionReader::Outcome outcome, const QString& text);

private:
    struct Connection;
    explicit X11SelectionReader(std::unique_ptr<Connection> connection, Limits limits);

    void readEvents();
    void handle(const void* event);
    void requestNextTarget();
    void onSelectionNotify(std::uint32_t property);
    void onPropertyNewValue();
    // Reads the whole property into `bytes` (appending) and deletes it; false when it is larger
    // than what the bound leaves. `type` is XCB_ATOM_NONE when there is no such property.
    bool takeProperty(std::uint32_t& type, QByteArray& bytes);
    void finish(Outcome outcome, const QString& text = {});
    void endWindow();
    // The bytes read, as text by their type; -1 for a type that is no text.
    int kindOf(std::uint32_t type);
    QString decoded();
    void finishWithText();
    std::uint32_t atom(const char* name);

    std::unique_ptr<Connection> c_;
    std::unique_ptr<QSocketNotifier> notifier_;
    Limits limits_;
    std::int64_t maxBytes_ = 0;  // this read's bound
    QTimer waitTimer_;   // the owner's answer or the next INCR piece
    QTimer totalTimer_;  // the whole read
    QTimer moreEvents_;  // events already queued when a batch ended

    std::uint64_t reads_ = 0;  // reads begun or cancelled: a late answer names the read it is for
    std::uint32_t window_ = 0;
    std::uint32_t selection_ = 0;
    std::uint32_t property_ = 0;
    std::uint32_t time_ = 0;
    int target_ = -1;
    bool incremental_ = false;
    std::uint32_t type_ = 0;
    QByteArray bytes_;
};
