// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "list_box.h"

#include "contrast.h"
#include "keys.h"
#include "text.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>

#include <algorithm>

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
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = option.state & QStyle::State_HasFocus;
        if (!selected && !focused) {
            QStyledItemDelegate::paint(painter, option, index);  // most rows: nothing of ours to change
            return;
        }
        QStyleOptionViewItem row = option;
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

// A row tells assistive technology when it is not selected: focus alone makes a row current, and
// a screen reader reads a current row as it reads a selected one (Qt 6.4's bridge gives the list
// no selection interface, by which Orca would say so itself).
class ListRow : public QListWidgetItem {
public:
    explicit ListRow(const QString& text) : QListWidgetItem(text) {}

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleDescriptionRole && listWidget() && !isSelected())
            return QStringLiteral("not selected");
        return QListWidgetItem::data(role);
    }

    QListWidgetItem* clone() const override { return new ListRow(*this); }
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
    list_.addItem(new ListRow(ToQString(text)));  // the list owns it
}

TListItems::TListItems(TListBox& list) : list_(list)
{
    QAbstractItemModel* model = list_.model();
    const auto changed = [this] { forgetShownTexts(); };
    watching_ = {QObject::connect(model, &QAbstractItemModel::rowsInserted, &list_, changed),
                 QObject::connect(model, &QAbstractItemModel::rowsRemoved, &list_, changed),
                 QObject::connect(model, &QAbstractItemModel::rowsMoved, &list_, changed),
                 QObject::connect(model, &QAbstractItemModel::dataChanged, &list_, changed),
                 QObject::connect(model, &QAbstractItemModel::modelReset, &list_, changed),
                 QObject::connect(model, &QAbstractItemModel::layoutChanged, &list_, changed)};
}

TListItems::~TListItems()
{
    // The list empties its model after its members are gone, and the model says so.
    for (const QMetaObject::Connection& connection : watching_)
        QObject::disconnect(connection);
}

void TListItems::forgetShownTexts()
{
    if (assigning_)
        return;
    shownKnown_ = false;
    shown_.clear();
}

const std::vector<std::string>& TListItems::shownTexts()
{
    if (!shownKnown_) {
        shown_.clear();
        shown_.reserve(static_cast<std::size_t>(Count()));
        for (int row = 0; row < Count(); ++row)
            shown_.push_back((*this)[row]);
        shownKnown_ = true;
    }
    return shown_;
}

void TListItems::Assign(const std::vector<std::string>& texts)
{
    const std::vector<std::string>& shown = shownTexts();
    const int wanted = static_cast<int>(texts.size());
    const int have = static_cast<int>(shown.size());
    const auto text = [&texts](int i) -> const std::string& { return texts[static_cast<std::size_t>(i)]; };
    const auto shownText = [&shown](int i) -> const std::string& { return shown[static_cast<std::size_t>(i)]; };
    int same = 0;  // rows equal from the start
    while (same < have && same < wanted && shownText(same) == text(same))
        ++same;
    int sameAtEnd = 0;  // rows equal from the end, not overlapping those
    while (sameAtEnd < have - same && sameAtEnd < wanted - same
           && shownText(have - 1 - sameAtEnd) == text(wanted - 1 - sameAtEnd))
        ++sameAtEnd;
    // Rows [same, have - sameAtEnd) become texts [same, wanted - sameAtEnd): rewritten in place
    // where both have a row, then the surplus removed or the rest inserted, each in one go.
    const int oldEnd = have - sameAtEnd;
    const int newEnd = wanted - sameAtEnd;
    if (oldEnd == same && newEnd == same)
        return;
    // One row is one item view update; more are drawn once, at the end.
    const bool many = std::max(oldEnd, newEnd) - same > 1;
    if (many)
        BeginUpdate();
    assigning_ = true;
    int row = same;
    for (; row < oldEnd && row < newEnd; ++row)
        list_.item(row)->setText(ToQString(text(row)));
    if (row < oldEnd) {
        list_.model()->removeRows(row, oldEnd - row);
    } else {
        for (int i = row; i < newEnd; ++i)
            list_.insertItem(i, new ListRow(ToQString(text(i))));  // the list owns it
    }
    assigning_ = false;
    // Laid out now, not on Qt's zero timer: the rows that moved are then drawn in the same paint
    // as what changed just before (a selection forgotten), not in one of their own after it.
    if (oldEnd != newEnd)
        list_.executeDelayedItemsLayout();
    // The copy follows: the same edit on the strings.
    const auto from = shown_.begin() + same;
    shown_.erase(from, shown_.begin() + oldEnd);
    shown_.insert(shown_.begin() + same, texts.begin() + same, texts.begin() + newEnd);
    if (many)
        EndUpdate();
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

void TListBox::ForgetCurrentRow()
{
    selectionModel()->clear();  // told to whoever follows the selection and the current row
}

// Qt's item view repaints the whole list on a focus change and on the window's (de)activation.
// Only the frame and the current row change with the focus (the delegate marks only that row,
// and keeps a selected row in its active colours); a palette whose active and inactive colours
// differ is repainted whole by QWidget itself on (de)activation.
void TListBox::updateFocusLook()
{
    if (frameShowsFocus())
        update(QRegion(rect()).subtracted(contentsRect()));
    if (currentIndex().isValid())
        update(currentIndex());
}

bool TListBox::frameShowsFocus()
{
    // Some styles mark the focused list on its frame (Fusion does not): the frame is drawn both
    // ways once for the style in use, and compared.
    if (frameShowsFocusFor_ != style()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        option.rect = QRect(QPoint(), size());
        QImage drawn[2];
        for (int focused = 0; focused < 2; ++focused) {
            option.state.setFlag(QStyle::State_HasFocus, focused == 1);
            drawn[focused] = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            drawn[focused].fill(Qt::transparent);
            QPainter painter(&drawn[focused]);
            style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
        }
        frameShowsFocus_ = drawn[0] != drawn[1];
        frameShowsFocusFor_ = style();
    }
    return frameShowsFocus_;
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    // In place of QAbstractItemView::focusInEvent, which does this and repaints every row. The
    // rows are never edited, so the list takes no input method whatever row is current.
    // Qt makes the first row current on focus-in only until a current row has once been set;
    // a list whose current row was forgotten gets one the same way as a new one: without
    // scrolling there, as Qt does it (the rows the user was looking at stay in view).
    if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason && count() > 0) {
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
    setAttribute(Qt::WA_InputMethodEnabled, false);
    updateFocusLook();
    // Qt announces the list itself only after this handler has run, so a screen reader would read
    // the list alone ("Clients, list with 3 items") and never the row. The row follows once the
    // list's own announcement has gone out.
    QMetaObject::invokeMethod(this, &TListBox::announceFocusedRow, Qt::QueuedConnection);
}

void TListBox::focusOutEvent(QFocusEvent*)
{
    updateFocusLook();  // in place of QAbstractItemView::focusOutEvent (no input method to hide)
}

bool TListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        updateFocusLook();
        return QAbstractScrollArea::viewportEvent(event);  // past the item view's repaint of every row
    }
    return QListWidget::viewportEvent(event);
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
