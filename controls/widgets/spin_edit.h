// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// TSpinEdit: the integer spin edit of the "Edit Country" dialog.
//
// Its text is the truth. Value() reads the text each time (ReadSpinEditText) and falls back to
// MinValue when it does not read; nothing ever rewrites what the user typed, not even on focus
// out. Typing takes digits, '+', '-' and the locale's decimal separator only, with a beep for
// anything else. Text from outside (a paste by key, menu or middle click, a drop, an assistive
// tool's edit) goes in through insertPastedText only: as text (outside_text.h), whatever it reads
// as. The field holds at most MaxLength characters. The buttons, Up/Down,
// Ctrl+Up/Down and the wheel step by one, saturating at the ends of the 32-bit range;
// PageUp/PageDown do nothing. It takes no input method (so no on-screen keyboard either).
//
// MinValue == MaxValue (0 and 0 by default) means no range. With MinValue < MaxValue the value
// read, the value written and every step are held inside [MinValue, MaxValue].
//
// Text that does not read (a pasted word, "1.5") stays as it is, and the field says so, not by
// colour alone: a frame round it, a tool tip naming the value Accept stores, and the same note in
// its accessible description. All three go as soon as the text reads again.

#include <QAbstractSpinBox>
#include <QClipboard>

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Upper-case names so that a .ui file's <property name="Tag"> ends up in setTag().
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)

public:
    // The most characters the field holds: far more than any number needs (the longest written
    // out is 11 characters), leaving room for thousands of blanks or zeros before it, and as long
    // as a line of the report pane, for the same reason: a line edit lays out and draws its whole
    // line on every change.
    static constexpr int MaxLength = 1 << 13;
    // The most bytes a paste from another program may bring: room for MaxLength characters of
    // four bytes each and as much again that the rule drops. More is refused as the owner
    // announces it, before it is read.
    static constexpr long long MaxForeignPasteBytes = 2LL * 4 * MaxLength;

    explicit TSpinEdit(QWidget* parent = nullptr);

    // Inserts text from outside at the field's cursor, in place of its selection, as an undoable
    // edit: what the rule for text from outside leaves of it (every line break dropped). When the
    // field would then hold more than MaxLength characters, the text is refused whole with a beep.
    // When nothing is left of it, or the control is disabled or read-only, nothing changes.
    void insertPastedText(const QString& text);

    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    int Value() const;
    void setValue(int value);

    int MinValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void setMaxValue(int value) { maxValue_ = value; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    bool ReadsAsNumber() const;
    // What the field says while its text does not read; empty while it does.
    QString NotANumberNote() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The field's paste key, middle click, drop and context menu, taken over.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasRange() const { return minValue_ < maxValue_; }
    int bounded(int value) const;
    void watchReading();
    void showReading();
    // A paste key: the text it pastes goes through insertPastedText. False for any other key.
    bool pasteKey(QKeyEvent* event);
    // Pastes what the clipboard or the X primary selection holds: the one place every paste road
    // of the control (keys, middle click, menu) reads it, at once or, from another X program,
    // once it arrives.
    void pasteFrom(QClipboard::Mode mode);

    int tag_ = 0;
    int minValue_ = 0;
    int maxValue_ = 0;
    int wheelRemainder_ = 0;
    bool shownUnreadable_ = false;
};
