// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The spin edit's context menu: Qt's items for a spin box (undo, redo, cut, copy, paste, delete,
// select all, step up, step down), built here so that its Paste is the spin edit's own. Qt's menu
// asks the clipboard for its text to enable Paste, which on X waits for another program that owns
// it; this one enables Paste by the types the clipboard offers, or at once when another X program
// owns it (read without waiting once Paste is chosen), and only Paste reads.

#include <QPoint>

#include <functional>

class QAbstractSpinBox;
class QLineEdit;

// Shows the menu for `box` and its `line` at `globalPos` until it closes; its Paste calls `paste`.
void ExecSpinEditMenu(QAbstractSpinBox* box, QLineEdit* line, QPoint globalPos, const std::function<void()>& paste);
