#pragma once
// The windows and their data controls (lists, the report pane, spin edits) share one colour, the
// button face, rather than the window colour and the usual white base: palettes that give those
// roles different colours (dark ones mostly do) would otherwise show two. This keeps that true
// when the desktop theme or palette changes.

class QWidget;

// Paints `widget`'s Base role with the Button colour, now and after every palette or style change.
void UseButtonFaceBackground(QWidget* widget);

// Paints a window's Window role, which its panels, group boxes and labels inherit, with the
// Button colour, now and after every palette or style change.
void UseButtonFaceWindow(QWidget* window);
