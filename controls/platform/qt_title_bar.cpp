// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "qt_title_bar.h"

#include "on_wayland.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// Qt 6.4's own Wayland decoration (bradient, the only one it ships; used where the compositor
// draws no title bars, as weston and GNOME's do not) has these margins and always draws minimise,
// maximise and close buttons of 18 px, 5 px apart and 8 px from the right edge, whatever the
// window's flags. It clips the title 5 px before the minimise button, so 77 px from the right.
constexpr QMargins kQtDecorationMargins(3, 30, 3, 3);
constexpr int kQtDecorationTitleRightClip = 3 * 18 + 2 * 5 + 8 + 5;
constexpr int kQtDecorationTitlePixels = 14;

}  // namespace

int TitleBarFrameWidth(const QString& title, const QFont& font)
{
    // The decoration centres the title by its width in the application font, then draws it at
    // 14 px: it starts at (W - laidOut) / 2 and ends drawn.width later, which must stay left of
    // the clip, W - 77.
    QFont drawnFont = font;
    drawnFont.setPixelSize(kQtDecorationTitlePixels);
    const qreal laidOut = QFontMetricsF(font).horizontalAdvance(title);
    const qreal drawn = QFontMetricsF(drawnFont).horizontalAdvance(title);
    return static_cast<int>(std::ceil(2 * drawn - laidOut)) + 2 * kQtDecorationTitleRightClip;
}

void FitQtTitleBar(QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle || !OnWaylandPlatform()
        || handle->frameMargins() != kQtDecorationMargins)
        return;  // the compositor draws the title bar, or no Qt decoration at all
    const int frameWidth = TitleBarFrameWidth(window.windowTitle(), QGuiApplication::font());
    const int clientWidth = frameWidth - kQtDecorationMargins.left() - kQtDecorationMargins.right();
    // Only ever wider, to the right: the controls keep the places the form gave them.
    if (clientWidth > window.width())
        window.setFixedWidth(clientWidth);
}
