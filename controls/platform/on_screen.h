// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Keeps our windows on the screen when the screen changes under them: a monitor unplugged, the
// resolution lowered, a panel taking room. Our windows have a fixed size, and one whose title bar
// went off the screen could not be dragged back.

#include <QPoint>
#include <QRect>

class QGuiApplication;

namespace OnScreen {

// Where a window frame goes so that it lies within `available`: where it is, when it does
// already; otherwise moved by the least amount, and, where it is larger than the area, with its
// top-left corner (its title bar and system menu) on it, as on first show.
QPoint KeptInside(const QRect& frame, const QRect& available);

// Watches every screen's area (and screens coming and going); after a change, each of our
// windows that no longer lies within the available area of its screen is moved back onto it.
// Not on Wayland, where the compositor places the windows.
void Install(QGuiApplication& application);

}  // namespace OnScreen
