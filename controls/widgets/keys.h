// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Keys whose meaning the data controls share.

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

// Return, or Enter on the keypad.
inline bool IsEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter belongs to no data control: it goes on to the window, where no button is the default.
// True when `event` was Enter and has been passed on.
inline bool PassEnterOn(QKeyEvent* event)
{
    if (!IsEnterKey(event))
        return false;
    event->ignore();
    return true;
}

// Where a paste key takes its text from: Ctrl+Shift+Insert is X's paste of the primary selection,
// where there is one.
inline QClipboard::Mode PasteKeySource(const QKeyEvent* event)
{
    const bool selection = event->key() == Qt::Key_Insert
                           && (event->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier);
    return selection && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                           : QClipboard::Clipboard;
}
