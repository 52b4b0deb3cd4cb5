// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The report pane's lines: the sink the report is written into, which the pane's input limits do
// not stop (the largest report the register can give is about half of the pane's MaxLength, in
// short lines).

#include "process_report.h"

#include <string>

class TRichEdit;

// The pane's lines. Between BeginUpdate and EndUpdate the added lines are gathered and the pane is
// filled once at the end, instead of re-laying out the document line by line; a Clear there
// empties the pane at the end too, in the same step. AbandonUpdate closes the bracket without
// filling the pane (what was gathered is dropped; a Clear still empties it). A line added outside
// the bracket is a bracket of its own: the pane is only ever filled by EndUpdate.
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
