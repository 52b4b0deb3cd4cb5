// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "question_icon.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QString>

#include <algorithm>
#include <cmath>

QPixmap QuestionIcon(int size, qreal devicePixelRatio)
{
    const int pixels = static_cast<int>(std::lround(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // In logical units from here on: the painter scales to the image's pixels. The picture is
    // Qt's own question icon, a speech bubble holding a blue question mark, drawn as outlines.
    const qreal unit = size / 32.0;
    const QRectF bubble(1.5 * unit, 1.5 * unit, 28 * unit, 24 * unit);
    QPainterPath outline;
    outline.addEllipse(bubble);
    QPainterPath tail;
    tail.moveTo(7 * unit, 20 * unit);
    tail.lineTo(4 * unit, 30 * unit);
    tail.lineTo(14 * unit, 24 * unit);
    tail.closeSubpath();
    outline = outline.united(tail);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), std::max<qreal>(1.0, unit)));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 0.65))));
    painter.setFont(font);
    painter.setPen(QColor(0x10, 0x30, 0xd0));
    painter.drawText(bubble, Qt::AlignCenter, QStringLiteral("?"));
    painter.end();
    return QPixmap::fromImage(image);
}

// The question icon is drawn with paths and a font: drawn once per size and pixel ratio, then
// taken from the pixmap cache.
QPixmap CachedQuestionIcon(int size, qreal devicePixelRatio)
{
    const QString key = QStringLiteral("quorlane-question-%1-%2").arg(size).arg(devicePixelRatio);
    QPixmap icon;
    if (!QPixmapCache::find(key, &icon)) {
        icon = QuestionIcon(size, devicePixelRatio);
        QPixmapCache::insert(key, icon);
    }
    return icon;
}
