// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A radio button whose click handler runs whenever it becomes checked: by the user, by the
// keyboard, or by SetChecked(true) from code. A click on the checked button changes nothing.
// Of an exclusive group only the checked button is a tab stop. All four arrow keys move through
// the group in tab order, wrapping round, and check the button they land on, as a click would.
// Its circle is drawn here, not by the style: the styles' circles stand out from the window by
// 2.3:1 (Fusion, light palette) down to 1.35:1 (a dark palette), where a control's boundary
// needs 3:1.

#include <QRadioButton>

class QPalette;

// The colour of a radio button's circle: the palette's Mid, darkened or lightened until it stands
// out from both the window round it and the field inside it.
QColor RadioCircleColour(const QPalette& palette, const QColor& background, const QColor& field);

class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

signals:
    // Emitted after the other buttons of the group have been unchecked.
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTabStop(bool checked);
    // The next (or previous) button of this group in the focus chain, or null when there is none.
    TRadioButton* neighbourInGroup(bool forward) const;
};
