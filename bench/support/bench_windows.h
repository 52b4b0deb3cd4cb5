// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Showing a window before a measurement: it counts only once the platform has exposed it and made
// it active, as a user's window is when they act on it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace bench {

// False when the window is not exposed and active within five seconds.
inline bool ShowAndActivate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (window->windowHandle() && window->windowHandle()->isExposed() && window->isActiveWindow())
            return true;
    }
    return false;
}

}  // namespace bench
