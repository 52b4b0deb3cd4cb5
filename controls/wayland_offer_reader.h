// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Reads another Wayland client's clipboard as plain text without ever waiting for that client:
// Qt's own Wayland clipboard reads the offer's pipe in the GUI thread, with a timeout that starts
// again after every chunk and no bound on the whole, so a silent source freezes the window for a
// while per format and one that trickles holds it for as long as it likes.
//
// The reader has a data device of its own for the seat, on Qt's connection to the compositor but
// on an event queue of its own, so it knows the current selection offer and its types without
// Qt's help. A read asks the compositor for the offer's bytes into a pipe and reads the pipe on a
// socket notifier in the GUI thread; the first bytes, each further piece and the whole read are
// bounded in time, the bytes in size.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

class QSocketNotifier;

// How long and how much a source may take (the README's "Pasting" states them).
struct WaylandOfferLimits {
    std::chrono::milliseconds answer{5000};  // for the first bytes
    std::chrono::milliseconds piece{5000};   // between two pieces
    std::chrono::milliseconds total{60000};  // for the whole read
    std::int64_t maxBytes = std::int64_t{64} << 20;
};

class WaylandOfferReader : public QObject {
    Q_OBJECT
public:
    using Limits = WaylandOfferLimits;

    enum class Outcome {
        Text,     // the source gave text (possibly empty)
        NoText,   // no selection, or it offers no text
        Refused,  // the source did not deliver in time, stalled, or gave too much
    };

    // A reader on Qt's Wayland connection; null when Qt is on another platform or the compositor
    // has no data device manager or seat.
    static std::unique_ptr<WaylandOfferReader> Open(Limits limits = {});
    ~WaylandOfferReader() override;
    WaylandOfferReader(const WaylandOfferReader&) = delete;
    WaylandOfferReader& operator=(const WaylandOfferReader&) = delete;

    // Starts reading the clipboard as text, abandoning a read in progress; finished() follows,
    // never from inside this call. `maxBytes`, when above 0, bounds this read below the reader's
    // own bound.
    void Read(std::int64_t maxBytes = 0);
    void Cancel();
    bool Busy() const { return fd_ >= 0; }

signals:
    void finished(WaylandOfferReader::Outcome outcome, const QString& text);

private:
    struct Connection;
    WaylandOfferReader(std::unique_ptr<Connection> connection, Limits limits);

    void readPipe();
    void finish(Outcome outcome, const QString& text = {});
    void endPipe();

    std::unique_ptr<Connection> c_;
    std::unique_ptr<QSocketNotifier> notifier_;
    Limits limits_;
    std::int64_t maxBytes_ = 0;
    QTimer waitTimer_;   // the first bytes or the next piece
    QTimer totalTimer_;  // the whole read
    int fd_ = -1;
    std::uint64_t reads_ = 0;  // a finish queued for an abandoned read is dropped
    QByteArray bytes_;
};
