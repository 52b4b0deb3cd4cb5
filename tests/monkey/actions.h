// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// One user action on the window on top, picked by fixed weights: a click on one of its controls
// (buttons, list rows, radio buttons, spin edit arrows, the report pane), a key, an access key,
// typed or pasted garbage, the clipboard changing hands, the wheel, a right click, closing the
// window through its title bar, or input to a window that a modal one blocks.

#include "click_actions.h"
#include "journal.h"
#include "key_actions.h"
#include "random.h"
#include "selection_actions.h"
#include "window_controls.h"
#include "window_input.h"

class QMenu;
class QWidget;

class Actions {
public:
    Actions(Random& random, WindowInput& input, Journal& journal, ClickActions& clicks, KeyActions& keys,
            SelectionActions& selections)
        : random_(random), input_(input), journal_(journal), clicks_(clicks), keys_(keys), selections_(selections)
    {
    }

    void Act(QWidget* top);

private:
    void WheelSomewhere(QWidget* top, const Controls& c);
    void RightClick(QWidget* top, const Controls& c);
    void ActOnMenu(QMenu* menu);
    void CloseThroughTitleBar(QWidget* top);
    // Input to the main window under a modal one must change nothing.
    void InputToBlockedWindow(QWidget* top);

    Random& random_;
    WindowInput& input_;
    Journal& journal_;
    ClickActions& clicks_;
    KeyActions& keys_;
    SelectionActions& selections_;
};
