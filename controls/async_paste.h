// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Pastes and drops from other programs that never hold up the window. On X (the xcb platform)
// the clipboard, the primary selection and a drop's XdndSelection held by another program are
// read by X11SelectionReader while the window goes on; the text goes in when it arrives, where
// the caret was when the paste was asked for (moved along by what was typed meanwhile), or the
// paste is dropped with a beep once the owner has had its time. What this program holds itself
// is read at once, as on every other platform, through Qt.
//
// One paste is pending at a time: a new one abandons it, and so does hiding the window it was
// asked in (a dialog reopened for another client must not receive it).

#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMimeData;
class QPlainTextEdit;

namespace AsyncPaste {

// Whether a paste from `mode` is read asynchronously: on X, when the X server names another
// program (or none) its owner.
bool Routes(QClipboard::Mode mode);

// The mode whose routed clipboard data `source` is (Qt's object for another program's data),
// without asking that program anything.
std::optional<QClipboard::Mode> RoutedModeOf(const QMimeData* source);

// Reads `mode` and hands its text to `deliver`, unless `receiver` has gone or its window has been
// hidden by then. No text, nothing; an owner that fails to deliver in time, or that has more than
// `maxBytes` (when above 0) or the reader's own bound to give, a beep.
void Request(QClipboard::Mode mode, QWidget* receiver, std::function<void(const QString&)> deliver,
             std::int64_t maxBytes = 0);

// For a text edit's insertFromMimeData: when `source` is another program's data on X, starts
// reading it and returns true; `insert` later gets the text with the edit's caret placed where it
// is now.
bool PasteLater(QPlainTextEdit* edit, const QMimeData* source, std::function<void(const QMimeData*)> insert);

// Whether `event` is a drag of text from another program on X. Its drop is read asynchronously:
// Qt's own drop reads the data waiting for the source.
bool IsForeignDrag(const QDropEvent* event);

// Reads drops of text from other programs on a text edit's viewport asynchronously; `insert`
// gets the text with the caret where the drop landed.
void RouteDrops(QPlainTextEdit* edit, std::function<void(const QMimeData*)> insert);

}  // namespace AsyncPaste

// A line edit's pastes (paste keys, middle click, the context menu's Paste) routed to the
// asynchronous reader where it applies. `insert` gets the text with the line edit's selection set
// to what the paste replaces. (Drops need nothing: Qt's spin box takes none from other programs.)
class LineEditPasteRoute : public QObject {
public:
    // Watches `line` and `owner` (the widget that holds it, which takes its keys and its context
    // menu), and belongs to `owner`. A paste of more than `maxBytes` (when above 0) is refused as
    // it is announced, before its bytes are taken.
    LineEditPasteRoute(QWidget* owner, QLineEdit* line, std::function<void(const QString&)> insert,
                       std::int64_t maxBytes = 0);
    ~LineEditPasteRoute() override;

    // For a key press `owner` handles before the line edit: true when it was a paste now taken.
    bool TakeKey(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Spot;
    void request(QClipboard::Mode mode);
    std::function<void(const QString&)> delivery(Spot* spot);
    void showMenu(QPoint globalPos);

    QWidget* owner_;
    QLineEdit* line_;
    std::function<void(const QString&)> insert_;
    std::int64_t maxBytes_;
    QPointer<QObject> spot_;
};
