// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// How a spin edit shows whether its text reads as a number.
#include "spin_edit.h"

#include "contrast.h"
#include "field_edge.h"
#include "focus_ring.h"
#include "spin_edit_text.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPainter>

#include <string_view>

namespace {

// Wide enough to be seen as a shape, not only as a colour: the style's frame is one pixel.
constexpr int kUnreadableFrameWidth = 2;

}  // namespace

bool TSpinEdit::ReadsAsNumber() const
{
    const QByteArray bytes = lineEdit()->text().toLatin1();
    return ReadSpinEditText(std::string_view(bytes.constData(), bytes.size())).has_value();
}

QString TSpinEdit::NotANumberNote() const
{
    if (ReadsAsNumber())
        return {};
    return QStringLiteral("Not a number: Accept stores %1").arg(Value());
}

void TSpinEdit::watchReading()
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::showReading);
    showReading();
}

void TSpinEdit::showReading()
{
    const bool unreadable = !ReadsAsNumber();
    if (unreadable == shownUnreadable_)
        return;
    shownUnreadable_ = unreadable;
    setToolTip(NotANumberNote());
    update();
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TSpinEdit::paintEvent(QPaintEvent* event)
{
    QAbstractSpinBox::paintEvent(event);
    QPainter painter(this);
    // The field's inside is the window's colour: its edge, against what lies round it, shows it.
    const QWidget* around = parentWidget() ? parentWidget() : this;
    DrawFieldEdge(painter, rect(), FieldEdgeColour(palette(), around->palette().color(around->backgroundRole()), hasFocus()));
    if (!shownUnreadable_)
        return;
    // Round the edge, over the style's frame, in a red that stands out from the window outside,
    // the field inside and the highlight the style's focus frame is drawn in.
    const QColor colour = DistinctFromAll(QColor(0xc0, 0x1c, 0x28),
                                          {palette().color(QPalette::Window), palette().color(QPalette::Base),
                                           palette().color(QPalette::Highlight)},
                                          kNonTextContrast);
    FillBand(painter, rect(), kUnreadableFrameWidth, colour);
}
