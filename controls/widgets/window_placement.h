// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a top-level window goes when it is first shown, shared by the windows and the message
// boxes: centred on the screen's available area, moved as needed so that its title bar and
// top-left corner stay on the screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window frame of `frameSize` goes on first show: centred on `available`, then moved right
// and down as far as needed for its top-left corner, and so its title bar, to lie within it.
QPoint FirstShowFramePosition(const QRect& available, const QSize& frameSize);

// The frame a window manager draws around a window, as far as it is known before the window is
// shown: the main window's, once it has been shown, else the window's own (nothing on platforms
// that draw no frame).
QMargins ExpectedFrameMargins(const QWidget& window);
