// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The windows and their data controls (lists, the report pane, spin edits) share one colour, the
// button face, rather than the window colour and the usual white base: palettes that give those
// roles different colours (dark ones mostly do) would otherwise show two. This keeps that true
// when the desktop theme or palette changes.
//
// Which data controls take it is said by their form description: a control with the dynamic
// property buttonFaceBackground set to true (<property name="buttonFaceBackground" stdset="0">
// in a .ui file) gets it from UseButtonFaceBackgrounds, which every window runs once it is built.

class QWidget;

inline constexpr char kButtonFaceBackgroundProperty[] = "buttonFaceBackground";

// Paints `widget`'s Base role with the Button colour, now and after every palette or style change;
// off, the Base role follows the parent and the application again.
void UseButtonFaceBackground(QWidget* widget, bool on = true);
bool UsesButtonFaceBackground(const QWidget* widget);

// Gives the button-face background to `root` and every widget inside it whose form description
// asks for it.
void UseButtonFaceBackgrounds(QWidget* root);

// Paints a window's Window role, which its panels, group boxes and labels inherit, with the
// Button colour, now and after every palette or style change.
void UseButtonFaceWindow(QWidget* window);
