/*
 * Does colour arithmetic by turning 8-bit channels into fractions, computing in double and
 * rounding back with a clamp to 0..255. Luminance feeds the contrast ratio, and the HSL
 * conversions form a pair: fromColor takes a colour apart so that its lightness can be changed,
 * and toColor puts it together again.
 */
#include "utils/color.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB transfer curve, which is linear near black and a power curve above, because
// luminance weights apply to linear light.
double linearChannel(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t toChannel(double fraction)
{
    return std::uint8_t(std::clamp(std::lround(fraction * 255.0), 0L, 255L));
}

// Euclidean remainder, so that negative hue differences wrap into 0..m.
double positiveFmod(double value, double m)
{
    // fmod keeps the sign of its first operand: -0.5 with m = 6 stays -0.5 and becomes 5.5 here.
    const double r = std::fmod(value, m);
    return r < 0 ? r + m : r;
}

} // namespace

Color Color::withOpacity(double opacity) const
{
    return withAlpha(toChannel(std::clamp(opacity, 0.0, 1.0)));
}

QString Color::hex() const
{
    const QString rgbText = QStringLiteral("%1%2%3")
                                .arg(r, 2, 16, QLatin1Char('0'))
                                .arg(g, 2, 16, QLatin1Char('0'))
                                .arg(b, 2, 16, QLatin1Char('0'))
                                .toUpper();
    // Alpha goes first and only when the colour is not opaque: red with alpha 128 gives 80FF0000.
    return isOpaque() ? rgbText : QStringLiteral("%1").arg(a, 2, 16, QLatin1Char('0')).toUpper() + rgbText;
}

double Color::relativeLuminance() const
{
    return 0.2126 * linearChannel(r) + 0.7152 * linearChannel(g) + 0.0722 * linearChannel(b);
}

Color lerpColor(Color from, Color to, double t)
{
    // The channels are widened to double before subtracting, so a falling channel gives a negative
    // step. From 0 to 255 at t = 0.5 the result is 127.5, rounded to 128.
    const auto channel
        = [t](std::uint8_t a, std::uint8_t b) { return std::uint8_t(std::clamp(std::lround(a + (double(b) - double(a)) * t), 0L, 255L)); };
    return Color{channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

Color compositeOver(Color top, Color bottom)
{
    const double topAlpha = top.a / 255.0;
    const double bottomAlpha = bottom.a / 255.0;
    const double outAlpha = topAlpha + bottomAlpha * (1.0 - topAlpha);
    // Two fully transparent colours would otherwise divide by zero below.
    if (outAlpha <= 0) {
        return Color::transparent();
    }
    const auto channel = [&](std::uint8_t over, std::uint8_t under) {
        // Channels are weighted by alpha and then divided by the resulting alpha, since the stored
        // colour is not premultiplied. Black with alpha 128 over opaque white gives 255 * 127 /
        // 255 = 127.
        const double value = (over * topAlpha + under * bottomAlpha * (1.0 - topAlpha)) / outAlpha;
        return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
    };
    return Color{channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b),
        std::uint8_t(std::clamp(std::lround(outAlpha * 255.0), 0L, 255L))};
}

double contrastRatio(Color first, Color second)
{
    const double l1 = first.relativeLuminance();
    const double l2 = second.relativeLuminance();
    // Ordering by max and min makes the arguments interchangeable. The result runs from 1 for
    // equal luminance to 1.05 / 0.05 = 21 for black on white.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

HslColor HslColor::fromColor(Color color)
{
    const double red = color.r / 255.0;
    const double green = color.g / 255.0;
    const double blue = color.b / 255.0;
    const double maxChannel = std::max({red, green, blue});
    const double minChannel = std::min({red, green, blue});
    const double delta = maxChannel - minChannel;

    double hue = 0;
    // Greys have no spread between channels, so their hue stays 0 and the divisions by delta are
    // skipped.
    if (delta > 0) {
        if (maxChannel == red) {
            // Green below blue makes the quotient negative; wrapping it puts (255, 0, 128) near
            // 330 degrees instead of -30.
            hue = 60.0 * positiveFmod((green - blue) / delta, 6.0);
        } else if (maxChannel == green) {
            hue = 60.0 * ((blue - red) / delta + 2.0);
        } else {
            hue = 60.0 * ((red - green) / delta + 4.0);
        }
    }
    const double lightness = (maxChannel + minChannel) / 2.0;
    // White is answered apart because its divisor is zero. Black divides zero by zero, and the NaN
    // passes through the clamp and is turned into 0 on the next line.
    const double saturation = lightness == 1.0 ? 0.0 : std::clamp(delta / (1.0 - std::abs(2.0 * lightness - 1.0)), 0.0, 1.0);
    return HslColor{hue, std::isnan(saturation) ? 0.0 : saturation, lightness, color.a / 255.0};
}

HslColor HslColor::withLightness(double value) const
{
    HslColor copy = *this;
    copy.lightness = value;
    return copy;
}

Color HslColor::toColor() const
{
    // Chroma is the spread between the strongest and weakest channel, second is the middle
    // channel, and match lifts all three to the wanted lightness. Hue 30 with saturation 1 and
    // lightness 0.5 gives 1, 0.5 and 0, hence (255, 128, 0).
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double sector = hue / 60.0;
    const double second = chroma * (1.0 - std::abs(positiveFmod(sector, 2.0) - 1.0));
    const double match = lightness - chroma / 2.0;

    double red = 0, green = 0, blue = 0;
    // Each 60-degree sector decides which channel gets chroma and which gets second. A hue of
    // exactly 360 reaches the last branch with second at 0, giving the same colour as hue 0.
    if (hue < 60.0) {
        red = chroma, green = second;
    } else if (hue < 120.0) {
        red = second, green = chroma;
    } else if (hue < 180.0) {
        green = chroma, blue = second;
    } else if (hue < 240.0) {
        green = second, blue = chroma;
    } else if (hue < 300.0) {
        red = second, blue = chroma;
    } else {
        red = chroma, blue = second;
    }
    return Color{toChannel(red + match), toChannel(green + match), toChannel(blue + match), toChannel(alpha)};
}
