#include "rich_edit.h"

#include "beep.h"
#include "button_face.h"
#include "text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void TRichEditLines::Clear()
{
    pending_.clear();
    edit_.clear();
}

void TRichEditLines::BeginUpdate()
{
    if (depth_++ == 0)
        edit_.setUpdatesEnabled(false);
}

void TRichEditLines::EndUpdate()
{
    if (depth_ == 0 || --depth_ > 0)
        return;
    if (!pending_.empty()) {
        std::string lines;
        lines.swap(pending_);
        append(lines);
    }
    edit_.setUpdatesEnabled(true);
}

void TRichEditLines::Add(const std::string& text)
{
    if (addHook_)
        addHook_(text);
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
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepLongLinesShaped(position, added); });
}

// A text layout drops its glyphs once laid out, so every caret blink and repaint shapes a line
// again from its start: on a line of a megabyte that keeps a core busy while the program idles.
// Long lines keep their glyphs instead (memory in proportion to the text, which MaxLength bounds).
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

bool TRichEdit::fits(qsizetype inserted) const
{
    const QTextCursor cursor = textCursor();
    // characterCount() includes the document's closing paragraph separator.
    const qsizetype now = document()->characterCount() - 1;
    const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
    return inserted <= MaxLength - (now - selected);
}

bool TRichEdit::admit(qsizetype inserted) const
{
    if (fits(inserted))
        return true;
    Beep();
    return false;
}

bool TRichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && !isReadOnly() && source->hasText();
}

void TRichEdit::insertFromMimeData(const QMimeData* source)
{
    // Plain text only, whatever else the source offers. Qt's own version looks at the first
    // format without asking whether there is one, and crashes on a clipboard with no owner.
    if (!canInsertFromMimeData(source))
        return;
    const QString text = source->text();
    if (text.isEmpty() || !admit(text.size()))
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TRichEdit::setButtonFaceBackground(bool on)
{
    buttonFace_ = on;
    if (on)
        UseButtonFaceBackground(this);
}

void TRichEdit::keyPressEvent(QKeyEvent* event)
{
    // No line breaks from the keyboard: Enter goes on to the window, which has no default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    // Typed text stops at the limit like pasted text; keys that type nothing are never refused.
    const QString typed = event->text();
    if (!isReadOnly() && !typed.isEmpty() && typed.front().isPrint() && !fits(typed.size())
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        Beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TRichEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // An input method's commit string is inserted like a paste: whole, or not at all.
    const QString& commit = event->commitString();
    if (commit.isEmpty() || isReadOnly() || admit(commit.size() - event->replacementLength())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
    event->accept();
}
