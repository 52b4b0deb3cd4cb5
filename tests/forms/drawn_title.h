// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What Qt's own Wayland title bar draws, read off the screen the compositor shows: under
// run_on_wayland.sh weston draws its output into a window of a private X server, whose name the
// script passes in QUORLANE_TEST_COMPOSITOR_X_DISPLAY (the test itself stays a Wayland client).

#include "gui_test_support.h"
#include "hide_between_frames.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#ifdef QUORLANE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace GuiTest {

// The whole X screen the compositor draws into, or a null image where there is none.
inline QImage CompositorScreen()
{
#ifdef QUORLANE_HAVE_XCB
    const QByteArray name = qgetenv("QUORLANE_TEST_COMPOSITOR_X_DISPLAY");
    if (name.isEmpty())
        return {};
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(name.constData(), nullptr),
                                                                                  &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection.get(),
                            xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                          static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0U),
                            nullptr),
        &std::free);
    // Xvfb's 24-bit screen keeps a pixel in 32 bits, as QImage's RGB32 does.
    if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply.get()) != width * height * 4)
        return {};
    return QImage(xcb_get_image_data(reply.get()), width, height, width * 4, QImage::Format_RGB32).copy();
#else
    return {};
#endif
}

// The screen in grey levels, which a search looks up many times over.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> level;  // row by row
    int at(QPoint p) const { return level[static_cast<std::size_t>(p.y() * width + p.x())]; }
};

inline GreyImage GreyOf(const QImage& image)
{
    GreyImage grey{image.width(), image.height(), {}};
    grey.level.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            grey.level.push_back(static_cast<std::uint8_t>(qGray(row[x])));
    }
    return grey;
}

// A text as drawn: how much of each pixel its ink covers, from 0 to 1, whatever its colours (Qt
// draws a title in one colour on a bar of another, and in others once its window is inactive).
// Measured against the background just left of it, which a drawn text's bounds leave free.
struct DrawnInk {
    QSize size;
    std::vector<float> coverage;  // row by row
    QPoint fullest;               // a pixel the ink covers whole
    std::vector<QPoint> clear;    // some of the pixels it leaves free, and some it covers whole,
    std::vector<QPoint> covered;  // for a quick look before the whole comparison
};

// How far from the bar's grey a text's pixels are, where a pixel covered whole is `full` away.
constexpr int kFaintest = 40;      // less, and ink cannot be told from a shade of the bar
constexpr float kRounding = 0.12F;  // what 8-bit colours make of a coverage, at the faintest

inline std::optional<DrawnInk> InkIn(const GreyImage& grey, const QRect& rect)
{
    if (rect.left() < 1 || rect.top() < 0 || rect.right() >= grey.width || rect.bottom() >= grey.height)
        return std::nullopt;
    const int background = grey.at(rect.topLeft() - QPoint(1, 0));
    DrawnInk ink{rect.size(), {}, {}, {}, {}};
    int full = 0;
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x) {
            const int away = std::abs(grey.at(rect.topLeft() + QPoint(x, y)) - background);
            if (away > full) {
                full = away;
                ink.fullest = QPoint(x, y);
            }
            ink.coverage.push_back(static_cast<float>(away));
        }
    if (full < kFaintest)
        return std::nullopt;
    for (int i = 0; i < static_cast<int>(ink.coverage.size()); ++i) {
        float& c = ink.coverage[static_cast<std::size_t>(i)];
        c /= static_cast<float>(full);
        const QPoint p(i % rect.width(), i / rect.width());
        if (c == 0 && ink.clear.size() < 32)
            ink.clear.push_back(p);
        else if (c >= 0.9F && ink.covered.size() < 32)
            ink.covered.push_back(p);
    }
    return ink;
}

// Whether `ink` is drawn with its top-left corner at `at`: every pixel covered as much, give or
// take what rounding to 8-bit colours makes of it.
inline bool InkAt(const GreyImage& grey, const DrawnInk& ink, QPoint at)
{
    const int background = grey.at(at - QPoint(1, 0));
    const int full = std::abs(grey.at(at + ink.fullest) - background);
    if (full < kFaintest)
        return false;
    const auto coverageAt = [&](QPoint p) { return static_cast<float>(std::abs(grey.at(at + p) - background)) / full; };
    for (const QPoint& p : ink.clear)
        if (coverageAt(p) > kRounding)
            return false;
    for (const QPoint& p : ink.covered)
        if (coverageAt(p) < 0.9F - kRounding)
            return false;
    for (int y = 0; y < ink.size.height(); ++y)
        for (int x = 0; x < ink.size.width(); ++x)
            if (std::abs(coverageAt(QPoint(x, y)) - ink.coverage[static_cast<std::size_t>(y * ink.size.width() + x)])
                > kRounding)
                return false;
    return true;
}

