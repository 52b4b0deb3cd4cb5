// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "spin_edit_accessible.h"

#include "announcement.h"
#include "spin_edit.h"
#include "spin_edit_text.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>

namespace {

// The spin box's own field, its one direct line edit child (Qt keeps the accessor protected).
QLineEdit* fieldOf(const TSpinEdit* spin)
{
    return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// Text on its way to a number, which more typed at its end can still make read: empty, a sign,
// "$" or "0x", blanks.
bool onItsWay(const QString& text)
{
    const QByteArray bytes = (text + u'0').toLatin1();
    return ReadSpinEditText(std::string_view(bytes.constData(), bytes.size())).has_value();
}

// What a listener is told when the text stops reading: the text itself, as it was just typed,
// while it is short enough to hear.
QString notANumber(const QString& text)
{
    constexpr qsizetype kMostToSay = 24;
    if (text.size() > kMostToSay)
        return QStringLiteral("Not a number");
    return text + QStringLiteral(" is not a number");
}

}  // namespace

SpinEditAccessible::SpinEditAccessible(TSpinEdit* spin) : QAccessibleWidget(spin, QAccessible::SpinBox)
{
    // Every change of the text is a change of the value; a listener hears it from the moment
    // anyone has asked about this control. The connection ends with the control.
    // A screen reader says nothing of the description that tells of text that does not read, and
    // its value (0) goes unsaid when it does not change: the moment the text stops reading is
    // told after the value, once, and not again while it still does not read. Text on its way
    // to a number ("-" of "-12") says nothing yet.
    const auto fine = [spin](const QString& text) { return spin->ReadsAsNumber() || onItsWay(text); };
    auto wasFine = std::make_shared<bool>(fine(fieldOf(spin)->text()));
    QObject::connect(fieldOf(spin), &QLineEdit::textChanged, spin, [spin, fine, wasFine](const QString& text) {
        QAccessibleValueChangeEvent event(spin, spin->Value());
        QAccessible::updateAccessibility(&event);
        const bool fineNow = fine(text);
        if (*wasFine && !fineNow)
            Announce(spin, notANumber(text));
        *wasFine = fineNow;
    });
}

TSpinEdit* SpinEditAccessible::spin() const
{
    return static_cast<TSpinEdit*>(widget());
}

QLineEdit* SpinEditAccessible::field() const
{
    return fieldOf(spin());
}

void* SpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QString SpinEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return field()->text();
    // Qt 6.4 has no invalid-entry state to give AT-SPI, so the note that the text does not read
    // comes first in the description, which a screen reader speaks with the control.
    if (t == QAccessible::Description) {
        const QString hint = QAccessibleWidget::text(t);
        const QString note = spin()->NotANumberNote();
        if (note.isEmpty() || hint.isEmpty() || hint == note)
            return note.isEmpty() ? hint : note;
        return note + QStringLiteral(". ") + hint;
    }
    return QAccessibleWidget::text(t);  // the name from the buddy label
}

QStringList SpinEditAccessible::actionNames() const
{
    // Qt's AT-SPI bridge adds the two steps to anything with a value whatever this says, and
    // performs them through setCurrentValue, which refuses them on a disabled control.
    QStringList names = QAccessibleWidget::actionNames();
    if (spin()->isEnabled() && !spin()->isReadOnly())
        names << increaseAction() << decreaseAction();
    return names;
}

void SpinEditAccessible::doAction(const QString& actionName)
{
    if (actionName == increaseAction() || actionName == decreaseAction()) {
        // The same step as the buttons and arrow keys, and never on a control they cannot step.
        if (spin()->isEnabled() && !spin()->isReadOnly())
            spin()->stepBy(actionName == increaseAction() ? 1 : -1);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QVariant SpinEditAccessible::currentValue() const
{
    return spin()->Value();
}

void SpinEditAccessible::setCurrentValue(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (ok && spin()->isEnabled() && !spin()->isReadOnly())
        spin()->setValue(number);
}

QVariant SpinEditAccessible::maximumValue() const
{
    const bool ranged = spin()->MinValue() < spin()->MaxValue();
    return ranged ? spin()->MaxValue() : std::numeric_limits<int>::max();
}

QVariant SpinEditAccessible::minimumValue() const
{
    const bool ranged = spin()->MinValue() < spin()->MaxValue();
    return ranged ? spin()->MinValue() : std::numeric_limits<int>::min();
}

QVariant SpinEditAccessible::minimumStepSize() const
{
    return 1;
}

void SpinEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int SpinEditAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void SpinEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void SpinEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void SpinEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    field()->setSelection(startOffset, endOffset - startOffset);
}

int SpinEditAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void SpinEditAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString SpinEditAccessible::text(int startOffset, int endOffset) const
{
    const QString all = field()->text();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int SpinEditAccessible::characterCount() const
{
    return int(field()->text().size());
}

QRect SpinEditAccessible::characterRect(int offset) const
{
    // From the font alone: near enough for a magnifier to follow, ignoring a scrolled text.
    const QString all = field()->text();
    if (offset < 0 || offset >= all.size())
        return {};
    const QFontMetrics metrics(field()->font());
    const QRect contents = field()->contentsRect();
    const int x = contents.x() + metrics.horizontalAdvance(all.left(offset));
    const QPoint topLeft = field()->mapToGlobal(QPoint(x, contents.y()));
    return {topLeft, QSize(metrics.horizontalAdvance(all.at(offset)), contents.height())};
}

int SpinEditAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = field()->mapFromGlobal(point);
    if (!field()->rect().contains(local))
        return -1;
    return field()->cursorPositionAt(local);
}

void SpinEditAccessible::scrollToSubstring(int, int)
{
    // A one-line field shows its cursor; nothing to scroll to.
}

QString SpinEditAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void SpinEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void SpinEditAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void SpinEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (!spin()->isEnabled() || spin()->isReadOnly())
        return;
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    field()->setSelection(startOffset, endOffset - startOffset);
    if (!text.isEmpty())
        spin()->insertPastedText(text);
    else if (endOffset > startOffset)
        field()->del();
}
