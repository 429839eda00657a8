/*
 * Paints the storm's sky from back to front. The storm sky fills the view at full strength, and
 * the clear sky, moon and stars are laid over it at strength 1 - storm, so a single value blends
 * the two weathers. The cloud banks follow, with the bolt drawn partway through them so that the
 * later banks cover it.
 */
#include "features/living_scene/presentation/scenes/story/jonah_paint_sky.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/jonah_data.h"
#include "features/living_scene/presentation/scenes/story/jonah_shaders.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr Color kJonahMoonInk = Color::argb(0xFFE6EDF3);
constexpr Color kJonahBoltInk = Color::argb(0xFFEAF2FF);
// How far a cloud bank drifts to either side.
constexpr double kJonahCloudDrift = 60;

void jonahCloudBank(QPainter &painter, const SceneFrame &frame, const CloudBank &bank, const RadialSpec &spec, double storm)
{
    // Subtracting half the span centres the drift: alternate from 0 to 1 gives -30 to 30, and a
    // still frame keeps the bank at its own place.
    const double drift = frame.animate ? kJonahCloudDrift * alternate(bank.period, frame.time, bank.delay) - kJonahCloudDrift / 2 : 0;
    painter.save();
    painter.translate(drift, 0);
    painter.setPen(Qt::NoPen);
    // A calm sky keeps 30 % of a bank's opacity: 0.35 becomes 0.105 at storm 0 and stays 0.35 at
    // storm 1.
    painter.setBrush(spec.build(bank.opacity * (0.7 * storm + 0.3)));
    painter.drawEllipse(QRectF(bank.x - bank.radiusX, bank.y - bank.radiusY, 2 * bank.radiusX, 2 * bank.radiusY));
    painter.restore();
}

} // namespace

void paintJonahBack(QPainter &painter, const JonahShaders &shaders, const JonahValues &values, const SceneFrame &frame)
{
    const QRectF viewport = frame.transform.designViewport();
    const double storm = values.storm;
    painter.fillRect(viewport, shaders.stormSky().build(1.0));
    const double clear = 1 - storm;
    // At full storm the clear sky, moon and stars would be invisible, so they are skipped
    // altogether.
    if (clear > 0) {
        painter.fillRect(viewport, shaders.clearSky().build(clear));
        JonahPaint::_paintMoon(painter, shaders, frame, clear);
        paintStoryStars(painter, frame, clear);
    }
    for (std::size_t i = 0; i < kJonahCloudBanks.size(); ++i) {
        if (i == kJonahBoltBeforeBank) {
            JonahPaint::_paintBolt(painter, frame, storm);
        }
        // Banks and cloud gradients are matched by index, so both must keep the same order and
        // number.
        jonahCloudBank(painter, frame, kJonahCloudBanks[i], shaders.clouds()[i], storm);
    }
}

namespace JonahPaint {

void _paintMoon(QPainter &painter, const JonahShaders &shaders, const SceneFrame &frame, double strength)
{
    const double breathing = frame.animate ? 0.85 + 0.15 * bounce(frame.time, 8) : 1;
    // The halo is clear beyond its radius, so only its square within the view is filled.
    const RadialSpec &halo = shaders.moonHalo();
    const QRectF around(halo.center() - QPointF(halo.radius(), halo.radius()), QSizeF(2 * halo.radius(), 2 * halo.radius()));
    // The square is taken from the gradient's own centre and radius, so it follows any change to
    // the halo.
    painter.fillRect(frame.transform.designViewport() & around, halo.build(breathing * strength));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(dim(kJonahMoonInk, strength)));
    painter.drawEllipse(QPointF(kJonahMoonX, kJonahMoonY), kJonahMoonRadius, kJonahMoonRadius);
    painter.restore();
}

void _paintBolt(QPainter &painter, const SceneFrame &frame, double storm)
{
    const double opacity = boltOpacity(frame.animate, frame.time, storm);
    // Written as a negation so that a NaN opacity also draws nothing.
    if (!(opacity > 0)) {
        return;
    }
    static const QPainterPath &bolt = SceneGeometry::path(stormBoltPath());
    painter.strokePath(bolt, QPen(toQColor(dim(kJonahBoltInk, opacity)), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace JonahPaint
