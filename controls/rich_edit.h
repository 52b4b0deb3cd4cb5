#pragma once
// The report pane: plain text the user may edit, no word wrap, scroll bars only when the text
// overflows, Enter inserts no line break and Tab moves the focus on. Its Lines take the report.

#include "process_report.h"

#include <QPlainTextEdit>

#include <functional>
#include <string>

class TRichEdit;

// The pane's lines. Between BeginUpdate and EndUpdate the added lines are gathered and the pane is
// filled once at the end, instead of re-laying out the document line by line.
class TRichEditLines : public ReportLineSink {
public:
    explicit TRichEditLines(TRichEdit& edit) : edit_(edit) {}

    void Clear();
    void BeginUpdate();
    void EndUpdate();
    void Add(const std::string& text) override;

    bool Updating() const { return depth_ > 0; }

    // Tests: runs before every Add, so a test can make an Add fail the way a real failure would.
    void SetAddHookForTesting(std::function<void(const std::string&)> hook) { addHook_ = std::move(hook); }

private:
    void append(const std::string& lines);

    TRichEdit& edit_;
    int depth_ = 0;
    std::string pending_;
    std::function<void(const std::string&)> addHook_;
};

class TRichEdit : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool buttonFaceBackground READ buttonFaceBackground WRITE setButtonFaceBackground)
public:
    explicit TRichEdit(QWidget* parent = nullptr);

    TRichEditLines& Lines() { return lines_; }

    bool buttonFaceBackground() const { return buttonFace_; }
    void setButtonFaceBackground(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TRichEditLines lines_{*this};
    bool buttonFace_ = false;
};

// Keeps a pane's update bracket open for a scope: it closes on every way out, errors included.
class LinesUpdateScope {
public:
    explicit LinesUpdateScope(TRichEditLines& lines) : lines_(lines) { lines_.BeginUpdate(); }
    ~LinesUpdateScope() { lines_.EndUpdate(); }
    LinesUpdateScope(const LinesUpdateScope&) = delete;
    LinesUpdateScope& operator=(const LinesUpdateScope&) = delete;

private:
    TRichEditLines& lines_;
};
