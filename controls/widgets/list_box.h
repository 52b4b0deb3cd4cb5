// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A single-selection list whose ItemIndex is the selected row, or -1 when no row is selected.
// (Qt's current row is not the selection: focus alone makes row 0 current without selecting it.)
// With no row selected, a navigation key (with Ctrl or without) selects the row it lands on, even
// the current one, so the keyboard can always reach a row. Only a selected row is drawn as
// selected; the current row shows a plain focus rectangle while the list has the focus. A selected
// row's text reads on its fill (4.5:1 at least) in any palette: Fusion's own, white on #308CC6,
// is 3.52:1.
// When the list takes the focus, assistive technology is told which row it is on (the selected
// row, or the current one when none is), as when an arrow key moves there.
// Taking or losing the focus, or the window's activation, repaints only what shows it: the frame
// and the current row (Qt repaints every row then, which after a dialog closes over a changed
// list draws the list twice).

#include <QColor>
#include <QListWidget>
#include <QPointer>

#include <string>
#include <vector>

class TListBox;
class QPalette;

// How a selected row is drawn, with or without the focus: the palette's highlight and highlighted
// text, the fill darkened or lightened (same hue) where the text would not read on it.
struct SelectedRowColours {
    QColor fill;
    QColor text;
};
SelectedRowColours SelectedRowColoursOf(const QPalette& palette);

// The rows of a list, addressed as text.
class TListItems {
public:
    explicit TListItems(TListBox& list);
    ~TListItems();
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;
    void BeginUpdate();
    void EndUpdate();
    void Clear();
    void Add(const std::string& text);
    // Makes the rows equal to `texts`, touching only the run of rows that differs (the rows
    // before and after it stay as they are), so one added or deleted row costs one row.
    void Assign(const std::vector<std::string>& texts);
    int Count() const;
    std::string operator[](int row) const;

private:
    // Assign compares with a copy of the rows' texts as they were last assigned, which costs far
    // less than reading each row back from the list. Any change that does not come through
    // Assign (the form's own rows, a call on the list itself) drops the copy; the next Assign
    // then reads the rows once.
    void forgetShownTexts();
    const std::vector<std::string>& shownTexts();

    TListBox& list_;
    int updateDepth_ = 0;
    std::vector<std::string> shown_;
    std::vector<QMetaObject::Connection> watching_;  // the model outlives these rows: cut on the way out
    bool shownKnown_ = false;
    bool assigning_ = false;
};

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int row);  // -1 clears the selection
    // No row selected and none current, as in a list just filled: focus then makes row 0
    // current again, as it does the first time.
    void ForgetCurrentRow();
    TListItems& Items() { return items_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TListItems;  // lays the rows out as soon as it has changed them

    void announceFocusedRow();
    void updateFocusLook();
    bool frameShowsFocus();

    QPointer<QStyle> frameShowsFocusFor_;  // the style frameShowsFocus_ was found for
    bool frameShowsFocus_ = true;

    TListItems items_{*this};
};
