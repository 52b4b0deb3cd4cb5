// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The report pane: plain text the user may edit, no word wrap, scroll bars only when the text
// overflows, Enter inserts no line break and Tab moves the focus on. Its Lines take the report.
//
// What comes in from outside (paste by key, menu or middle click, drag and drop, typing, input
// methods) is taken as plain text only (outside_text.h: no control characters, line breaks as
// the pane stores them), and only while the pane stays within MaxLength characters and
// MaxLineLength characters a line, counted as the pane stores them (CR LF is one line break,
// U+2028 a character of its line): anything that would carry it past a limit is refused whole,
// with a beep (text_limits.h). The report itself comes in through Lines (rich_edit_lines.h),
// which the limits do not stop.

#include "rich_edit_lines.h"

#include <QPlainTextEdit>

#include <optional>

class TRichEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // The most characters the user can bring the pane to (line breaks count as one each), and
    // the longest line. Qt draws every glyph of a visible line on each repaint, the caret's
    // blink included, so the longest line is what an idle pane costs.
    static constexpr int MaxLength = 1 << 18;
    static constexpr int MaxLineLength = 1 << 13;

    explicit TRichEdit(QWidget* parent = nullptr);

    TRichEditLines& Lines() { return lines_; }

    // Every paste and drop ends here (Qt's own version fails on data that has no formats); public,
    // so that a paste whose data arrives later is delivered here too.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // What the pane takes of text from outside in place of the selection (outside_text.h), as it
    // will store it; nothing, with a beep, when that does not fit.
    std::optional<QString> admitFromOutside(const QString& outside, qsizetype alsoRemoved = 0) const;
    void keepLongLinesShaped(int position, int added);

    TRichEditLines lines_{*this};
};
