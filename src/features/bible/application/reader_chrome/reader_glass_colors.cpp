/*
 * Computes each colour afresh from the current palette, with no state kept between calls. The wash
 * is composited over two backdrops, the bare background and a half-way mix with the text colour,
 * and an ink has to pass the contrast test on both. The accent fill is itself used as a wash when
 * its ink is chosen.
 */
#include "features/bible/application/reader_chrome/reader_glass_colors.h"

#include "shared/state/app_colors.h"

namespace {

constexpr double kGlassContrast = 3.0;

Color midpoint(Color a, Color b)
{
    return lerpColor(a, b, 0.5);
}

bool readsOnBoth(Color color, Color wash)
{
    return contrastRatio(color, readerGlassQuiet(wash)) >= kGlassContrast
        && contrastRatio(color, readerGlassBusiest(wash)) >= kGlassContrast;
}

} // namespace

Color readerControlBorder()
{
    return AppColors::primary().withOpacity(0.75);
}

Color readerControlFill()
{
    return compositeOver(AppColors::primary().withOpacity(0.30), AppColors::surface());
}

Color readerGlassWash()
{
    return AppColors::background().withOpacity(0.58);
}

Color readerGlassQuiet(std::optional<Color> wash)
{
    return compositeOver(wash.value_or(readerGlassWash()), AppColors::background());
}

Color readerGlassBusiest(std::optional<Color> wash)
{
    return compositeOver(wash.value_or(readerGlassWash()), midpoint(AppColors::background(), AppColors::text()));
}

bool readsOnReaderGlass(Color color, std::optional<Color> wash)
{
    return readsOnBoth(color, wash.value_or(readerGlassWash()));
}

Color readerGlassInk()
{
    return readsOnReaderGlass(AppColors::textSecondary()) ? AppColors::textSecondary() : AppColors::text();
}

Color readerGlassEdge(bool enabled)
{
    return AppColors::text().withOpacity(enabled ? 0.14 : 0.08);
}

Color readerGlassAccentFill()
{
    return compositeOver(AppColors::primary().withOpacity(0.18), readerGlassWash());
}

Color readerGlassAccentInk()
{
    const Color primary = AppColors::primary();
    const Color wash = readerGlassAccentFill();
    if (readsOnBoth(primary, wash)) {
        return primary;
    }
    // Equal luminance counts as a dark palette, so the search then goes lighter.
    const bool darkPalette = AppColors::text().relativeLuminance() >= AppColors::background().relativeLuminance();
    const HslColor hsl = HslColor::fromColor(primary);
    for (int i = 1; i <= 24; ++i) {
        // Steps count from the primary's own lightness: on a dark palette 0.50 tries 0.54, 0.58
        // and so on to 0.98, then 1.02 ends the search and the text colour is used.
        const double lightness = hsl.lightness + (darkPalette ? 0.04 : -0.04) * i;
        if (lightness < 0.0 || lightness > 1.0) {
            break;
        }
        const Color candidate = hsl.withLightness(lightness).toColor();
        if (readsOnBoth(candidate, wash)) {
            return candidate;
        }
    }
    return AppColors::text();
}
