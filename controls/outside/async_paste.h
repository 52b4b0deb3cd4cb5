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
// One paste is pending at a time. It belongs to the text it was asked into (paste_spot.h): a new
// paste, the window it was asked in hidden, or that text replaced by the program drops it, with a
// beep, so nothing arrives in a report or a client written since.

#include "paste_spot.h"

#include <QClipboard>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QDropEvent;
class QMimeData;
class QPlainTextEdit;

namespace AsyncPaste {

// Whether a paste from `mode` is read asynchronously: on X, when the X server names another
// program (or none) its owner.
bool Routes(QClipboard::Mode mode);

// The mode whose routed clipboard data `source` is (Qt's object for another program's data),
// without asking that program anything.
std::optional<QClipboard::Mode> RoutedModeOf(const QMimeData* source);

// Reads `mode` and hands its text to `spot`, unless the spot has lost its place by then, its
// window has been hidden or another paste has been asked for: each of those drops the paste with
// the beep of a failed one. No text, nothing; an owner that fails to deliver in time, or that has
// more than `maxBytes` (when above 0) or the reader's own bound to give, a beep.
void Request(QClipboard::Mode mode, std::unique_ptr<PasteSpot> spot, std::int64_t maxBytes = 0);

// A paste that goes in at once, asked for while another is pending: that one is dropped, with a beep.
void DropPending();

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
