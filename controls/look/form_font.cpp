// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "form_font.h"

#include <QFont>
#include <QString>
#include <QStringList>

void SubstituteFormFont()
{
    // The forms are laid out for "MS Sans Serif" 8 pt; where it is missing, use a font of the
    // same metrics class so every caption still fits its control.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}
