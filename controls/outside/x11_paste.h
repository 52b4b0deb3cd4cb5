// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The one paste pending from another program on X, read by X11SelectionReader on a connection of
// our own, and the drops from other programs, whose XdndDrop is taken from Qt (which would read
// the data waiting for the source) while one of our controls is under the drag. Without libxcb
// (Windows, macOS) every call does nothing: there is no X to read from.

#include "paste_spot.h"

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace X11Paste {

// Starts reading `selection` (an atom name: "CLIPBOARD", "PRIMARY", "XdndSelection") for `spot`,
// dropping the paste pending before, if any; `time` is the X time of a drop, `maxBytes` (when
// above 0) the most the control takes.
void Request(const char* selection, std::unique_ptr<PasteSpot> spot, std::uint32_t time = 0, std::int64_t maxBytes = 0);

// Drops the pending paste, if any, with the beep of a failed paste.
void DropPending();

// A drag of another program's text is over `receiver`; `prepare` makes the place its drop goes
// to, once it is dropped.
void NoteDragOver(QWidget* receiver, std::function<std::unique_ptr<PasteSpot>()> prepare);
void NoteDragLeft(QWidget* receiver);

}  // namespace X11Paste
