// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a paste whose text arrives later goes, and whether that place still exists.
//
// A pending paste belongs to the text it was asked into. Edits the user makes meanwhile move the
// place along (text typed before it pushes it on); text replaced by the program itself (a report
// written into the pane, a client loaded into a spin edit) takes the place away, and the paste
// with it: it would otherwise land at a position of a text it was never asked for.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;

class PasteSpot : public QObject {
public:
    // `lost` runs once the place is gone (the text it was in replaced by the program).
    void OnLost(std::function<void()> lost) { lost_ = std::move(lost); }

    // The widget the text goes into; null once it has gone.
    virtual QWidget* Receiver() const = 0;
    // Puts `text` at the place; false when the control can no longer take it (gone, disabled,
    // read-only), so that the paste fails as any other.
    virtual bool Deliver(const QString& text) = 0;

protected:
    void lose()
    {
        if (auto lost = std::move(lost_))
            lost();
    }

private:
    std::function<void()> lost_;
};

// The selection (or caret) of `line` as it stands now; `insert` gets the text with the line edit's
// selection set to what the paste replaces.
std::unique_ptr<PasteSpot> LineEditSpot(QLineEdit* line, std::function<void(const QString&)> insert);

// From `start` to `end` in `edit`'s document as it stands now; `insert` gets the text with the
// edit's caret over that stretch, and the user's caret is put back afterwards where they moved it.
std::unique_ptr<PasteSpot> TextEditSpot(QPlainTextEdit* edit, int start, int end,
                                        std::function<void(const QString&)> insert);
