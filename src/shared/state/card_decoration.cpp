/*
 * Builds the values that describe a card's look from palette slots, without painting anything or
 * changing the palette. Small functions supply the shadow, the overlay and the darkened gradient,
 * and the decoration functions combine them. Whether a card may carry the theme gradient turns on
 * one test: the theme gradient has colours while the page gradient is empty, which means the
 * palette keeps it off the page background.
 */
#include "shared/state/card_decoration.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Color kBlack = Color::argb(0xFF000000);
constexpr Color kWhite = Color::argb(0xFFFFFFFF);

BoxShadowSpec scaledShadow(const BoxShadowSpec &shadow, double factor)
{
    return BoxShadowSpec{shadow.color, shadow.offset * factor, shadow.blur * factor, shadow.spread * factor};
}

} // namespace

std::vector<BoxShadowSpec> lerpShadows(const std::vector<BoxShadowSpec> &from, const std::vector<BoxShadowSpec> &to, double t)
{
    std::vector<BoxShadowSpec> result;
    const std::size_t common = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < common; ++i) {
        const BoxShadowSpec &a = from[i];
        const BoxShadowSpec &b = to[i];
        result.push_back(BoxShadowSpec{lerpColor(a.color, b.color, t), a.offset + (b.offset - a.offset) * t, a.blur + (b.blur - a.blur) * t,
            a.spread + (b.spread - a.spread) * t});
    }
    // At most one of the two loops from here on runs, since `common` is the length of the shorter
    // list. At t = 0.25 an unmatched shadow of blur 8 gets blur 6 when it is leaving and blur 2
    // when it is arriving.
    for (std::size_t i = common; i < from.size(); ++i) {
        result.push_back(scaledShadow(from[i], 1.0 - t));
    }
    for (std::size_t i = common; i < to.size(); ++i) {
        result.push_back(scaledShadow(to[i], t));
    }
    return result;
}

BoxShadowSpec cardShadow()
{
    return BoxShadowSpec{Color::argb(0x59000000), QPointF(0, 5), 14, 0};
}

std::optional<StainedGlassOverlaySpec> stainedGlassCardOverlay(const AppColorSlots &palette)
{
    if (!palette.stainedGlass) {
        return std::nullopt;
    }
    return StainedGlassOverlaySpec{lerpColor(palette.primary, Color::argb(0xFF0A0A14), 0.66), 7, 360, 0.3};
}

std::optional<std::vector<Color>> deepenedCardGradient(const AppColorSlots &palette)
{
    if (palette.themeGradient.size() < 2) {
        return std::nullopt;
    }
    // The smaller step takes a channel of 255 to about 209, the larger one to about 153.
    const double toward = palette.gradient.empty() ? 0.18 : 0.4;
    std::vector<Color> colors;
    colors.reserve(palette.themeGradient.size());
    for (Color color : palette.themeGradient) {
        colors.push_back(lerpColor(color, kBlack, toward));
    }
    return colors;
}

std::optional<LinearGradientSpec> stainedGlassCardGradient(const AppColorSlots &palette)
{
    // The same test as AppColors::usesMobileGradientChrome(), made on the palette passed in
    // because that method reads only the shared slots.
    const bool mobileChrome = !palette.themeGradient.empty() && palette.gradient.empty();
    if (!mobileChrome) {
        return std::nullopt;
    }
    auto colors = deepenedCardGradient(palette);
    if (!colors) {
        return std::nullopt;
    }
    return LinearGradientSpec{QPointF(0, 0), QPointF(1, 1), std::move(*colors)};
}

Color plainCardColor(const AppColorSlots &palette)
{
    return palette.brightness == Brightness::Dark ? lerpColor(palette.background, kBlack, 0.35) : palette.background;
}

CardDecoration plainOutlinedCardDecoration(double radius, const AppColorSlots &palette)
{
    CardDecoration decoration;
    decoration.color = plainCardColor(palette);
    decoration.borderColor = palette.border;
    decoration.borderWidth = 1;
    decoration.radius = radius;
    return decoration;
}

