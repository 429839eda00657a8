/*
 * Paints the evening pasture as five passes that build on each other: the far sheep and the
 * ripples lie on ground that the first land pass paints, and the near sheep on the ridge of the
 * second. The values say how strongly each element shows and whether its beat was missed. A missed
 * beat passes the washed-out colours on to that element, and a null pointer means its own colours.
 * No pass keeps state.
 */
#include "features/living_scene/presentation/scenes/story/psalm_paint.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/land_painters.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"
#include "features/living_scene/presentation/scenes/story/pasture_motes.h"
#include "features/living_scene/presentation/scenes/story/psalm_data.h"
#include "features/living_scene/presentation/scenes/story/psalm_life.h"
#include "features/living_scene/presentation/scenes/story/psalm_shaders.h"
#include "theme/color_conversion.h"

#include <QPainter>

namespace {

constexpr QPointF kPsalmSunGlowCenter(318, 630);
constexpr double kPsalmSunGlowRadius = 210;
constexpr double kPsalmRaysPivotX = 318;
constexpr QPointF kPsalmSunCenter(318, 628);
constexpr double kPsalmSunRadius = 24;
constexpr Color kPsalmHighlightInk = Color::argb(0xD9FBE3C6);
constexpr Color kPsalmWallInk = Color::argb(0xFFD9CFC0);
constexpr Color kPsalmRoofInk = Color::argb(0xFFB9A488);
constexpr Color kPsalmWindowInk = Color::argb(0xFFFBE3B0);
constexpr Color kPsalmPathInk = Color::argb(0xD9E3D6B6);
// The middle of the window square that _paintHouse draws from (74, 626) to (82, 634); move the two
// together.
constexpr QPointF kPsalmWindowCenter(78, 630);
constexpr double kPsalmWindowGlowRadius = 22;

// A colour of a missed beat's element: its washed-out variant when the set is given.
Color psalmInk(Color colour, const FadedColors *faded)
{
    return faded ? faded->of(colour) : colour;
}

void psalmFill(QPainter &painter, const QRectF &rect, Color colour)
{
    painter.fillRect(rect, toQColor(colour));
}

} // namespace

void paintPsalmBack(
    QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    paintSky(painter, frame, shaders.sky());
    // The glow breathes in size and strength; at rest it stands at its fullest.
    const double b = frame.animate ? bounce(frame.time, 9) : 1;
    painter.save();
    painter.translate(kPsalmSunGlowCenter);
    // Scaling between the two translations grows the glow about its own centre: at b 1 the radius
    // of 210 becomes 222.6.
    painter.scale(1 + 0.06 * b, 1 + 0.06 * b);
    painter.translate(-kPsalmSunGlowCenter);
    painter.setPen(Qt::NoPen);
    // The breath moves the strength between 0.85 and 1 times `sunGlow`.
    painter.setBrush(shaders.glow().build(values.sunGlow * (0.85 + 0.15 * b), values.sunFaded ? &faded : nullptr));
    painter.drawEllipse(kPsalmSunGlowCenter, kPsalmSunGlowRadius, kPsalmSunGlowRadius);
    painter.restore();
    // The rays belong to the house's beat, not the sun's: both their strength and their fading
    // come from it.
    paintRays(painter, frame, shaders.rays(), values.houseFaded ? &faded : nullptr, values.house, kPsalmRaysPivotX);
    painter.save();
    painter.setPen(Qt::NoPen);
    // The disc is built at a fixed strength of 1 with no washed-out set, so a missed sun beat
    // changes the glow alone.
    painter.setBrush(shaders.sunDisc().build(1));
    painter.drawEllipse(kPsalmSunCenter, kPsalmSunRadius, kPsalmSunRadius);
    painter.restore();
}

