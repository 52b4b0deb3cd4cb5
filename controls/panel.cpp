// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "panel.h"

#include <QPainter>
#include <qdrawutil.h>

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    // Outer edge lowered (dark top-left), inner edge raised (light top-left), one pixel each.
    qDrawShadeRect(&painter, outer, palette(), /*sunken=*/true, 1, 0);
    qDrawShadeRect(&painter, outer.adjusted(1, 1, -1, -1), palette(), /*sunken=*/false, 1, 0);
}
