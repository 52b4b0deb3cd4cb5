// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "rich_edit_lines.h"

#include "rich_edit.h"
#include "text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
    if (depth_ == 0) {
        // A line on its own goes in by the bracket's one way, as a report of one line would.
        LinesUpdateScope line(*this);
        Add(text);
        line.Close();
        return;
    }
    pending_ += text;
    pending_ += '\n';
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