void paintPsalmLandA(
    QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    const FadedColors *green = values.greenFaded ? &faded : nullptr;
    // The dry ridge goes down first, and the green one is laid over the same shape at the strength
    // of `green`. At 0 the land is dry, and values between mix the two without a gap in the
    // ground.
    paintRidge(painter, frame, shaders.far(), shaders.farDry());
    paintRidge(painter, frame, shaders.far(), shaders.farWet(), values.green, green);
    // The mid ridge then covers the house's foot.
    PsalmPaint::_paintHouse(painter, shaders, values, faded);
    paintRidge(painter, frame, shaders.mid(), shaders.midDry());
    paintRidge(painter, frame, shaders.mid(), shaders.midWet(), values.green, green);
    // This return skips all that follows, so anything that doesn't depend on the water must be
    // painted above it.
    if (!(values.water > 0)) {
        return;
    }
    const FadedColors *water = values.waterFaded ? &faded : nullptr;
    painter.fillPath(SceneGeometry::path(psalmPond()), shaders.pond().build(values.water, water));
    painter.save();
    painter.setPen(Qt::NoPen);
    // The highlight follows the pond's strength and washed-out set, so the two appear and fade as
    // one.
    painter.setBrush(toQColor(dim(psalmInk(kPsalmHighlightInk, water), values.water)));
    painter.drawEllipse(PsalmPaint::_oval({300, 727, 26, 3.2}));
    painter.restore();
}

void paintPsalmGlow(QPainter &painter, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    // The ripples take no washed-out set and stay white after a missed beat; only the pond's reeds
    // fade.
    paintRipples(painter, frame, values.water);
    paintReeds(painter, frame, psalmPondReeds(), values.waterFaded ? &faded : nullptr, values.water);
    // The far sheep stand on the mid ridge, so they are drawn here, before the near ridge and the
    // mist.
    paintFlock(painter, frame, values.sheep, values.flockFaded ? &faded : nullptr, true, values.flockTone);
}

void paintPsalmLandB(
    QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    paintRidge(painter, frame, shaders.near(), shaders.nearDry());
    paintRidge(painter, frame, shaders.near(), shaders.nearWet(), values.green, values.greenFaded ? &faded : nullptr);
    if (!(values.pathReveal > 0)) {
        return;
    }
    const Color ink = dim(psalmInk(kPsalmPathInk, values.pathFaded ? &faded : nullptr), values.pathStrength);
    // The top edge climbs as the reveal grows: 0.5 puts it at y 857.85 and 1 at y 773, just above
    // the path's tip.
    const double top = kPsalmPathBottom - kPsalmPathRise * values.pathReveal;
    painter.save();
    // Intersecting keeps a clip the painter already carries, and the restore below ends this one.
    // The extra unit of height leaves room under the path's lowest point.
    painter.setClipRect(QRectF(0, top, 430, kPsalmPathBottom + 1 - top), Qt::IntersectClip);
    painter.fillPath(SceneGeometry::path(psalmWindingPath()), toQColor(ink));
    painter.restore();
}

void paintPsalmFront(
    QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    // The mist comes before the near flock, so it veils the land behind the sheep and not the
    // sheep themselves.
    if (values.valleyMist > 0) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(shaders.mist().build(values.valleyMist));
        painter.drawEllipse(PsalmPaint::_oval({210, 664, 260, 16}));
        painter.restore();
    }
    paintFlock(painter, frame, values.sheep, values.flockFaded ? &faded : nullptr, false, values.flockTone);
    // The corner reeds hang on no beat: they are drawn at full strength and in their own colours.
    paintReeds(painter, frame, psalmFrontReeds(), nullptr, 1);
    paintWarmMotes(painter, frame, values.motes);
}

namespace PsalmPaint {

void _paintHouse(QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const FadedColors &faded)
{
    if (!(values.house > 0)) {
        return;
    }
    const FadedColors *set = values.houseFaded ? &faded : nullptr;
    // Washing out comes first and dimming second, so a missed house still fades in with `house`.
    const auto ink = [&](Color colour) { return dim(psalmInk(colour, set), values.house); };
    psalmFill(painter, QRectF(QPointF(64, 620), QPointF(92, 640)), ink(kPsalmWallInk));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(ink(kPsalmRoofInk)));
    // The eaves reach 4 units past the wall on each side, from x 60 to 96 over a wall from 64 to
    // 92.
    const QPointF roof[] = {{60, 620}, {78, 606}, {96, 620}};
    painter.drawPolygon(roof, 3);
    painter.restore();
    psalmFill(painter, QRectF(QPointF(74, 626), QPointF(82, 634)), ink(kPsalmWindowInk));
    painter.save();
    painter.setPen(Qt::NoPen);
    // Painted last, since its radius of 22 spreads the light beyond the window over the wall and
    // roof.
    painter.setBrush(shaders.windowGlow().build(values.house, set));
    painter.drawEllipse(kPsalmWindowCenter, kPsalmWindowGlowRadius, kPsalmWindowGlowRadius);
    painter.restore();
}

} // namespace PsalmPaint
