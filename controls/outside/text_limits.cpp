// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "text_limits.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The lengths of the first and the last line of `text`, and of the longest line between them. The
// text is as the document stores it: LF its only line break (U+2028 is a character of its line).
struct LineLengths {
    qsizetype first = 0;
    qsizetype last = 0;
    qsizetype longestInside = 0;
    bool oneLine = true;
};

LineLengths lineLengths(const QString& text)
{
    LineLengths lengths;
    qsizetype start = 0;
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', start)) {
        const qsizetype length = i - start;
        if (lengths.oneLine) {
            lengths.first = length;
            lengths.oneLine = false;
        } else {
            lengths.longestInside = std::max(lengths.longestInside, length);
        }
        start = i + 1;
    }
    lengths.last = text.size() - start;
    if (lengths.oneLine)
        lengths.first = lengths.last;
    return lengths;
}

}  // namespace

qsizetype TextLimits::Room(const QTextCursor& cursor, qsizetype alsoRemoved) const
{
    // characterCount() includes the document's closing paragraph separator.
    const qsizetype now = cursor.document()->characterCount() - 1;
    return maxLength_ - (now - (cursor.selectionEnd() - cursor.selectionStart()) - alsoRemoved);
}

bool TextLimits::Fits(const QTextCursor& cursor, const QString& inserted, qsizetype alsoRemoved) const
{
    if (inserted.size() > Room(cursor, alsoRemoved))
        return false;
    // The text before the selection on its line, and after it on its line, join the inserted
    // text's first and last lines.
    const QTextDocument* document = cursor.document();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    const QTextBlock firstBlock = document->findBlock(from);
    const QTextBlock lastBlock = document->findBlock(to);
    const qsizetype before = from - firstBlock.position();
    const qsizetype after = lastBlock.position() + lastBlock.length() - 1 - to;
    const LineLengths lines = lineLengths(inserted);
    if (lines.oneLine)
        return before + lines.first + after <= maxLineLength_;
    return before + lines.first <= maxLineLength_ && lines.longestInside <= maxLineLength_
        && lines.last + after <= maxLineLength_;
}

// Deleting the line break between two lines joins them: refused when the joined line would be
// longer than maxLineLength.
bool TextLimits::JoinFits(const QTextCursor& cursor, const QKeyEvent& event) const
{
    if (cursor.hasSelection()) {
        const bool removes = event.matches(QKeySequence::Cut) || event.key() == Qt::Key_Backspace
                             || event.key() == Qt::Key_Delete;
        return !removes || Fits(cursor, QString());
    }
    const QTextBlock block = cursor.block();
    if (event.key() == Qt::Key_Backspace && cursor.atBlockStart() && block.previous().isValid())
        return block.previous().length() - 1 + block.length() - 1 <= maxLineLength_;
    if (event.key() == Qt::Key_Delete && cursor.atBlockEnd() && block.next().isValid())
        return block.length() - 1 + block.next().length() - 1 <= maxLineLength_;
    return true;
}
