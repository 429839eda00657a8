/*
 * Fills the app's shared colour slots from a theme palette and picks tones that stay readable on a
 * given background. The pickers read the slots as they are at the call, so a colour obtained
 * before applyPalette() does not follow the new theme. Each tries the theme's own colours first,
 * and the other three fall back on legibleOn().
 */
#include "shared/state/app_colors.h"

#include <algorithm>

namespace {

constexpr double kLegibleRatio = 4.5;
constexpr double kControlRatio = 3.0;
// Above this luminance a background counts as light.
constexpr double kLightBackgroundLuminance = 0.45;
constexpr double kLightnessStep = 0.04;
// With the step above, the search covers at most 24 × 0.04 = 0.96 of the lightness range.
constexpr int kMaxLightnessSteps = 24;
constexpr double kRangeTolerance = 1e-9;

} // namespace

void AppColors::applyPalette(const BibleThemePalette &palette)
{
    // Built apart and moved in whole, so a slot not set here returns to its default instead of
    // keeping the last theme's value.
    AppColorSlots next;
    next.background = palette.background;
    next.surface = palette.surface;
    next.surfaceLight = palette.surfaceLight;
    next.primary = palette.primary;
    next.primaryDark = palette.primaryDark;
    next.secondary = palette.secondary;
    next.accent = palette.accent;
    next.text = palette.text;
    next.textSecondary = palette.textSecondary;
    next.textMuted = palette.textMuted;
    next.border = palette.border;
    next.borderLight = palette.borderLight;
    next.themeGradient = palette.gradient;
    next.gradient = palette.gradient;
    // The root overlay paints the gradient behind the pages, so they must not cover it.
    next.scaffold = palette.hasGradient() ? Color::transparent() : palette.background;
    next.stainedGlass = palette.isStainedGlass();
    next.brightness = palette.brightness;
    next.warning = palette.brightness == Brightness::Dark ? Color::rgb(0xF5B642) : Color::rgb(0x8A5A00);
    s_slots = std::move(next);
}

Color legibleOn(Color background)
{
    if (contrastRatio(AppColors::text(), background) >= kLegibleRatio) {
        return AppColors::text();
    }
    if (contrastRatio(AppColors::background(), background) >= kLegibleRatio) {
        return AppColors::background();
    }
    // Neither theme colour reaches the ratio, so a fixed near-black or near-white is chosen by the
    // background's luminance alone.
    return background.relativeLuminance() > kLightBackgroundLuminance ? Color::rgb(0x11100F) : Color::rgb(0xF8F6F3);
}

Color accentOn(Color background, double minRatio)
{
    const Color primary = AppColors::primary();
    // The fallback works to legibleOn()'s own ratio; minRatio applies only to the primary colour.
    return contrastRatio(primary, background) >= minRatio ? primary : legibleOn(background);
}

Color controlToneOn(Color background, std::optional<Color> andFill)
{
    const auto serves = [&](Color tone) {
        // With a second fill given, a tone must stand out from both; the fallback below looks at
        // the background only.
        return contrastRatio(tone, background) >= kControlRatio && (!andFill || contrastRatio(tone, *andFill) >= kControlRatio);
    };
    if (serves(AppColors::textMuted())) {
        return AppColors::textMuted();
    }
    if (serves(AppColors::textSecondary())) {
        return AppColors::textSecondary();
    }
    return legibleOn(background);
}

Color readableHueOn(Color color, Color background, double minRatio)
{
    if (contrastRatio(color, background) >= minRatio) {
        return color;
    }
    const HslColor hsl = HslColor::fromColor(color);
    // Moves away from the background: darker on a light one, lighter on a dark one.
    const double step = background.relativeLuminance() > kLightBackgroundLuminance ? -kLightnessStep : kLightnessStep;
    // Starts at 1 because the unchanged colour was tested above. From lightness 0.60 on a dark
    // background it tries 0.64, 0.68 and so on up to 1.0, and returns the first that passes, the
    // one closest to the original.
    for (int i = 1; i <= kMaxLightnessSteps; ++i) {
        // The tolerance keeps a step that lands on 0 or 1 in exact arithmetic.
        const double lightness = hsl.lightness + step * i;
        if (lightness < -kRangeTolerance || lightness > 1.0 + kRangeTolerance) {
            break;
        }
        const Color candidate = hsl.withLightness(std::clamp(lightness, 0.0, 1.0)).toColor();
        if (contrastRatio(candidate, background) >= minRatio) {
            return candidate;
        }
    }
    return legibleOn(background);
}
