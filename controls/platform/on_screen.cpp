// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "on_screen.h"

#include "on_wayland.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

bool ownsPlacement(const QWidget& widget)
{
    switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        return true;
    default:
        return false;  // popups, tool tips and the like go with what opened them
    }
}

// The screen the frame lies on most; the primary one when it lies on none any more.
QScreen* screenOf(const QRect& frame)
{
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

void keepWindowsOnScreen()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A window hidden after it was shown keeps its place and would come back off the screen.
        if (!ownsPlacement(*widget) || !widget->windowHandle() || widget->isMinimized())
            continue;
        const QRect frame = widget->frameGeometry();
        const QScreen* screen = screenOf(frame);
        if (!screen)
            continue;
        const QPoint kept = OnScreen::KeptInside(frame, screen->availableGeometry());
        if (kept != frame.topLeft())
            widget->move(kept);  // a top-level window's position is that of its frame
    }
}

// One pass after a burst of changes (a resolution change moves, resizes and changes the work
// area one after the other): queued, so it runs with the screens as they are by then.
void scheduleKeeping(QObject* context)
{
    static bool pending = false;
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(0, context, [] {
        pending = false;
        keepWindowsOnScreen();
    });
}

void watch(QScreen* screen, QGuiApplication& application)
{
    QObject::connect(screen, &QScreen::geometryChanged, &application,
                     [&application] { scheduleKeeping(&application); });
    QObject::connect(screen, &QScreen::availableGeometryChanged, &application,
                     [&application] { scheduleKeeping(&application); });
}

}  // namespace

namespace OnScreen {

QPoint KeptInside(const QRect& frame, const QRect& available)
{
    // Far edges in first, then the near ones, so that where both cannot hold the top-left wins.
    int x = frame.x();
    int y = frame.y();
    x -= std::max(0, x + frame.width() - (available.x() + available.width()));
    y -= std::max(0, y + frame.height() - (available.y() + available.height()));
    return QPoint(std::max(x, available.x()), std::max(y, available.y()));
}

void Install(QGuiApplication& application)
{
    if (OnWaylandPlatform())
        return;
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen, application);
    QObject::connect(&application, &QGuiApplication::screenAdded, &application,
                     [&application](QScreen* screen) { watch(screen, application); });
    QObject::connect(&application, &QGuiApplication::screenRemoved, &application,
                     [&application] { scheduleKeeping(&application); });
}

}  // namespace OnScreen
