// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// TSpinEdit: the integer spin edit of the "Edit Country" dialog.
//
// Its text is the truth. Value() reads the text each time (ReadSpinEditText) and falls back to
// MinValue when it does not read; nothing ever rewrites what the user typed, not even on focus
// out. Typing takes digits, '+', '-' and the locale's decimal separator only, with a beep for
// anything else; pasted text goes in as it is, whatever its length. The buttons, Up/Down,
// Ctrl+Up/Down and the wheel step by one, saturating at the ends of the 32-bit range;
// PageUp/PageDown do nothing. It takes no input method (so no on-screen keyboard either).
//
// MinValue == MaxValue (0 and 0 by default) means no range. With MinValue < MaxValue the value
// read, the value written and every step are held inside [MinValue, MaxValue].

#include <QAbstractSpinBox>

class LineEditPasteRoute;

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Upper-case names so that a .ui file's <property name="Tag"> ends up in setTag().
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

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

    // Where a paste's text goes in, over the line edit's selection or at its caret.
    void insertPastedText(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool hasRange() const { return minValue_ < maxValue_; }
    int bounded(int value) const;

    int tag_ = 0;
    int minValue_ = 0;
    int maxValue_ = 0;
    int wheelRemainder_ = 0;
    LineEditPasteRoute* pasteRoute_;  // a child
};
