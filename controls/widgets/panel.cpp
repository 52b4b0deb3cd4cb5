// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "panel.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void TPanel::paintEvent(QPaintEvent* event)
{
    const QRect outer = rect();
    // Qt has filled the background; only the two-pixel bevel is ours to draw. Most repaints lie
    // inside it (a control on the panel repainting), and drawing the bevel costs more than they do.
    if (!event->region().intersects(QRegion(outer) - QRegion(BevelInterior())))
        return;
    QPainter painter(this);
    // Outer edge lowered (dark top-left), inner edge raised (light top-left), one pixel each.
    qDrawShadeRect(&painter, outer, palette(), /*sunken=*/true, 1, 0);
    qDrawShadeRect(&painter, outer.adjusted(1, 1, -1, -1), palette(), /*sunken=*/false, 1, 0);
}
