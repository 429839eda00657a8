/*
 * Computes colour lists for ring gradients and the end points of a drifting gradient.
 * rainbowRingColors() calls hsvColor() repeatedly, first to measure a hue and then to tune it,
 * while gradientRingColors() picks between a flat pair, the caller's list and a blend of the
 * palette. The functions share no state.
 */
#include "shared/state/gradient_ring_colors.h"

#include <algorithm>
#include <cmath>

Color hsvColor(double hue, double saturation, double value)
{
    // The second fmod handles negative hues: -30 stays -30 after the first, becomes 330 after the
    // addition and is kept. A hue of 360 becomes 0.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    const double chroma = saturation * value;
    const double secondary = chroma * (1.0 - std::abs(std::fmod(h / 60.0, 2.0) - 1.0));
    const double match = value - chroma;
    double red = 0, green = 0, blue = 0;
    if (h < 60) {
        red = chroma, green = secondary;
    } else if (h < 120) {
        red = secondary, green = chroma;
    } else if (h < 180) {
        green = chroma, blue = secondary;
    } else if (h < 240) {
        green = secondary, blue = chroma;
    } else if (h < 300) {
        red = secondary, blue = chroma;
    } else {
        red = chroma, blue = secondary;
    }
    const auto channel = [match](double c) { return std::uint8_t(std::clamp(std::lround((c + match) * 255.0), 0L, 255L)); };
    return Color{channel(red), channel(green), channel(blue), 255};
}

std::vector<Color> rainbowRingColors()
{
    constexpr int kSteps = 24;
    std::vector<Color> colors;
    colors.reserve(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        // The last step wraps from 360 to 0 and therefore repeats the first colour exactly.
        const double hue = std::fmod(i * 360.0 / kSteps, 360.0);
        const double pureLuminance = std::clamp(hsvColor(hue, 1.0, 1.0).relativeLuminance(), 0.0, 1.0);
        const double saturation = 0.5 + 0.4 * pureLuminance;
        double value = 1.0;
        Color color = hsvColor(hue, saturation, value);
        double luminance = color.relativeLuminance();
        while (luminance > 0.5) {
            // The factor follows a 2.2 gamma estimate: a luminance of 0.6 gives about 0.92. The
            // 0.99 cap makes each pass darken by at least 1 %, so the loop can't stall just above
            // 0.5.
            value *= std::clamp(std::pow(0.5 / luminance, 1.0 / 2.2), 0.5, 0.99);
            color = hsvColor(hue, saturation, value);
            luminance = color.relativeLuminance();
        }
        colors.push_back(color);
    }
    return colors;
}

std::vector<Color> aiColors()
{
    return {Color::argb(0xFF6366F1), Color::argb(0xFF14B8A6), Color::argb(0xFFF59E0B), Color::argb(0xFF22C55E), Color::argb(0xFFA855F7),
        Color::argb(0xFF3B82F6), Color::argb(0xFF6366F1)};
}

std::vector<Color> gradientRingColors(bool animate, const std::optional<std::vector<Color>> &colors, const AppColorSlots &palette)
{
    if (!animate) {
        const Color flat = palette.primary.withOpacity(0.4);
        return {flat, flat};
    }
    if (colors) {
        return *colors;
    }
    return {palette.primary, palette.accent, lerpColor(palette.primary, Color::argb(0xFFFFFFFF), 0.55), palette.accent, palette.primary};
}

std::pair<QPointF, QPointF> driftingGradientAxis(double t)
{
    // At t = 0.25 the axis runs from (0.25, 0) to (0.75, 1); at 0.5 it is vertical.
    return {QPointF(t, 0), QPointF(1.0 - t, 1)};
}
