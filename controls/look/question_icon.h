// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The confirmation box's question icon, drawn rather than taken from the style, so that it is the
// same picture on every desktop and sharp at every scale.

#include <QPixmap>

// The confirmation box's question icon, `size` units square, drawn for `devicePixelRatio` device
// pixels per unit, so it is as sharp at every scale as the text beside it.
QPixmap QuestionIcon(int size, qreal devicePixelRatio);

// The same, drawn once per size and pixel ratio and then taken from the pixmap cache.
QPixmap CachedQuestionIcon(int size, qreal devicePixelRatio);