// Whether `ink` is drawn anywhere on `screen`.
inline bool ShowsInk(const QImage& screen, const DrawnInk& ink)
{
    const GreyImage grey = GreyOf(screen);
    for (int y = 0; y + ink.size.height() <= grey.height; ++y)
        for (int x = 1; x + ink.size.width() <= grey.width; ++x)
            if (InkAt(grey, ink, QPoint(x, y)))
                return true;
    return false;
}

// The colour the probe window below is filled with, which none of the program's windows show.
constexpr QRgb kProbeFill = qRgb(255, 0, 255);

inline bool ShowsProbe(const QImage& screen)
{
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        if (std::find(row, row + screen.width(), kProbeFill) != row + screen.width())
            return true;
    }
    return false;
}

// `title` as Qt's title bar draws it with room to spare: the ink between the bar's ends. A window
// of its own draws it, wide enough for any of our titles and filled with one colour that shows
// where it is. Its frame is as wide as `frameWidth` modulo 2, so that the centred title starts at
// the same fraction of a pixel as there.
inline std::optional<DrawnInk> TitleDrawnWithRoom(const QString& title, int frameWidth)
{
    const QRgb fill = kProbeFill;
    QWidget probe;
    probe.setWindowTitle(title);
    probe.setAutoFillBackground(true);
    QPalette palette = probe.palette();
    palette.setColor(QPalette::Window, QColor(fill));
    probe.setPalette(palette);
    probe.resize(800, 40);
    probe.show();
    if (!ActivateWindow(&probe))
        return std::nullopt;
    const QMargins margins = probe.windowHandle()->frameMargins();
    if ((800 + margins.left() + margins.right()) % 2 != frameWidth % 2)
        probe.resize(801, 40);
    const int contentWidth = probe.width();
    std::optional<DrawnInk> drawn;
    (void)QTest::qWaitFor(
        [&] {
            const QImage screen = CompositorScreen();
            for (int y = margins.top(); y < screen.height() && !drawn; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
                for (int x = 0; x + contentWidth <= screen.width(); ++x) {
                    // The content's top-left corner, and its top row as wide as the window now is.
                    if (row[x] != fill || (x > 0 && row[x - 1] == fill) || row[x + contentWidth - 1] != fill
                        || (x + contentWidth < screen.width() && row[x + contentWidth] == fill))
                        continue;
                    const QRect bar(x + contentWidth / 4, y - margins.top(), contentWidth / 2, margins.top());
                    const QRgb background = screen.pixel(bar.left(), bar.center().y());
                    QRect ink;
                    for (int by = bar.top(); by <= bar.bottom(); ++by)
                        for (int bx = bar.left(); bx <= bar.right(); ++bx)
                            if (screen.pixel(bx, by) != background)
                                ink |= QRect(bx, by, 1, 1);
                    if (!ink.isEmpty())
                        drawn = InkIn(GreyOf(screen), ink);
                    break;
                }
            }
            return drawn.has_value();
        },
        5000);
    HideBetweenFrames(&probe);
    return drawn;
}

// Whether the title bar of `window` shows its whole title: the title drawn on the screen as it is
// with room to spare, with nothing of it cut off or elided. `window` is shown anew for it, so that
// it is on top of any other.
inline bool TitleBarShowsWholeTitle(QWidget* window)
{
    const std::optional<DrawnInk> whole =
        TitleDrawnWithRoom(window->windowTitle(), window->windowHandle()->frameGeometry().width());
    if (!whole) {
        qWarning("TitleBarShowsWholeTitle: the title with room to spare was not found on the screen");
        return false;
    }
    HideBetweenFrames(window);
    window->show();
    if (!ActivateWindow(window))
        return false;
    // The compositor draws when it gets to it: looked at again until the probe is gone from the
    // screen. A title cut short is never found; the wait bounds only that.
    return QTest::qWaitFor(
        [&] {
            const QImage screen = CompositorScreen();
            return !ShowsProbe(screen) && ShowsInk(screen, *whole);
        },
        10000);
}

}  // namespace GuiTest
