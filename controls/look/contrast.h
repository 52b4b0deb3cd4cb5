// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Colour contrast as WCAG 2 measures it, and a text colour that stays readable on a background.

#include <QColor>

#include <initializer_list>

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast that body text needs (WCAG AA).
inline constexpr double kReadableContrast = 4.5;

// The contrast that a control's boundary and a focus cue need against what adjoins them.
inline constexpr double kNonTextContrast = 3.0;

// `wanted` when it reaches `minimum` against `background`; otherwise the colour of the same hue
// and saturation, lightened on a dark background or darkened on a light one, that is closest to
// `wanted` and reaches it. If no lightness of that hue does, white or black, whichever reads better.
QColor ReadableOn(const QColor& wanted, const QColor& background, double minimum = kReadableContrast);

// A colour of `wanted`'s hue and saturation that stands out by `minimum` from every one of
// `others`: the lightness nearest `wanted`'s that does, or else the one that comes closest.
QColor DistinctFromAll(const QColor& wanted, std::initializer_list<QColor> others, double minimum);
