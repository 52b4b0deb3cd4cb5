// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Input as the window system gives it: the mouse and keys go through the entry points a platform
// plugin uses, so that modal blocking, shortcuts and click focus work as they do for a user.

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

class WindowInput {
public:
    void MouseAt(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods, bool doubleClick);
    void Click(QWidget* widget, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // A key pressed and released in `window`'s window, where the focus is.
    void Key(QWidget* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString());
    // The same, straight to `window` whatever is on top, as a window system would deliver it if
    // asked.
    void KeyStraightTo(QWidget* window, int key, Qt::KeyboardModifiers mods, const QString& text);
    void Wheel(QWidget* target, QPoint pos, int delta, Qt::KeyboardModifiers mods);
    // `typed` key by key, each as the key that types it.
    void TypeText(QWidget* window, const QString& typed);

    long Events() const { return inputEvents_; }

private:
    ulong timestamp_ = 1000;
    QElapsedTimer listKeyClock_;
    long inputEvents_ = 0;
};
