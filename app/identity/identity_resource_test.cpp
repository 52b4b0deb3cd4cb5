// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Links quorlane_identity the way the program does and checks that every icon is in the resources
// without a Q_INIT_RESOURCE call, each PNG at its own size and with a transparent background.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

int main()
{
    int failures = 0;
    auto fail = [&failures](const QString& what) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
        ++failures;
    };

    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/icons/quorlane-%1.png").arg(size);
        QImage image(path);
        if (image.isNull()) {
            fail(path + QStringLiteral(" does not load"));
            continue;
        }
        if (image.size() != QSize(size, size))
            fail(path + QStringLiteral(" is %1x%2").arg(image.width()).arg(image.height()));
        if (!image.hasAlphaChannel() || qAlpha(image.pixel(0, 0)) != 0)
            fail(path + QStringLiteral(" has no transparent corner"));
        // The bag's middle is opaque: the picture is there, not an empty canvas.
        if (qAlpha(image.pixel(size / 2, size * 5 / 8)) != 255)
            fail(path + QStringLiteral(" is not opaque at the bag's middle"));
    }

    QFile svg(QStringLiteral(":/icons/quorlane.svg"));
    if (!svg.open(QIODevice::ReadOnly) || !svg.readAll().contains("<svg"))
        fail(QStringLiteral(":/icons/quorlane.svg is missing or not an SVG"));

    return failures == 0 ? 0 : 1;
}
