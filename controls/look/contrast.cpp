// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double minimum)
{
    if (ContrastRatio(wanted, background) >= minimum)
        return wanted;
    const QColor hsl = wanted.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    const float start = hsl.lightnessF();
    // Away from the background: a dark one needs a lighter text, a light one a darker text.
    const bool lighten = RelativeLuminance(background) < 0.18;
    constexpr int kSteps = 256;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float lightness = lighten ? start + (1.0f - start) * t : start * (1.0f - t);
        // Judged as it is drawn, in 8-bit channels: the finer colour can reach the contrast that
        // its rounding then misses (#a5a5ff on #424245: 4.495:1 as drawn).
        const QColor candidate = QColor::fromRgba(
            QColor::fromHslF(hue < 0 ? 0 : hue, saturation, lightness, hsl.alphaF()).rgba());
        if (ContrastRatio(candidate, background) >= minimum)
            return candidate;
    }
    const QColor white(Qt::white), black(Qt::black);
    return ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
}

QColor DistinctFromAll(const QColor& wanted, std::initializer_list<QColor> others, double minimum)
{
    const auto leastContrast = [&](const QColor& c) {
        double least = 21;
        for (const QColor& other : others)
            least = std::min(least, ContrastRatio(c, other));
        return least;
    };
    const QColor hsl = wanted.toHsl();
    const float hue = std::max(0.0f, hsl.hslHueF());
    const float start = hsl.lightnessF();
    constexpr int kSteps = 256;
    QColor best = wanted.toRgb();
    double bestContrast = leastContrast(best);
    float bestDistance = 2;
    for (int i = 0; i <= kSteps; ++i) {
        const float lightness = static_cast<float>(i) / kSteps;
        const QColor candidate = QColor::fromHslF(hue, hsl.hslSaturationF(), lightness, hsl.alphaF()).toRgb();
        const double contrast = leastContrast(candidate);
        const float distance = std::abs(lightness - start);
        const bool reaches = contrast >= minimum;
        const bool bestReaches = bestContrast >= minimum;
        if ((reaches && (!bestReaches || distance < bestDistance)) || (!reaches && !bestReaches && contrast > bestContrast)) {
            best = candidate;
            bestContrast = contrast;
            bestDistance = distance;
        }
    }
    return best;
}
