// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "bit_btn.h"

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    // Outside a QDialog nothing makes a button the default; autoDefault only lets a focused
    // button take Enter, which is what these buttons do.
    setAutoDefault(true);
    setDefault(false);
}
