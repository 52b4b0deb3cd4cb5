// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A single-selection list whose ItemIndex is the selected row, or -1 when no row is selected.
// (Qt's current row is not the selection: focus alone makes row 0 current without selecting it.)
// With no row selected, a navigation key selects the row it lands on, even the current one, so
// the keyboard can always reach a row. Only a selected row is drawn as selected; the current row
// shows a plain focus rectangle while the list has the focus.
// When the list takes the focus, assistive technology is told which row it is on (the selected
// row, or the current one when none is), as when an arrow key moves there.

#include <QListWidget>

#include <string>

class TListBox;

// The rows of a list, addressed as text.
class TListItems {
public:
    explicit TListItems(TListBox& list) : list_(list) {}
    void BeginUpdate();
    void EndUpdate();
    void Clear();
    void Add(const std::string& text);
    int Count() const;
    std::string operator[](int row) const;

private:
    TListBox& list_;
    int updateDepth_ = 0;
};

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int row);  // -1 clears the selection
    TListItems& Items() { return items_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void announceFocusedRow();

    TListItems items_{*this};
};
