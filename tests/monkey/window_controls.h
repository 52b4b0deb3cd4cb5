// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What there is to act on: the window input goes to, its visible controls by kind, a point inside
// one, and whether a click is still on its way.

#include <QPoint>

#include <vector>

class QAbstractButton;
class QAbstractSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QWidget;
class Random;
class WindowInput;

struct Controls {
    std::vector<QAbstractButton*> buttons;
    std::vector<QListWidget*> lists;
    std::vector<QAbstractSpinBox*> spins;
    std::vector<QPlainTextEdit*> panes;
    std::vector<QLabel*> labels;
    std::vector<QWidget*> others;
};

// The visible controls of `window`; `others` are the group boxes and panels.
Controls FindControls(QWidget* window);

// A random point inside `w`.
QPoint Inside(Random& random, const QWidget* w);

// The window input goes to: a popup when one is up, else a modal window, else the main window.
QWidget* TopWindow();

// Whether a button of any window, hidden ones too, is down: an access key clicks its button
// 100 ms later, and a box that has just been answered may still have a click coming.
bool AnyButtonDown();

// Clicks into an enabled spin edit or a report pane of `c`, picked at random, and returns it;
// nothing when `c` has none.
QWidget* FocusSomeTextField(Random& random, WindowInput& input, const Controls& c);
