// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "paste_spot.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// A line edit tells no positions of its changes, so each change is found from the text before and
// after it. It does tell who made one: the user's edits (typing, a paste, undo) come as
// textEdited just before textChanged; text set by the program comes as textChanged alone.
class LineEditPlace : public PasteSpot {
public:
    LineEditPlace(QLineEdit* line, std::function<void(const QString&)> insert)
        : line_(line), insert_(std::move(insert)), text_(line->text()),
          start_(line->hasSelectedText() ? line->selectionStart() : line->cursorPosition()),
          end_(start_ + (line->hasSelectedText() ? line->selectedText().size() : 0))
    {
        connect(line, &QLineEdit::textEdited, this, [this] { edited_ = true; });
        connect(line, &QLineEdit::textChanged, this, &LineEditPlace::follow);
    }

    QWidget* Receiver() const override { return line_; }

    bool Deliver(const QString& text) override
    {
        if (!line_ || !line_->isEnabled() || line_->isReadOnly())
            return false;
        disconnect(line_, nullptr, this, nullptr);
        if (end_ > start_)
            line_->setSelection(static_cast<int>(start_), static_cast<int>(end_ - start_));
        else
            line_->setCursorPosition(static_cast<int>(start_));
        insert_(text);
        return true;
    }

private:
    void follow(const QString& now)
    {
        if (!std::exchange(edited_, false)) {
            disconnect(line_, nullptr, this, nullptr);
            lose();
            return;
        }
        const qsizetype shorter = std::min(text_.size(), now.size());
        qsizetype prefix = 0;
        while (prefix < shorter && text_[prefix] == now[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix && text_[text_.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        const qsizetype oldEnd = text_.size() - suffix;
        const qsizetype newEnd = now.size() - suffix;
        // Before the change (or right at an insertion): stays; after it: shifts; inside what was
        // replaced: after what replaced it.
        const auto moved = [&](qsizetype at) {
            if (at <= prefix)
                return at;
            if (at >= oldEnd)
                return at + (newEnd - oldEnd);
            return newEnd;
        };
        start_ = moved(start_);
        end_ = std::max(start_, moved(end_));
        text_ = now;
    }

    QPointer<QLineEdit> line_;
    std::function<void(const QString&)> insert_;
    QString text_;
    qsizetype start_;
    qsizetype end_;
    bool edited_ = false;
};

// Cursors of the document's own move with every edit; text typed right at one goes after it. The
// two ends are kept apart: a cursor's anchor moves on such an insert. Qt replaces a document's
// whole text (setPlainText, clear) with its undo stack turned off, which no edit of the user's
// does: a change made so is the program's.
class TextEditPlace : public PasteSpot {
public:
    TextEditPlace(QPlainTextEdit* edit, int start, int end, std::function<void(const QString&)> insert)
        : edit_(edit), insert_(std::move(insert)), from_(tracking(edit, start)), to_(tracking(edit, end))
    {
        QTextDocument* document = edit->document();
        connect(document, &QTextDocument::contentsChange, this, [this, document] {
            if (document->isUndoRedoEnabled())
                return;
            disconnect(document, nullptr, this, nullptr);
            lose();
        });
    }

    QWidget* Receiver() const override { return edit_; }

    bool Deliver(const QString& text) override
    {
        if (!edit_ || !edit_->isEnabled() || edit_->isReadOnly())
            return false;
        disconnect(edit_->document(), nullptr, this, nullptr);
        // The caret goes back where the user has moved it since, unless it stayed at the paste.
        QTextCursor user = edit_->textCursor();
        const bool stayed = user.selectionStart() == from_.position() && user.selectionEnd() == to_.position();
        user.setKeepPositionOnInsert(true);
        QTextCursor at(edit_->document());
        at.setPosition(from_.position());
        at.setPosition(std::max(from_.position(), to_.position()), QTextCursor::KeepAnchor);
        edit_->setTextCursor(at);
        insert_(text);
        if (edit_ && !stayed)
            edit_->setTextCursor(user);
        return true;
    }

private:
    static QTextCursor tracking(QPlainTextEdit* edit, int position)
    {
        QTextCursor cursor(edit->document());
        cursor.setPosition(position);
        cursor.setKeepPositionOnInsert(true);
        return cursor;
    }

    QPointer<QPlainTextEdit> edit_;
    std::function<void(const QString&)> insert_;
    QTextCursor from_;
    QTextCursor to_;
};

}  // namespace

std::unique_ptr<PasteSpot> LineEditSpot(QLineEdit* line, std::function<void(const QString&)> insert)
{
    return std::make_unique<LineEditPlace>(line, std::move(insert));
}

std::unique_ptr<PasteSpot> TextEditSpot(QPlainTextEdit* edit, int start, int end,
                                        std::function<void(const QString&)> insert)
{
    return std::make_unique<TextEditPlace>(edit, start, end, std::move(insert));
}
