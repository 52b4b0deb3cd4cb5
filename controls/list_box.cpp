#include "list_box.h"

#include "button_face.h"
#include "text.h"

#include <QKeyEvent>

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

void TListBox::setButtonFaceBackground(bool on)
{
    buttonFace_ = on;
    if (on)
        UseButtonFaceBackground(this);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    // Enter is not the list's: it passes on to the window, where no button is the default.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QListWidget::keyPressEvent(event);
}
