// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "window_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>  // qt_handleMouseEvent, qt_handleKeyEvent: the window system's entry points
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

void WindowInput::MouseAt(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods, bool doubleClick)
{
    QWidget* window = widget->window();
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    const QPoint local = widget->mapTo(window, pos);
    const QPointF global = window->mapToGlobal(QPointF(local));
    timestamp_ += 1;
    qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, mods, timestamp_);
    const int clicks = doubleClick ? 2 : 1;
    for (int i = 0; i < clicks; ++i) {
        QPointer<QWindow> guard(handle);
        timestamp_ += 1;
        qt_handleMouseEvent(handle, local, global, button, button, QEvent::MouseButtonPress, mods, timestamp_);
        if (!guard)
            return;
        timestamp_ += 1;
        qt_handleMouseEvent(handle, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease, mods,
                            timestamp_);
        inputEvents_ += 2;
        if (!guard)
            return;
    }
    timestamp_ += 1000;  // the next click is not a double click
}

void WindowInput::Click(QWidget* widget, QPoint pos, Qt::KeyboardModifiers mods)
{
    MouseAt(widget, pos, Qt::LeftButton, mods, false);
}

void WindowInput::Key(QWidget* window, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    QPointer<QWindow> handle = window->window()->windowHandle();
    if (!handle)
        return;
    // A list searches its rows for what is typed within the keyboard input interval, by the
    // clock. main() sets that interval to 0; keys to a list are kept 2 ms apart, so each one
    // starts a search of its own whatever the machine's speed.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window->window()
                                                       && qobject_cast<QAbstractItemView*>(focus) && !text.isEmpty()) {
        while (listKeyClock_.isValid() && listKeyClock_.elapsed() < 2) {
        }
        listKeyClock_.start();
    }
    qt_handleKeyEvent(handle, QEvent::KeyPress, key, mods, text);
    if (handle)
        qt_handleKeyEvent(handle, QEvent::KeyRelease, key, mods, text);
    inputEvents_ += 2;
}

void WindowInput::KeyStraightTo(QWidget* window, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    QPointer<QWindow> handle = window->windowHandle();
    if (handle) {
        qt_handleKeyEvent(handle, QEvent::KeyPress, key, mods, text);
        if (handle)
            qt_handleKeyEvent(handle, QEvent::KeyRelease, key, mods, text);
    }
    inputEvents_ += 2;
}

void WindowInput::Wheel(QWidget* target, QPoint pos, int delta, Qt::KeyboardModifiers mods)
{
    QWidget* window = target->window();
    QWidget* receiver = target->childAt(pos);
    if (!receiver)
        receiver = target;
    const QPoint local = receiver->mapFrom(target, pos);
    QWheelEvent event(QPointF(local), window->mapToGlobal(QPointF(target->mapTo(window, pos))), QPoint(),
                      QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(receiver, &event);
    ++inputEvents_;
}

void WindowInput::TypeText(QWidget* window, const QString& typed)
{
    // A list takes each typed key as a search of its own (see Key), 2 ms apart: a few are
    // as good as many there.
    QString text = typed;
    if (qobject_cast<QAbstractItemView*>(QApplication::focusWidget()))
        text.truncate(3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString ch(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ch += text[++i];
        const char16_t u = ch[0].unicode();
        int key = Qt::Key_unknown;
        if (u >= 'a' && u <= 'z')
            key = Qt::Key_A + (u - 'a');
        else if (u >= 'A' && u <= 'Z')
            key = Qt::Key_A + (u - 'A');
        else if (u >= 0x20 && u < 0x7f)
            key = u;  // Qt's key codes are the ASCII codes here
        else if (u >= 0xa0 && u <= 0xff)
            key = u;  // and the Latin-1 ones
        Key(window, key, Qt::NoModifier, ch);
        if (!window->isVisible())
            return;  // the typing ended the window (cannot for text, but stay safe)
    }
}
