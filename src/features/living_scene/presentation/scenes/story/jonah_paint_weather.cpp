/*
 * Lays the rain and spray down first and the lightning's wash last, so the wash also brightens the
 * drops beneath it. Both take their strength from the same storm value.
 */
#include "features/living_scene/presentation/scenes/story/jonah_paint_weather.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"
#include "theme/color_conversion.h"

#include <QPainter>

namespace {

constexpr Color kJonahFlashInk = Color::argb(0xFFD6E2FF);

} // namespace

void paintJonahWeather(QPainter &painter, const JonahValues &values, const SceneFrame &frame)
{
    if (!frame.animate) {
        return;
    }
    paintRainAndSpray(painter, frame, weatherStrength(values.storm));
    JonahPaint::_paintFlash(painter, frame, values.storm);
}

namespace JonahPaint {

void _paintFlash(QPainter &painter, const SceneFrame &frame, double storm)
{
    const double flash = flashOpacity(frame.animate, frame.time, storm);
    // The negated test also returns for a NaN opacity, which a plain `flash <= 0` would let
    // through.
    if (!(flash > 0)) {
        return;
    }
    painter.fillRect(frame.transform.designViewport(), toQColor(dim(kJonahFlashInk, flash)));
}

} // namespace JonahPaint
