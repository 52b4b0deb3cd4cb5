// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The user's link colour: a text the form gives Qt's own link blue (the link, the notes) takes the
// palette's link colour instead, where the palette sets one of its own (a high-contrast scheme's
// cyan, a dark scheme's lighter blue); under Qt's own palettes it stays the form's blue.

#include <QColor>
#include <QPalette>

class QStyle;

// `designed` where it is not Qt's link colour or where `palette` sets no link colour of its own;
// otherwise the palette's link colour in `group`.
QColor InLinkColour(const QColor& designed, const QPalette& palette, const QStyle& style, QPalette::ColorGroup group);
