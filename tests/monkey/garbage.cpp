// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "garbage.h"

#include "random.h"

#include <vector>

QString Garbage(Random& random, bool forPaste)
{
    static const std::vector<QString> pieces = {
        QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("42"), QStringLiteral("-"), QStringLiteral("+"),
        QStringLiteral("$"), QStringLiteral("0x"), QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("FF"),
        QStringLiteral("dead"), QStringLiteral(" "), QStringLiteral("."), QStringLiteral(","),
        QStringLiteral("2147483647"), QStringLiteral("-2147483648"), QStringLiteral("2147483648"),
        QStringLiteral("4294967295"), QStringLiteral("99999999999999999999"), QStringLiteral("$FFFFFFFF"),
        QStringLiteral("0x80000000"), QStringLiteral("1e9"), QStringLiteral("abc"), QStringLiteral("%s%n"),
        QStringLiteral("\u00e9\u00ff\u00a0"), QStringLiteral("\u20ac"), QStringLiteral("\u65e5\u672c"),
        QStringLiteral("\u202f"), QStringLiteral("\u200f"), QStringLiteral("e\u0301"), QStringLiteral("\ufffd"),
        QString::fromUtf8("\xf0\x9f\x98\x80"),  // outside the BMP: a surrogate pair
        QStringLiteral("South-Africa"), QStringLiteral("U.S.A"),
    };
    static const std::vector<QString> pasteOnly = {
        QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"), QString(QChar(0)),
        QStringLiteral("\u2028"), QString(QChar(0x7f)),
    };
    QString text;
    const int count = random.Chance(85) ? random.Int(0, 6) : random.Int(7, 60);
    for (int i = 0; i < count; ++i) {
        if (forPaste && random.Chance(15))
            text += random.Pick(pasteOnly);
        else if (random.Chance(25))
            text += QChar(static_cast<char16_t>(random.Int(0x20, 0xff)));
        else
            text += random.Pick(pieces);
    }
    if (forPaste && random.Chance(3))
        text = text.repeated(random.Int(2, 40));
    return text;
}
