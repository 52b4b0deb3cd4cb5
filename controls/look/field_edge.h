// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The edge of a data field whose inside has the window's own colour (the spin edits), so that the
// edge alone shows where the field is. The styles draw it faintly: Fusion 2.0:1 on its light
// palette, 1.33:1 on qt6ct's "darker" scheme, and not at all on black (its line is the window
// colour darkened). Drawn over the style's line, it stands out at least 3:1 from the window round
// it, as WCAG asks of a control's boundary; with the focus, it takes the focus ring's colour.

#include <QColor>

class QPainter;
class QPalette;
class QRect;

// The palette's shade for sunken edges (Dark), made light or dark enough to stand out from
// `outside`; with the focus, the focus ring's colour.
QColor FieldEdgeColour(const QPalette& palette, const QColor& outside, bool focused);

// A one-pixel line along the inside of `rect`, with the corners rounded as Fusion rounds a field's.
void DrawFieldEdge(QPainter& painter, const QRect& rect, const QColor& colour);
