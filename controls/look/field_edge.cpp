// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "field_edge.h"

#include "contrast.h"
#include "focus_ring.h"

#include <QPainter>
#include <QPalette>

QColor FieldEdgeColour(const QPalette& palette, const QColor& outside, bool focused)
{
    if (focused)
        return FocusRingColour(palette, outside);
    return ReadableOn(palette.color(QPalette::Dark), outside, kNonTextContrast);
}

void DrawFieldEdge(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // The pen's middle half a pixel in: the line covers the outermost pixels exactly.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
}
