#pragma once

#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QPointF>

#include <optional>
#include <vector>

// The look of cards across the app, built from the colour palette so that a palette change
// restyles every card at once. Each function makes a new value from the palette it is given
// (the current ones unless a test passes others); the views paint the values.

// A drop shadow: the shape moved by `offset`, grown by `spread` and blurred over `blur`
// logical pixels.
struct BoxShadowSpec
{
    Color color;
    QPointF offset;
    double blur = 0;
    double spread = 0;

    friend bool operator==(const BoxShadowSpec &, const BoxShadowSpec &) = default;
};

// Shadow lists moved a fraction `t` of the way: pairs blend; a shadow only one side has
// grows from, or shrinks to, nothing (offset, blur and spread scaled, colour kept).
std::vector<BoxShadowSpec> lerpShadows(const std::vector<BoxShadowSpec> &from, const std::vector<BoxShadowSpec> &to, double t);

// A linear gradient between two points given as fractions of the painted box ((0, 0)
// top-left, (1, 1) bottom-right), its colours evenly spaced.
struct LinearGradientSpec
{
    QPointF begin{0, 0};
    QPointF end{1, 1};
    std::vector<Color> colors;

    friend bool operator==(const LinearGradientSpec &, const LinearGradientSpec &) = default;
};

// The stained-glass picture laid over a card: the texture of `tint`, `seed` and `size`,
// scaled to cover the card, at `opacity`.
struct StainedGlassOverlaySpec
{
    Color tint;
    int seed = 7;
    int size = 360;
    double opacity = 0.3;

    friend bool operator==(const StainedGlassOverlaySpec &, const StainedGlassOverlaySpec &) = default;
};

// A card's whole decoration: fill (flat colour or gradient), texture, border, corners and
// shadows.
struct CardDecoration
{
    std::optional<Color> color;
    std::optional<LinearGradientSpec> gradient;
    std::optional<StainedGlassOverlaySpec> overlay;
    std::optional<Color> borderColor;
    double borderWidth = 0;
    double radius = 0;
    std::vector<BoxShadowSpec> shadows;

    friend bool operator==(const CardDecoration &, const CardDecoration &) = default;
};

// 0x59000000 at (0, 5), blur 14.
BoxShadowSpec cardShadow();

// On stained-glass palettes, the texture of the primary colour blended 66 % toward
// 0xFF0A0A14 (seed 7, size 360, opacity 0.3); none elsewhere.
std::optional<StainedGlassOverlaySpec> stainedGlassCardOverlay(const AppColorSlots &palette = AppColors::current());

// The theme gradient blended toward black (0.18, or 0.4 while it is painted as the page
// background); none with fewer than two colours.
std::optional<std::vector<Color>> deepenedCardGradient(const AppColorSlots &palette = AppColors::current());

// A top-left to bottom-right gradient over the deepened colours while the palette's
// gradient is meant for the mobile chrome only; none otherwise.
std::optional<LinearGradientSpec> stainedGlassCardGradient(const AppColorSlots &palette = AppColors::current());

// The background, blended 35 % toward black in a dark palette.
Color plainCardColor(const AppColorSlots &palette = AppColors::current());
// A card of the plain card colour with a 1 px border of the border slot, no shadow.
CardDecoration plainOutlinedCardDecoration(double radius, const AppColorSlots &palette = AppColors::current());

// The standard card: the deepened theme gradient while the palette keeps its gradient
// off the page background, else the surface colour; the stained-glass overlay; a 1 px
// border (`borderColor`, else the border slot); the card shadow unless `shadow` is off.
CardDecoration gradientCardDecoration(double radius, std::optional<Color> borderColor = std::nullopt, bool shadow = true,
    const AppColorSlots &palette = AppColors::current());

// A background counts as light for the accent card above luminance 0.5 (0.5 is dark).
bool countsAsLightCardBackground(double luminance);

// A card tinted by `accent`: on a light background (luminance above 0.5) a dark vertical
// gradient with a light border and the card shadow; on a dark one a translucent diagonal
// gradient with a translucent border and no shadow. The overlay unless `texture` is off.
CardDecoration accentCardDecoration(Color accent, double radius, bool texture = true, const AppColorSlots &palette = AppColors::current());

// A panel on `fill` under the stained-glass card gradient and overlay, with a 1 px border
// (`borderColor`, else the border slot) and no shadow.
CardDecoration stainedGlassPanelDecoration(
    Color fill, double radius, std::optional<Color> borderColor = std::nullopt, const AppColorSlots &palette = AppColors::current());
// That panel on the surface colour (the picker's preview, a suggestion box).
CardDecoration stainedGlassSurfaceDecoration(double radius, const AppColorSlots &palette = AppColors::current());
// An inset inside a card: the background at half alpha, no border, no shadow.
CardDecoration frostedInsetDecoration(double radius = 12, const AppColorSlots &palette = AppColors::current());

// `color` at `alpha` composited over the surface: the fill behind highlighted words.
Color textHighlightColor(Color color, double alpha, const AppColorSlots &palette = AppColors::current());
