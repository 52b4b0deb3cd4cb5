// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The palettes and styles the look is checked under, and what a person sees, measured on grabs.

#include "contrast.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace GuiTest {

// A palette from a qt6ct colour scheme's active and disabled lists (each colour #AARRGGBB, in
// QPalette's role order), as qt6ct hands it to Qt; the inactive group is the active one.
inline QPalette SchemePalette(const char* active, const char* disabled)
{
    const QStringList activeColours = QString::fromLatin1(active).split(QStringLiteral(", "));
    const QStringList disabledColours = QString::fromLatin1(disabled).split(QStringLiteral(", "));
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Active, r, QColor(activeColours.value(role)));
        palette.setColor(QPalette::Inactive, r, QColor(activeColours.value(role)));
        palette.setColor(QPalette::Disabled, r, QColor(disabledColours.value(role)));
    }
    return palette;
}

// qt6ct's "darker" scheme.
inline QPalette DarkerPalette()
{
    return SchemePalette("#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, "
                         "#ffffffff, #ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, "
                         "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff",
                         "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, "
                         "#ffffffff, #ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, "
                         "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff");
}

// A qt6ct colour scheme file of the tests' own (tests/support/schemes, which the screenshots take
// too), read as qt6ct reads it: its active and disabled lists.
inline QPalette SchemeFilePalette(const QString& name)
{
    QFile file(QStringLiteral(QUORLANE_TEST_SCHEMES "/") + name + QStringLiteral(".conf"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("SchemeFilePalette: %s cannot be read", qPrintable(file.fileName()));
    QByteArray active, disabled;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("active_colors="))
            active = line.mid(int(sizeof "active_colors=") - 1);
        else if (line.startsWith("disabled_colors="))
            disabled = line.mid(int(sizeof "disabled_colors=") - 1);
    }
    return SchemePalette(active.constData(), disabled.constData());
}

// A high-contrast scheme, white on black, whose links are cyan and selection yellow.
inline QPalette WhiteOnBlackPalette()
{
    return SchemeFilePalette(QStringLiteral("white-on-black"));
}

// A high-contrast scheme, black on white, with dark blue links and a dark purple selection.
inline QPalette BlackOnWhitePalette()
{
    return SchemeFilePalette(QStringLiteral("black-on-white"));
}

