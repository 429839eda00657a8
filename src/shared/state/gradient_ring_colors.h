#pragma once

#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QPointF>

#include <optional>
#include <utility>
#include <vector>

// The colours of the moving rings and gradients that mark AI features and featured
// content, and the geometry of the drifting page gradient.

// HSV (hue in degrees, saturation and value 0..1) to an opaque colour, channels rounded.
Color hsvColor(double hue, double saturation, double value);

// 25 colours round the hue circle (the last repeats the first, so a sweep has no seam),
// bright hues kept more saturated, each darkened until its luminance is at most 0.5 so
// that light text stays legible on it.
std::vector<Color> rainbowRingColors();

// The seven AI colours (the first repeats at the end).
std::vector<Color> aiColors();

// What a gradient ring sweeps over: `colors` (else primary, accent, primary blended 55 %
// toward white, accent, primary) while animated; a flat primary at 40 % alpha otherwise,
// whatever `colors` holds.
std::vector<Color> gradientRingColors(
    bool animate, const std::optional<std::vector<Color>> &colors, const AppColorSlots &palette = AppColors::current());

// The drifting gradient's axis for the eased value `t`: from the point t of the way from
// the top-left to the top-right corner, to the point t of the way from the bottom-right to
// the bottom-left one, as fractions of the box.
std::pair<QPointF, QPointF> driftingGradientAxis(double t);
