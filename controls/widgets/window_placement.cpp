// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "window_placement.h"

#include "application.h"

#include <QWindow>

#include <algorithm>

QPoint FirstShowFramePosition(const QRect& available, const QSize& frameSize)
{
    QRect frame(QPoint(), frameSize);
    frame.moveCenter(available.center());
    // A window larger than the screen cannot be centred on it: keep the corner with the title bar
    // and the system menu on screen, and let the far edges overflow.
    return QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
}

QMargins ExpectedFrameMargins(const QWidget& window)
{
    if (const TForm* main = Application ? Application->MainForm() : nullptr; main && main != &window && main->isVisible()) {
        if (const QWindow* handle = main->windowHandle())
            return handle->frameMargins();
    }
    if (const QWindow* handle = window.windowHandle())
        return handle->frameMargins();
    return {};
}
