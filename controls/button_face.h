#pragma once
// Data controls (lists, the report pane, spin edits) are drawn in the button-face colour rather than
// the usual white base; this keeps that true when the desktop theme or palette changes.

class QWidget;

// Paints `widget`'s Base role with the Button colour, now and after every palette or style change.
void UseButtonFaceBackground(QWidget* widget);
