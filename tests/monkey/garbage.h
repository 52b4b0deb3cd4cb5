// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What a user might type or paste: numbers at and past the 32-bit limits, hexadecimal, signs,
// separators, letters, Latin-1, other scripts, combining marks, surrogate pairs; a paste also
// line breaks, tabs, NUL and other control characters, and now and then a long repetition.

#include <QString>

class Random;

QString Garbage(Random& random, bool forPaste);
