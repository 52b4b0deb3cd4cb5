// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "rich_edit.h"

#include "async_paste.h"
#include "beep.h"
#include "keys.h"
#include "outside_text.h"
#include "text_limits.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Lines at least this long keep their shaped glyphs between layouts (see keepLongLinesShaped).
constexpr int kLongLine = 4096;

constexpr TextLimits kLimits(TRichEdit::MaxLength, TRichEdit::MaxLineLength);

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

std::optional<QString> TRichEdit::admitFromOutside(const QString& outside, qsizetype alsoRemoved) const
{
    const QTextCursor cursor = textCursor();
    std::optional<QString> taken = TextFromOutside(outside, OutsideLineBreaks::Keep, kLimits.Room(cursor, alsoRemoved));
    if (taken && kLimits.Fits(cursor, *taken, alsoRemoved))
        return taken;
    Beep();
    return std::nullopt;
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
    AsyncPaste::DropPending();  // a paste that goes in at once replaces one still pending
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
    const QTextCursor cursor = textCursor();
    if (!isReadOnly() && ((types && !kLimits.Fits(cursor, typed)) || !kLimits.JoinFits(cursor, *event))) {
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
