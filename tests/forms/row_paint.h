// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// How a list row is drawn, read from the pixels of a grab of the list: the colour of the row's
// blank part (right of its text) and whether an outline runs along its edges.

#include "list_box.h"

#include <QImage>
#include <QSet>

namespace GuiTest {

struct RowPaint {
    QColor blank;         // the colour of the row right of its text (invalid when not one colour)
    int outlinePixels = 0;  // pixels of the row's edges that differ from that colour

    QString Describe() const
    {
        return QStringLiteral("blank %1, %2 outline pixels").arg(blank.isValid() ? blank.name() : "mixed").arg(outlinePixels);
    }
};

inline RowPaint PaintedRow(TListBox* list, int row)
{
    const QImage image = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect rect = list->visualItemRect(list->item(row)).intersected(image.rect());
    const int textEnd = rect.left() + list->fontMetrics().horizontalAdvance(list->item(row)->text()) + 8;
    RowPaint paint;
    QSet<QRgb> blank;
    for (int y = rect.top() + 2; y <= rect.bottom() - 2; ++y)
        for (int x = textEnd; x <= rect.right() - 2; ++x)
            blank.insert(image.pixel(x, y));
    if (blank.size() == 1)
        paint.blank = QColor(*blank.begin());
    const QRgb inside = paint.blank.isValid() ? paint.blank.rgb() : image.pixel(rect.right() - 2, rect.center().y());
    for (int x = textEnd; x <= rect.right(); ++x)
        paint.outlinePixels += (image.pixel(x, rect.top()) != inside) + (image.pixel(x, rect.bottom()) != inside);
    for (int y = rect.top() + 1; y < rect.bottom(); ++y)
        paint.outlinePixels += image.pixel(rect.right(), y) != inside;
    return paint;
}

}  // namespace GuiTest
