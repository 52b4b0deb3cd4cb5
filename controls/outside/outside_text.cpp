// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "outside_text.h"

#include <QMimeData>

#include <algorithm>

namespace {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool isNoncharacter(char32_t c)
{
    return (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
}

// The units of the line break starting at `i`, 0 when none does: CR LF, CR, LF and U+2029, each of
// which the pane stores as one line break (U+2028 is not one).
qsizetype lineBreakLength(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c == u'\r')
        return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    return c == u'\n' || c == QChar::ParagraphSeparator ? 1 : 0;
}

}  // namespace

std::optional<QString> TextFromOutside(QStringView text, OutsideLineBreaks lineBreaks, qsizetype limit)
{
    QString taken;
    taken.reserve(std::clamp<qsizetype>(text.size(), 0, std::max<qsizetype>(limit, 0) + 1));
    const auto take = [&](QChar c) {
        taken += c;
        return taken.size() <= limit;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (const qsizetype breakLength = lineBreakLength(text, i)) {
            i += breakLength - 1;
            if (lineBreaks == OutsideLineBreaks::Keep && !take(u'\n'))
                return std::nullopt;
            continue;
        }
        if (c == QChar::LineSeparator) {
            if (lineBreaks == OutsideLineBreaks::Keep && !take(c))
                return std::nullopt;
            continue;
        }
        if (c == u'\t') {
            if (!take(u' '))
                return std::nullopt;
            continue;
        }
        if (isControl(c.unicode()) || c == QChar::ReplacementCharacter)
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const QChar low = text[++i];
            if (isNoncharacter(QChar::surrogateToUcs4(c, low)))
                continue;
            if (!take(c) || !take(low))
                return std::nullopt;
            continue;
        }
        if (c.isSurrogate() || isNoncharacter(c.unicode()))
            continue;
        if (!take(c))
            return std::nullopt;
    }
    return taken;
}

bool OffersText(const QMimeData* source)
{
    return source && (source->hasText() || source->hasFormat(QStringLiteral("text/plain;charset=utf-8")));
}

QString OfferedText(const QMimeData* source)
{
    if (!OffersText(source))
        return {};
    // One read of the owner: text() asks for the UTF-8 text and, when that is empty, again for the
    // plain text, which on Wayland reads the owner's offer a second time and waits for it again.
    const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
    if (source->hasFormat(utf8))
        return QString::fromUtf8(source->data(utf8));
    return source->text();
}
