/*
 * Paints the sky with its lights, then the city wall and the river that flows from its middle
 * gate. Both layers work from back to front, so the order of the fills decides what covers what.
 * The river is drawn at full shape and squashed by a painter transform, which is shared so that
 * anything else lying on the water can follow it. A strength or reach that is not above 0 leaves
 * its element out.
 */
#include "features/living_scene/presentation/scenes/story/revelation_paint_city.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"
#include "features/living_scene/presentation/scenes/story/revelation_shaders.h"
#include "features/living_scene/presentation/scenes/story/river_of_life.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr double kRevelationWallTop = 616;
constexpr double kRevelationWallBottom = 650;
constexpr double kRevelationTopLineY = 616.5;
constexpr double kRevelationStonesBottom = 658;
constexpr Color kRevelationTopLineInk = Color::argb(0xFFFFF6DA);
constexpr Color kRevelationGateInk = Color::argb(0xFFFFFCF1);
// The fixed point of the river's unrolling, on the middle gate's axis and 4 units below the wall's
// foot at 650.
constexpr QPointF kRevelationSource(215, 654);

} // namespace

const QString &revelationTowers()
{
    static const QString data = QStringLiteral(
        "M41,650 L41,604 L52,596 L63,604 L63,650 Z M137,650 L137,604 L148,596 L159,604 L159,650 Z M271,650 L271,604 L282,596 L293,604 "
        "L293,650 Z M367,650 L367,604 L378,596 L389,604 L389,650 Z");
    return data;
}

const QString &revelationGates()
{
    // Each arch is as wide as twice its radius, so it is a half circle. The middle one, from x 198
    // to 232 with radius 17, peaks at 628 - 17 = 611, above the wall's top at 616.
    static const QString data = QStringLiteral(
        "M89,650 L89,634 A11,11 0 0 1 111,634 L111,650 Z M198,650 L198,628 A17,17 0 0 1 232,628 L232,650 Z M319,650 L319,634 A11,11 0 0 1 "
        "341,634 L341,650 Z");
    return data;
}

double revelationStoneLeft(int index)
{
    // The step of about 35.83 is wider than a stone, which leaves a gap of about 1 unit. Stone 6
    // starts at 0.5 + 215 = 215.5 and ends at 250.3.
    return 0.5 + index * SceneTransform::kDesignWidth / 12;
}

void paintRevelationBack(
    QPainter &painter, const RevelationShaders &shaders, const RevelationValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    paintSky(painter, frame, shaders.sky());
    const double breathing = frame.animate ? 0.75 + 0.25 * bounce(frame.time, 8) : 1;
    paintWarmGlow(painter, frame, shaders.warm(), values.lightFaded ? &faded : nullptr, values.light * breathing);
    // Written as a negated comparison so that a NaN strength also ends here.
    if (!(values.shafts > 0)) {
        return;
    }
    for (const LightShaft &shaft : kRevelationShafts) {
        // The still value 0.425 is what the formula gives for an alternate value of 0.5, so a
        // still frame shows the shafts at middle strength.
        const double sway = frame.animate ? 0.25 + 0.35 * alternate(shaft.period, frame.time, shaft.phase) : 0.425;
        painter.fillRect(
            QRectF(QPointF(shaft.left, shaft.top), QPointF(shaft.right, shaft.bottom)), shaders.shaft().build(sway * values.shafts));
    }
}

void paintRevelationLandA(
    QPainter &painter, const RevelationShaders &shaders, const RevelationValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    const SceneTransform &t = frame.transform;
    // Turns the horizontal offset back into design units and goes one further: with dx 30 and
    // scale 1.5 the left edge is -20 - 1 = -21.
    const double left = -(t.dx / t.scale) - 1;
    const double right = SceneTransform::kDesignWidth + t.extendRight() + 1;
    const QBrush &wall = shaders.wall().build();
    painter.fillRect(QRectF(QPointF(left, kRevelationWallTop), QPointF(right, kRevelationWallBottom)), wall);
    painter.fillPath(SceneGeometry::path(revelationTowers()), wall);
    painter.setPen(QPen(toQColor(kRevelationTopLineInk), 1.2));
    // At 1.2 thick the line covers y 615.9 to 617.1, so it hides the wall's upper edge and also
    // crosses the towers filled before it.
    painter.drawLine(QPointF(left, kRevelationTopLineY), QPointF(right, kRevelationTopLineY));
    painter.setPen(Qt::NoPen);
    // Filled after the line, because the middle gate rises through it and would otherwise be cut
    // by it.
    painter.fillPath(SceneGeometry::path(revelationGates()), toQColor(kRevelationGateInk));
    painter.fillRect(QRectF(QPointF(left, kRevelationWallBottom), QPointF(right, SceneTransform::kDesignHeight + t.extendBottom())),
        shaders.ground().build());
    // The jewels keep their colours even when a beat was missed: they are the city itself.
    for (int i = 0; i < int(kRevelationJewels.size()); ++i) {
        // The stones lie at y 650 to 658, inside the area the ground has just filled, so they have
        // to follow it.
        painter.fillRect(
            QRectF(revelationStoneLeft(i), kRevelationWallBottom, kRevelationStoneWidth, kRevelationStonesBottom - kRevelationWallBottom),
            toQColor(kRevelationJewels[std::size_t(i)]));
    }
    if (!(values.riverReach > 0) || !(values.river > 0)) {
        return;
    }
    painter.save();
    // The reach sets how far down the river has come, while values.river sets how strongly its
    // water is painted; both must be above 0.
    RevelationPaint::_unrollRiver(painter, values.riverReach);
    painter.fillPath(
        SceneGeometry::path(kRiverOfLifeOutline), shaders.riverWater().build(values.river, values.riverFaded ? &faded : nullptr));
    painter.restore();
}

namespace RevelationPaint {

void _unrollRiver(QPainter &painter, double reach)
{
    // Together the three calls map y to 654 + (y - 654) × reach and leave x alone: at reach 0.5 a
    // point at y 754 lands on 704. The change stays on the painter, so callers wrap this in save
    // and restore.
    painter.translate(kRevelationSource);
    painter.scale(1, reach);
    painter.translate(-kRevelationSource);
}

} // namespace RevelationPaint
