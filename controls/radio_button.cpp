#include "radio_button.h"

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent)
{
    updateTabStop(isChecked());
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        updateTabStop(checked);
        if (checked)
            emit Click();
    });
}

void TRadioButton::updateTabStop(bool checked)
{
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}
