// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "rich_edit.h"

#include "async_paste.h"
#include "beep.h"
#include "keys.h"
#include "outside_text.h"
#include "text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

void TRichEditLines::Clear()
{
    pending_.clear();
    if (depth_ > 0) {
        replace_ = true;  // the pane is emptied and filled in one step at the end
        return;
    }
    edit_.clear();
}

void TRichEditLines::BeginUpdate()
{
    if (depth_++ == 0)
        edit_.setUpdatesEnabled(false);
}

void TRichEditLines::EndUpdate()
{
    if (depth_ == 0)
        return;
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // Should the pane fail to take the text, the bracket stays open (AbandonUpdate closes it).
    if (replace_) {
        edit_.setPlainText(ToQString(pending_));
        replace_ = false;
    } else if (!pending_.empty()) {
        append(pending_);
    }
    pending_.clear();
    depth_ = 0;
    edit_.setUpdatesEnabled(true);
}

void TRichEditLines::AbandonUpdate() noexcept
{
    if (depth_ == 0 || --depth_ > 0)
        return;
    pending_.clear();
    if (replace_) {
        replace_ = false;
        edit_.clear();  // as a Clear outside the bracket would have left it
    }
    edit_.setUpdatesEnabled(true);
}

void TRichEditLines::Add(const std::string& text)
{
    if (depth_ > 0) {
        pending_ += text;
        pending_ += '\n';
        return;
    }
    append(text + '\n');
}

// Every line ends with a line break, so the next line starts on a fresh one.
void TRichEditLines::append(const std::string& lines)
{
    QTextDocument* document = edit_.document();
    if (document->isEmpty()) {
        edit_.setPlainText(ToQString(lines));
        return;
    }
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!document->lastBlock().text().isEmpty())
        cursor.insertBlock();  // the user's text did not end its last line
    cursor.insertText(ToQString(lines));
}

namespace {

// Lines at least this long keep their shaped glyphs between layouts (see keepLongLinesShaped).
constexpr int kLongLine = 4096;

}  // namespace

TRichEdit::TRichEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUndoRedoEnabled(true);
    // Drops from other programs on X are read without waiting for them, like pastes.
    AsyncPaste::RouteDrops(this, [this](const QMimeData* text) { insertFromMimeData(text); });
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepLongLinesShaped(position, added); });
}

// A text layout drops its glyphs once laid out, so every caret blink and repaint shapes a line
// again from its start, which on a long line costs more than drawing it. Long lines keep their
// glyphs instead (memory in proportion to the text, which MaxLength bounds).
void TRichEdit::keepLongLinesShaped(int position, int added)
{
    QTextDocument* doc = document();
    const QTextBlock last = doc->findBlock(position + added);
    for (QTextBlock block = doc->findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() >= kLongLine)
            block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
}

namespace {

// The lengths of the first and the last line of `text`, and of the longest line between them. The
// text is as the pane stores it: LF its only line break (U+2028 is a character of its line).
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

qsizetype TRichEdit::room(qsizetype alsoRemoved) const
{
    const QTextCursor cursor = textCursor();
    // characterCount() includes the document's closing paragraph separator.
    const qsizetype now = document()->characterCount() - 1;
    return MaxLength - (now - (cursor.selectionEnd() - cursor.selectionStart()) - alsoRemoved);
}

bool TRichEdit::fits(const QString& inserted, qsizetype alsoRemoved) const
{
    if (inserted.size() > room(alsoRemoved))
        return false;
    // The text before the selection on its line, and after it on its line, join the inserted
    // text's first and last lines.
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    const QTextBlock firstBlock = document()->findBlock(from);
    const QTextBlock lastBlock = document()->findBlock(to);
    const qsizetype before = from - firstBlock.position();
    const qsizetype after = lastBlock.position() + lastBlock.length() - 1 - to;
    const LineLengths lines = lineLengths(inserted);
    if (lines.oneLine)
        return before + lines.first + after <= MaxLineLength;
    return before + lines.first <= MaxLineLength && lines.longestInside <= MaxLineLength
        && lines.last + after <= MaxLineLength;
}

std::optional<QString> TRichEdit::admitFromOutside(const QString& outside, qsizetype alsoRemoved) const
{
    std::optional<QString> taken = TextFromOutside(outside, OutsideLineBreaks::Keep, room(alsoRemoved));
    if (taken && fits(*taken, alsoRemoved))
        return taken;
    Beep();
    return std::nullopt;
}

// Deleting the line break between two lines joins them: refused when the joined line would be
// longer than MaxLineLength, as typing it would be.
bool TRichEdit::joinFits(const QKeyEvent* event) const
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        const bool removes = event->matches(QKeySequence::Cut) || event->key() == Qt::Key_Backspace
                             || event->key() == Qt::Key_Delete;
        return !removes || fits(QString());
    }
    const QTextBlock block = cursor.block();
    if (event->key() == Qt::Key_Backspace && cursor.atBlockStart() && block.previous().isValid())
        return block.previous().length() - 1 + block.length() - 1 <= MaxLineLength;
    if (event->key() == Qt::Key_Delete && cursor.atBlockEnd() && block.next().isValid())
        return block.length() - 1 + block.next().length() - 1 <= MaxLineLength;
    return true;
}

bool TRichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    if (AsyncPaste::RoutedModeOf(source))
        return !isReadOnly();  // another program's data: asking what it holds would wait for it
    return !isReadOnly() && OffersText(source);
}

void TRichEdit::insertFromMimeData(const QMimeData* source)
{
    // Another program's clipboard or selection on X is read without waiting; its text comes
    // back here, at the caret of the request.
    if (AsyncPaste::PasteLater(this, source, [this](const QMimeData* text) { insertFromMimeData(text); }))
        return;
    // Plain text only, whatever else the source offers. Qt's own version looks at the first
    // format without asking whether there is one, and crashes on a clipboard with no owner.
    if (!canInsertFromMimeData(source))
        return;
    const std::optional<QString> text = admitFromOutside(OfferedText(source));
    if (!text || text->isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(*text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TRichEdit::keyPressEvent(QKeyEvent* event)
{
    // No line breaks from the keyboard.
    if (PassEnterOn(event))
        return;
    // Typed text stops at the limits like pasted text; keys that type nothing are never refused.
    const QString typed = event->text();
    const bool types = !typed.isEmpty() && typed.front().isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!isReadOnly() && ((types && !fits(typed)) || !joinFits(event))) {
        Beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TRichEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // An input method's commit string is text from outside, inserted like a paste: whole, or not
    // at all. The preedit string is only shown, never stored.
    const QString& commit = event->commitString();
    if (commit.isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const std::optional<QString> taken = admitFromOutside(commit, event->replacementLength());
    if (taken == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent instead(event->preeditString(), event->attributes());
    if (taken && !taken->isEmpty())
        instead.setCommitString(*taken, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&instead);
    event->accept();
}
