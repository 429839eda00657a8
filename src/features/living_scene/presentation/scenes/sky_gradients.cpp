/*
 * Describes the gradients of sky and air in design units, without state and without painting. The
 * painters turn the specs into brushes and fill shapes whose centres and edges are set separately,
 * so a position changed here may need its counterpart changed there.
 */
#include "features/living_scene/presentation/scenes/sky_gradients.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_transform.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"

namespace {

constexpr Color kRayLight = Color::argb(0xFFFFF7E2);
constexpr Color kHaloCore = Color::argb(0xFFFFF4DA);
constexpr Color kHaloEdge = Color::argb(0xFFFCE7C0);
constexpr Color kMistWhite = Color::argb(0xFFFFFFFF);

} // namespace

LinearSpec raysGradient()
{
    // Runs upwards from the apex: 0.6 at y 592, 0.3 at y 446, nothing at y 300.
    return LinearSpec::vertical({kRayLight.withOpacity(0.6), kRayLight.withOpacity(0)}, {0, 1}, kRayApexY, 300);
}

RadialSpec sunHaloGradient(double sunX, double haloRadius)
{
    return RadialSpec(
        QPointF(sunX, 650), haloRadius, {kHaloCore.withOpacity(0.95), kHaloEdge.withOpacity(0.45), kHaloEdge.withOpacity(0)}, {0, 0.45, 1});
}

RadialSpec sunDiscGradient(double sunX)
{
    // The centre lies 3.3 above the painted circle's, and the radius is 3.3 larger, so both end at
    // the same lowest point: 646.7 + 36.3 = 650 + 33 = 683.
    return RadialSpec(QPointF(sunX, 646.7), 36.3, {Color::argb(0xFFFFFCF2), Color::argb(0xFFFFF0CE), Color::argb(0xFFFADCA3)}, {0, 0.6, 1});
}

LinearSpec hazeGradient(Color haze, double alpha)
{
    // Clear at both ends, so the filled strip shows no edge; the peak is at y 645.
    return LinearSpec::vertical({haze.withOpacity(0), haze.withOpacity(alpha), haze.withOpacity(0)}, {0, 0.5, 1}, 570, 720);
}

std::vector<RadialSpec> mistGradients(double core, double mid)
{
    std::vector<RadialSpec> specs;
    specs.reserve(kMistBands.size());
    // `paintMistBands` pairs specs and bands by index, so this order must stay the table's.
    for (const MistBand &band : kMistBands) {
        specs.push_back(RadialSpec::ellipse(band.x, band.y, band.halfWidth, band.halfHeight,
            {kMistWhite.withOpacity(core), kMistWhite.withOpacity(mid), kMistWhite.withOpacity(0)}, {0, 0.55, 1}));
    }
    return specs;
}

RadialSpec warmGlowGradient(double sunX, double radius, Color core, double coreAlpha, Color mid, double midAlpha, Color plain)
{
    // The clear last colour lets `warmGlowArea` fill just the square around the glow instead of
    // the whole viewport.
    return RadialSpec(
        QPointF(sunX, 630), radius, {core.withOpacity(coreAlpha), mid.withOpacity(midAlpha), plain.withOpacity(0)}, {0, 0.38, 1});
}

LinearSpec skyGradient(Color plain, const std::vector<Color> &stops, Color horizon)
{
    // The six positions below take two plains, three stops and the horizon, so `stops` needs three
    // colours. The doubled plain keeps the sky flat down to 0.4 of 932, about y 373.
    std::vector<Color> colours{plain, plain};
    colours.insert(colours.end(), stops.begin(), stops.end());
    colours.push_back(horizon);
    return LinearSpec::vertical(std::move(colours), {0, 0.4, 0.56, 0.66, 0.76, 1}, 0, 932);
}

LinearSpec storySkyGradient(Color plain, Color upper, Color lower, Color horizon, double horizonStop)
{
    // The fraction is measured for each colour against the horizon before it is shifted. With
    // `horizonStop` between 0.64 and 1 the positions stay in rising order.
    const auto moved = [plain, horizon](Color colour) { return shiftPlain(colour, plain, plainFraction(colour, horizon)); };
    return LinearSpec::vertical({plain, plain, moved(upper), moved(lower), horizon, horizon}, {0, 0.4, 0.56, 0.64, horizonStop, 1}, 0,
        SceneTransform::kDesignHeight);
}
