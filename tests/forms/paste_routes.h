// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The ways a user asks for a paste, as a test asks for one: the paste keys, the middle click and
// the context menu's Paste.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

enum class Path { CtrlV, ShiftInsert, ContextMenu, MiddleClick };

inline QByteArray selectionOf(Path path)
{
    return path == Path::MiddleClick ? "primary" : "clipboard";
}

// Runs `action` on the next popup menu that opens, from inside its loop.
inline void WhenMenu(std::function<void(QMenu*)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            action(menu);
            menu->close();
        }
    });
    timer->start();
}

inline void triggerPaste(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->text().remove(u'&').startsWith(QLatin1String("Paste")) && action->isEnabled()) {
            action->trigger();
            return;
        }
    }
}

// Asks for a paste into `field` (the pane's viewport or the spin edit's line edit) by `path`.
inline void askPaste(QWidget* keys, QWidget* field, Path path, QPoint at)
{
    switch (path) {
    case Path::CtrlV: QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier); break;
    case Path::ShiftInsert: QTest::keyClick(keys, Qt::Key_Insert, Qt::ShiftModifier); break;
    case Path::MiddleClick: QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, at); break;
    case Path::ContextMenu: {
        WhenMenu(triggerPaste);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        break;
    }
    }
}


Q_DECLARE_METATYPE(Path)
