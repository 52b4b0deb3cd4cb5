#include "rich_edit.h"

#include "button_face.h"
#include "text.h"

#include <QKeyEvent>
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

TRichEdit::TRichEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUndoRedoEnabled(true);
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
    QPlainTextEdit::keyPressEvent(event);
}
