// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// How much text a plain-text document may be brought to: at most `maxLength` characters and
// `maxLineLength` in a line, counted as the document stores them (LF its only line break, each
// counting as one character; U+2028 a character of its line). Each question is asked of an edit
// at a cursor: replacing its selection, and `alsoRemoved` more characters (an input method's
// replacement), with new text.

#include <QString>

class QKeyEvent;
class QTextCursor;

class TextLimits {
public:
    constexpr TextLimits(qsizetype maxLength, qsizetype maxLineLength)
        : maxLength_(maxLength), maxLineLength_(maxLineLength)
    {
    }

    // How many characters may replace the selection within maxLength.
    qsizetype Room(const QTextCursor& cursor, qsizetype alsoRemoved = 0) const;
    // Whether replacing the selection with `inserted`, as the document stores it, keeps the
    // document within maxLength and every line it touches within maxLineLength.
    bool Fits(const QTextCursor& cursor, const QString& inserted, qsizetype alsoRemoved = 0) const;
    // Whether the key, where it deletes the line break between two lines or a selection, leaves
    // the joined line within maxLineLength, as typing it would have to.
    bool JoinFits(const QTextCursor& cursor, const QKeyEvent& event) const;

private:
    qsizetype maxLength_;
    qsizetype maxLineLength_;
};
