// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "list_box.h"

#include "contrast.h"
#include "keys.h"
#include "text.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Fusion marks the current row with a filled focus frame that reads as a selection. Rows are drawn
// without it; the current row gets a dotted outline instead, and only while the list has the focus
// (the view sets HasFocus for that row only then). A selected row keeps the active colours, so it
// looks selected whether or not the list or its window has the focus.
class ListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem row = option;
        const bool selected = row.state & QStyle::State_Selected;
        const bool focused = row.state & QStyle::State_HasFocus;
        row.state &= ~QStyle::State_HasFocus;
        if (selected) {
            row.state |= QStyle::State_Active;
            const SelectedRowColours colours = SelectedRowColoursOf(row.palette);
            row.palette.setColor(QPalette::Active, QPalette::Highlight, colours.fill);
            row.palette.setColor(QPalette::Active, QPalette::HighlightedText, colours.text);
        }
        QStyledItemDelegate::paint(painter, row, index);
        if (!focused)
            return;
        const QPalette::ColorGroup group = (row.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text), 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(row.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

bool IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

}  // namespace

SelectedRowColours SelectedRowColoursOf(const QPalette& palette)
{
    // Aimed above 4.5:1: smoothed glyphs seldom reach their full colour, and the text as drawn
    // (#f7fafc for white) is what must read.
    constexpr double kAimed = 5.5;
    const QColor fill = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor text = palette.color(QPalette::Active, QPalette::HighlightedText);
    if (ContrastRatio(text, fill) >= kAimed)
        return {fill, text};
    // The fill moves away from the text, which keeps the colour the desktop gives selected text.
    // In the 8 bits a channel is drawn with, so the colour named is the colour drawn.
    const QColor movedFill = QColor(ReadableOn(fill, text, kAimed).rgb());
    if (ContrastRatio(text, movedFill) >= kAimed)
        return {movedFill, text};
    return {fill, QColor(ReadableOn(text, fill, kAimed).rgb())};
}

void TListItems::BeginUpdate()
{
    if (updateDepth_++ == 0)
        list_.setUpdatesEnabled(false);
}

void TListItems::EndUpdate()
{
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        list_.setUpdatesEnabled(true);
}

void TListItems::Clear()
{
    list_.clear();  // rows, current row and selection all go
}

void TListItems::Add(const std::string& text)
{
    list_.addItem(ToQString(text));
}

int TListItems::Count() const
{
    return list_.count();
}

std::string TListItems::operator[](int row) const
{
    return ToBytes(list_.item(row)->text());
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // a double click only selects
    setUniformItemSizes(true);
    setSortingEnabled(false);
    setItemDelegate(new ListRowDelegate(this));
}

int TListBox::ItemIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TListBox::SetItemIndex(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    if (PassEnterOn(event))
        return;
    // Qt selects on a key only when the current row moves: Home on row 0, or Up there, would
    // select nothing. Ctrl makes no difference: Qt's single selection selects the row Ctrl+Down
    // moves to, so Ctrl+Home on row 0 selects it too.
    const bool selectLanding = ItemIndex() == -1 && IsNavigationKey(event->key())
                               && !(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
    QListWidget::keyPressEvent(event);
    if (selectLanding && ItemIndex() == -1 && currentRow() >= 0)
        SetItemIndex(currentRow());
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // Qt announces the list itself only after this handler has run, so a screen reader would read
    // the list alone ("Clients, list with 3 items") and never the row. The row follows once the
    // list's own announcement has gone out.
    QMetaObject::invokeMethod(this, &TListBox::announceFocusedRow, Qt::QueuedConnection);
}

void TListBox::announceFocusedRow()
{
    if (!hasFocus())
        return;
    const int row = ItemIndex() >= 0 ? ItemIndex() : currentRow();
    if (row < 0)
        return;
    // The list's accessible children are its rows, in order, as Qt numbers them for the event it
    // sends when the current row moves.
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}
