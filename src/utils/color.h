#pragma once

#include <QString>

#include <cstdint>

// An 8-bit-per-channel colour with alpha, the value every theme slot and palette holds.
// GUI-free so that palettes and the contrast rules live in the core library; the widget
// side converts with `toQColor` (theme/color_conversion.h).
struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // From 0xRRGGBB, fully opaque.
    static constexpr Color rgb(std::uint32_t rrggbb)
    {
        return Color{std::uint8_t((rrggbb >> 16) & 0xFF), std::uint8_t((rrggbb >> 8) & 0xFF), std::uint8_t(rrggbb & 0xFF), 255};
    }
    // From 0xAARRGGBB.
    static constexpr Color argb(std::uint32_t aarrggbb)
    {
        return Color{std::uint8_t((aarrggbb >> 16) & 0xFF), std::uint8_t((aarrggbb >> 8) & 0xFF), std::uint8_t(aarrggbb & 0xFF),
            std::uint8_t((aarrggbb >> 24) & 0xFF)};
    }
    static constexpr Color transparent() { return Color{0, 0, 0, 0}; }

    constexpr std::uint32_t toArgb() const { return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
    constexpr bool isOpaque() const { return a == 255; }
    constexpr Color withAlpha(std::uint8_t alpha) const { return Color{r, g, b, alpha}; }
    // Alpha as a fraction, rounded to the nearest step (0.4 gives 102).
    Color withOpacity(double opacity) const;

    // "RRGGBB" for an opaque colour, else "AARRGGBB"; upper case.
    QString hex() const;

    // WCAG 2 relative luminance (alpha ignored): each channel linearised (c / 12.92 up to
    // 0.03928, else ((c + 0.055) / 1.055)^2.4), weighted 0.2126, 0.7152, 0.0722.
    double relativeLuminance() const;

    friend constexpr bool operator==(Color, Color) = default;
};

// Each channel (alpha too) moved the fraction `t` from `from` towards `to`, rounded to
// the nearest 8-bit step: "blended 35 % toward black" is lerpColor(c, black, 0.35).
Color lerpColor(Color from, Color to, double t);

// `top` painted over `bottom` (source-over alpha compositing), rounded to 8-bit steps.
Color compositeOver(Color top, Color bottom);

// WCAG 2 contrast ratio of two colours: (lighter + 0.05) / (darker + 0.05), 1 to 21.
double contrastRatio(Color first, Color second);

// Hue (degrees 0..360), saturation, lightness and alpha (0..1) in double precision, so
// that lightness steps of a few hundredths land where they should before the result is
// rounded back to 8-bit channels.
struct HslColor
{
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    double alpha = 1;

    static HslColor fromColor(Color color);
    HslColor withLightness(double value) const;
    // Channels rounded to the nearest 8-bit value.
    Color toColor() const;
};
