// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The keyboard's share of the actions: keys and chords to the focus, access keys, typed garbage.

#include "journal.h"
#include "random.h"
#include "window_controls.h"
#include "window_input.h"

class QWidget;

class KeyActions {
public:
    KeyActions(Random& random, WindowInput& input, Journal& journal) : random_(random), input_(input), journal_(journal) {}

    // A key or chord from a fixed set (Tab, Esc, Enter, arrows, editing chords...), or a letter.
    void PressKey(QWidget* top);
    // Alt and a letter of one of the window's captions, now and then one that is nobody's.
    void AccessKey(QWidget* top, const Controls& c);
    // Garbage typed key by key, mostly into a text field clicked first.
    void TypeGarbage(QWidget* top, const Controls& c);

private:
    Random& random_;
    WindowInput& input_;
    Journal& journal_;
};