inline QPalette LightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Style and palette changes reach the widgets through posted events.
inline void SetLook(const QString& style, const std::optional<QPalette>& palette)
{
    if (QApplication::style()->name().compare(style, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(style);
    if (palette)
        QApplication::setPalette(*palette);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The colour that covers most of a picture: what its sparse marks (a text, a line) lie on.
inline QColor MostCommonColour(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor(most->first);
}

// A text as drawn on its backdrop: the colour of its strokes where they cover whole pixels, taken
// as the pixel that stands out most from the backdrop (a picture's most common colour).
struct DrawnText {
    QColor colour;
    QColor backdrop;
    double contrast = 1.0;
};

inline DrawnText MeasureDrawnText(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    DrawnText text;
    text.backdrop = MostCommonColour(image);
    text.colour = text.backdrop;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (const double contrast = ContrastRatio(c, text.backdrop); contrast > text.contrast) {
                text.contrast = contrast;
                text.colour = c;
            }
        }
    return text;
}

// A control's edge as drawn: on each side, at a quarter, half and three quarters of its length,
// the first pixel from just outside the control inward (at most 2 pixels into it) that differs
// from what lies outside, and its contrast against that. The least of them is the edge's.
// `control` is in device pixels of `picture`, which shows at least 2 pixels round it.
struct DrawnEdge {
    double contrast = 21.0;
    QColor edge;
    QColor outside;
    QString where;
};

inline DrawnEdge MeasureEdge(const QImage& picture, const QRect& control)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    DrawnEdge least;
    const auto probe = [&](QPoint outside, QPoint step, const QString& where) {
        const QColor outer(image.pixel(outside));
        QColor edge = outer;
        QPoint p = outside + step;
        for (int i = 0; i < 4 && image.rect().contains(p); ++i, p += step) {
            if (QColor(image.pixel(p)) != outer) {
                edge = QColor(image.pixel(p));
                break;
            }
        }
        if (const double contrast = ContrastRatio(edge, outer); contrast < least.contrast)
            least = {contrast, edge, outer, where};
    };
    for (int quarter = 1; quarter <= 3; ++quarter) {
        const int x = control.left() + control.width() * quarter / 4;
        const int y = control.top() + control.height() * quarter / 4;
        probe({control.left() - 2, y}, {1, 0}, QStringLiteral("left at y %1").arg(y));
        probe({control.right() + 2, y}, {-1, 0}, QStringLiteral("right at y %1").arg(y));
        probe({x, control.top() - 2}, {0, 1}, QStringLiteral("top at x %1").arg(x));
        probe({x, control.bottom() + 2}, {0, -1}, QStringLiteral("bottom at x %1").arg(x));
    }
    return least;
}

// A focus cue as WCAG's focus appearance measures it: the pixels of a band round the control's
// outline (3 pixels either side of its edge) that change when it takes the focus, each with the
// contrast between its focused and its unfocused colour. The cue must reach its contrast over at
// least the area of a 2 pixel thick perimeter of the control. (Any other change of state drawn
// on the outline, such as a frame, is measured the same way.)
struct FocusCue {
    double contrast = 1.0;  // reached by at least `needed` pixels (1 when fewer changed at all)
    int changed = 0;        // band pixels that differ between the two pictures
    int needed = 0;         // the 2 pixel perimeter's area, in device pixels
    QColor focusedColour;   // a pixel of the cue, and what it was without the focus
    QColor unfocusedColour;
};

// `control` is in device pixels of both pictures; `scale` their device pixel ratio; `thickness`
// that of the perimeter whose area the cue must cover, in logical pixels.
inline FocusCue MeasureFocusCue(const QImage& focused, const QImage& unfocused, const QRect& control, qreal scale,
                                int thickness = 2)
{
    const QImage f = focused.convertToFormat(QImage::Format_RGB32);
    const QImage u = unfocused.convertToFormat(QImage::Format_RGB32);
    const int reach = static_cast<int>(std::lround(3 * scale));
    const QRect outer = control.adjusted(-reach, -reach, reach, reach).intersected(f.rect());
    const QRect inner = control.adjusted(reach, reach, -reach, -reach);
    struct Pixel {
        double contrast;
        QRgb focused, unfocused;
    };
    std::vector<Pixel> pixels;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y) || f.pixel(x, y) == u.pixel(x, y))
                continue;
            pixels.push_back({ContrastRatio(QColor(f.pixel(x, y)), QColor(u.pixel(x, y))), f.pixel(x, y), u.pixel(x, y)});
        }
    FocusCue cue;
    cue.changed = static_cast<int>(pixels.size());
    cue.needed = static_cast<int>(std::lround(thickness * scale * 2 * (control.width() + control.height())));
    std::sort(pixels.begin(), pixels.end(), [](const Pixel& a, const Pixel& b) { return a.contrast > b.contrast; });
    if (cue.changed >= cue.needed && cue.needed > 0) {
        const Pixel& at = pixels[static_cast<size_t>(cue.needed - 1)];
        cue.contrast = at.contrast;
        cue.focusedColour = QColor(at.focused);
        cue.unfocusedColour = QColor(at.unfocused);
    } else if (!pixels.empty()) {
        cue.focusedColour = QColor(pixels.front().focused);
        cue.unfocusedColour = QColor(pixels.front().unfocused);
    }
    return cue;
}

// A widget's rectangle in the device pixels of a grab of `window`.
inline QRect DeviceRectIn(const QWidget* window, const QWidget* widget, qreal scale)
{
    const QRect logical(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return QRect(static_cast<int>(std::lround(logical.x() * scale)), static_cast<int>(std::lround(logical.y() * scale)),
                 static_cast<int>(std::lround(logical.width() * scale)),
                 static_cast<int>(std::lround(logical.height() * scale)));
}

}  // namespace GuiTest
