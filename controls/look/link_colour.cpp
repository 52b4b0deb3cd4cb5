// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "link_colour.h"

#include <QStyle>

QColor InLinkColour(const QColor& designed, const QPalette& palette, const QStyle& style, QPalette::ColorGroup group)
{
    // A palette's own link colour is told from Qt's by its value, against the style's standard
    // palette, which is where Qt takes the roles nobody set. The resolve mask cannot tell: Qt
    // clears it on the palette it builds from the platform theme's, so a qt6ct scheme and Qt's
    // default both come with none set, while a palette a style made (Fusion's standard one, set
    // with QApplication::setPalette) has every role set, its link Qt's blue among them. A palette
    // whose link colour is the standard one set none or set the same: either way the form's blue.
    const QPalette standard = style.standardPalette();
    if (designed != standard.color(QPalette::Active, QPalette::Link))
        return designed;
    const QColor own = palette.color(group, QPalette::Link);
    return own == standard.color(group, QPalette::Link) ? designed : own;
}
