// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The mouse's share of the actions: a click on one of the window's controls, by weights per kind
// of control; on a list, a row, empty space, a Ctrl+click or a double click.

#include "journal.h"
#include "random.h"
#include "window_controls.h"
#include "window_input.h"

class QListWidget;
class QWidget;

class ClickActions {
public:
    ClickActions(Random& random, WindowInput& input, Journal& journal) : random_(random), input_(input), journal_(journal) {}

    // Every second stretch of 10,000 events the register grows: Add and Select come more often,
    // and a click in the Add dialog's list mostly picks a country that is not a client yet.
    bool Growing() const;

    void ClickControl(QWidget* top, const Controls& c);

private:
    void ClickList(QListWidget* list);

    Random& random_;
    WindowInput& input_;
    Journal& journal_;
};
