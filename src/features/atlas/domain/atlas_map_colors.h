#pragma once

#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <array>
#include <cstddef>

// The atlas map's palette, derived from the app's colour slots so the map follows the
// theme the user chose. Immutable; equal when all eighteen values are.
struct AtlasMapColors
{
    Color sea;
    Color landFill;
    Color coast;
    Color water;
    Color landLabel;
    Color routeActive;
    Color routeFaded;
    Color pinFill;
    Color pinText;
    Color halo;
    Color homelandFill;
    Color homelandText;
    Color tagFill;
    Color tagText;
    Color waterLabel;
    Color mountain;
    Color regionLabel;
    // How strongly the shaded relief marks the land: 1.0 on a dark palette, else 0.9.
    double reliefOpacity = 0.9;

    // The palette is dark when the background's relative luminance is below this.
    static constexpr double kDarkLuminance = 0.25;

    static AtlasMapColors from(const AppColorSlots &app);
    // For the app's palette now; the map reads it at each build.
    static AtlasMapColors current() { return from(AppColors::current()); }

    // The eighteen values in slot order, the opacity as black of that opacity.
    std::array<Color, 18> all() const;

    bool operator==(const AtlasMapColors &other) const { return all() == other.all(); }
};

size_t qHash(const AtlasMapColors &colors, size_t seed = 0);
