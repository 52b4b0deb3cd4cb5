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
// with a beep. The report itself comes in through Lines, which the limits do not
// stop (the largest report the register can give is about half of MaxLength, in short lines).

#include "process_report.h"

#include <QPlainTextEdit>

#include <optional>
#include <string>

class TRichEdit;

// The pane's lines. Between BeginUpdate and EndUpdate the added lines are gathered and the pane is
// filled once at the end, instead of re-laying out the document line by line; a Clear there
// empties the pane at the end too, in the same step. AbandonUpdate closes the bracket without
// filling the pane (what was gathered is dropped; a Clear still empties it).
class TRichEditLines : public ReportLineSink {
public:
    explicit TRichEditLines(TRichEdit& edit) : edit_(edit) {}

    void Clear();
    void BeginUpdate();
    void EndUpdate();
    void AbandonUpdate() noexcept;
    void Add(const std::string& text) override;

private:
    void append(const std::string& lines);

    TRichEdit& edit_;
    int depth_ = 0;
    bool replace_ = false;  // Cleared inside the bracket
    std::string pending_;
};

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
    // How many characters may replace the selection (and `alsoRemoved` more characters) within
    // MaxLength.
    qsizetype room(qsizetype alsoRemoved = 0) const;
    // Whether replacing the selection with `inserted`, as the pane stores it (LF its one line
    // break), and `alsoRemoved` more characters keeps the pane within MaxLength and every line it
    // touches within MaxLineLength.
    bool fits(const QString& inserted, qsizetype alsoRemoved = 0) const;
    // What the pane takes of text from outside in place of the selection (outside_text.h), as it
    // will store it; nothing, with a beep, when that does not fit.
    std::optional<QString> admitFromOutside(const QString& outside, qsizetype alsoRemoved = 0) const;
    bool joinFits(const QKeyEvent* event) const;
    void keepLongLinesShaped(int position, int added);

    TRichEditLines lines_{*this};
};

// Keeps a pane's update bracket open for a scope. Close() fills the pane, on the normal path; a
// way out without it (an error) only gives the pane its repainting back: a destructor builds no
// text, since a failure there could not reach the error box.
class LinesUpdateScope {
public:
    explicit LinesUpdateScope(TRichEditLines& lines) : lines_(lines) { lines_.BeginUpdate(); }
    ~LinesUpdateScope()
    {
        if (open_)
            lines_.AbandonUpdate();
    }
    LinesUpdateScope(const LinesUpdateScope&) = delete;
    LinesUpdateScope& operator=(const LinesUpdateScope&) = delete;

    void Close()
    {
        if (!open_)
            return;
        lines_.EndUpdate();  // when this fails, the bracket is still open for the destructor
        open_ = false;
    }

private:
    TRichEditLines& lines_;
    bool open_ = true;
};
