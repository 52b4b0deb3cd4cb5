// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "spin_edit.h"

#include "async_paste.h"
#include "beep.h"
#include "keys.h"
#include "outside_text.h"
#include "paste_spot.h"
#include "regional_settings.h"
#include "spin_edit_menu.h"
#include "spin_edit_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// Ctrl and Ctrl+Shift chords are commands (copy, paste, undo, select all...): the line edit
// never inserts their text, so they are not typing. Ctrl+Alt is AltGr on some keyboards and
// does type characters, so it is filtered like any other key.
bool isCommandChord(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
}

bool isControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
}

bool isTypeable(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-'
        || c == QChar::fromLatin1(RegionalSettings::DecimalSeparator());
}

// Whether a key press types something that the control does not take.
bool isRefusedKey(const QKeyEvent* event)
{
    if (IsEnterKey(event))
        return true;
    const QString text = event->text();
    if (text.isEmpty() || isCommandChord(event) || isControlCharacter(text.front()))
        return false;  // arrows, Home, Delete, Backspace, Esc, shortcuts: the line edit's business
    return !std::all_of(text.begin(), text.end(), isTypeable);
}

// value + step without leaving the 32-bit range: the ends hold, they never wrap.
int saturatedStep(int value, int step)
{
    const std::int64_t next = std::int64_t{value} + step;
    return static_cast<int>(std::clamp<std::int64_t>(next, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// The app treats text as 8-bit bytes; a character outside Latin-1 becomes '?', so a text
// holding one simply does not read.
std::optional<std::int32_t> readText(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return ReadSpinEditText(std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    // Text from outside is refused whole beyond MaxLength (insertPastedText); the line edit's own
    // limit only stops typing there, with the beep of any refused key.
    lineEdit()->setMaxLength(MaxLength);
    connect(lineEdit(), &QLineEdit::inputRejected, this, [] { Beep(); });
    // The line edit's own paste keys, middle click, drop and context menu would insert text from
    // outside as it is; they are taken over here, and every one of them pastes through pasteFrom.
    // Qt's spin box takes no drops at all; this one takes them as a paste.
    lineEdit()->installEventFilter(this);
    lineEdit()->setAcceptDrops(true);
    // No input method: the field takes digits, signs and the decimal separator, all plain keys,
    // and the typing filter works on key presses, which an input method's committed text would
    // bypass. Enabled, every focus-in also enables the platform's text input, and on Wayland
    // that brings up the compositor's on-screen keyboard over the dialog. The report pane, where
    // free text is typed, keeps its input method. The spin box is the focus object and answers
    // Qt::ImEnabled from its line edit (inputMethodQuery), which says yes whenever it is editable.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValue(0);
    watchReading();
}

QVariant TSpinEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QAbstractSpinBox::inputMethodQuery(query);
}

int TSpinEdit::bounded(int value) const
{
    return hasRange() ? std::clamp(value, minValue_, maxValue_) : value;
}

int TSpinEdit::Value() const
{
    return bounded(readText(lineEdit()->text()).value_or(minValue_));
}

void TSpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::fromStdString(WriteSpinEditValue(bounded(value))));
}

void TSpinEdit::stepBy(int steps)
{
    // QAbstractSpinBox asks for 10 on Ctrl+Up/Down; one step is the most, whoever asks.
    const int step = std::clamp(steps, -1, 1);
    if (step == 0)
        return;
    setValue(saturatedStep(Value(), step));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (!isEnabled() || isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    // Never Invalid: pasted text must go in as it is, and an Invalid text would make the line
    // edit undo later edits too. Typed keys are filtered in keyPressEvent instead.
    return readText(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString&) const
{
    // Text that does not read stays as typed.
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();  // the base class would step by 10
        return;
    default:
        break;
    }
    if (pasteKey(event))
        return;
    if (isRefusedKey(event)) {
        Beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    // One step per notch whatever the modifiers (the base class makes Ctrl+wheel step by 10).
    event->accept();
    if (stepEnabled() == StepNone)
        return;
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(notches); ++i)
        stepBy(notches > 0 ? 1 : -1);
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Where Qt's spin box puts its menu: at the pointer, or in the middle of the box for the menu key.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(QPoint(event->pos().x(), 0)) + QPoint(width() / 2, height() / 2);
    ExecSpinEditMenu(this, lineEdit(), at, [this] { pasteFrom(QClipboard::Clipboard); });
    event->accept();
}

bool TSpinEdit::pasteKey(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Paste))
        return false;
    event->accept();
    if (!lineEdit()->isReadOnly())
        pasteFrom(PasteKeySource(event));
    return true;
}

void TSpinEdit::pasteFrom(QClipboard::Mode mode)
{
    // Another program's clipboard on X is read without waiting for it; what arrives goes where
    // the caret is now, unless the field's text is set anew first (paste_spot.h).
    if (AsyncPaste::Routes(mode)) {
        AsyncPaste::Request(
            mode, LineEditSpot(lineEdit(), [this](const QString& text) { insertPastedText(text); }),
            MaxForeignPasteBytes);
        return;
    }
    AsyncPaste::DropPending();
    insertPastedText(OfferedText(QGuiApplication::clipboard()->mimeData(mode)));
}

void TSpinEdit::insertPastedText(const QString& text)
{
    QLineEdit* field = lineEdit();
    if (!isEnabled() || field->isReadOnly())
        return;
    const qsizetype kept = field->text().size() - field->selectedText().size();
    const std::optional<QString> taken = TextFromOutside(text, OutsideLineBreaks::Drop, MaxLength - kept);
    if (!taken) {
        Beep();
        return;
    }
    if (taken->isEmpty())
        return;  // a paste with no text would only delete the selection
    // The line edit closes an undo step when its text is replaced from a selection; into an
    // empty field clear() closes one (and changes nothing), so a paste after a cut is undone alone.
    if (field->text().isEmpty())
        field->clear();
    field->insert(*taken);
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit())
        return QAbstractSpinBox::eventFilter(watched, event);
    QLineEdit* field = lineEdit();
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys come to the spin box, the field's focus proxy; one sent to the field itself too.
        if (pasteKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::ContextMenu:
        // The spin box shows the field's menu; one sent to the field itself shows the same.
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease: {
        // The X way: the press put the cursor under the pointer, the release pastes the primary
        // selection there.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            break;
        if (field->isReadOnly())
            return true;
        field->deselect();
        pasteFrom(QClipboard::Selection);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Taken wherever Qt finds text, which the line edit's own test for it would miss.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Another program's drag on X is refused at once: Qt's drop would wait for its data.
        if (AsyncPaste::IsForeignDrag(drag)) {
            drag->ignore();
            return true;
        }
        if (field->isReadOnly() || !OffersText(drag->mimeData()))
            break;
        drag->acceptProposedAction();
        field->setCursorPosition(field->cursorPositionAt(drag->position().toPoint()));
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (AsyncPaste::IsForeignDrag(drop)) {
            drop->ignore();
            return true;
        }
        if (field->isReadOnly())
            break;
        field->setCursorPosition(field->cursorPositionAt(drop->position().toPoint()));
        insertPastedText(OfferedText(drop->mimeData()));
        drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}