CardDecoration gradientCardDecoration(double radius, std::optional<Color> borderColor, bool shadow, const AppColorSlots &palette)
{
    CardDecoration decoration;
    const bool mobileChrome = !palette.themeGradient.empty() && palette.gradient.empty();
    // Can still be empty when the theme gradient has a single colour; the flat surface colour then
    // steps in, so this card has exactly one of the two fills.
    const auto deepened = mobileChrome ? deepenedCardGradient(palette) : std::nullopt;
    if (deepened) {
        decoration.gradient = LinearGradientSpec{QPointF(0, 0), QPointF(1, 1), *deepened};
    } else {
        decoration.color = palette.surface;
    }
    decoration.overlay = stainedGlassCardOverlay(palette);
    decoration.borderColor = borderColor.value_or(palette.border);
    decoration.borderWidth = 1;
    decoration.radius = radius;
    if (shadow) {
        decoration.shadows = {cardShadow()};
    }
    return decoration;
}

bool countsAsLightCardBackground(double luminance)
{
    return luminance > 0.5;
}

CardDecoration accentCardDecoration(Color accent, double radius, bool texture, const AppColorSlots &palette)
{
    CardDecoration decoration;
    // Decided by the page background and not by the accent, so cards with different accents on one
    // page share a style.
    const bool light = countsAsLightCardBackground(palette.background.relativeLuminance());
    if (light) {
        // An accent channel of 200 becomes about 156 at the top and 108 at the bottom.
        decoration.gradient
            = LinearGradientSpec{QPointF(0.5, 0), QPointF(0.5, 1), {lerpColor(accent, kBlack, 0.22), lerpColor(accent, kBlack, 0.46)}};
        decoration.borderColor = lerpColor(accent, kWhite, 0.12);
        decoration.shadows = {cardShadow()};
    } else {
        decoration.gradient = LinearGradientSpec{QPointF(0, 0), QPointF(1, 1), {accent.withOpacity(0.4), accent.withOpacity(0.15)}};
        decoration.borderColor = accent.withOpacity(0.4);
    }
    decoration.borderWidth = 1;
    decoration.radius = radius;
    if (texture) {
        decoration.overlay = stainedGlassCardOverlay(palette);
    }
    return decoration;
}

CardDecoration stainedGlassPanelDecoration(Color fill, double radius, std::optional<Color> borderColor, const AppColorSlots &palette)
{
    CardDecoration decoration;
    decoration.color = fill;
    // Unlike in gradientCardDecoration, the flat colour stays set beside the gradient. For a
    // palette that yields no gradient the fill stands alone.
    decoration.gradient = stainedGlassCardGradient(palette);
    decoration.overlay = stainedGlassCardOverlay(palette);
    decoration.borderColor = borderColor.value_or(palette.border);
    decoration.borderWidth = 1;
    decoration.radius = radius;
    return decoration;
}

CardDecoration stainedGlassSurfaceDecoration(double radius, const AppColorSlots &palette)
{
    return stainedGlassPanelDecoration(palette.surface, radius, std::nullopt, palette);
}

CardDecoration frostedInsetDecoration(double radius, const AppColorSlots &palette)
{
    CardDecoration decoration;
    decoration.color = palette.background.withOpacity(0.5);
    decoration.radius = radius;
    return decoration;
}

// Source-over compositing: the surface counts only by the share the highlight lets through, and
// dividing by the combined alpha turns the weighted sum back into a plain channel value. Over an
// opaque surface at alpha 0.25, a channel of 200 above 100 gives 200 × 0.25 + 100 × 0.75 = 125.
// The alpha stored in `color` itself plays no part; only the argument does.
Color textHighlightColor(Color color, double alpha, const AppColorSlots &palette)
{
    const double a = std::clamp(alpha, 0.0, 1.0);
    const Color under = palette.surface;
    const double underAlpha = under.a / 255.0;
    const double outAlpha = a + underAlpha * (1.0 - a);
    // Both layers are fully transparent here, and going on would divide by zero.
    if (outAlpha <= 0) {
        return Color::transparent();
    }
    const auto channel = [&](std::uint8_t top, std::uint8_t bottom) {
        const double value = (top * a + bottom * underAlpha * (1.0 - a)) / outAlpha;
        // The bounds are long because std::lround returns long and std::clamp needs one type for
        // all three arguments.
        return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
    };
    return Color{channel(color.r, under.r), channel(color.g, under.g), channel(color.b, under.b),
        std::uint8_t(std::clamp(std::lround(outAlpha * 255.0), 0L, 255L))};
}
