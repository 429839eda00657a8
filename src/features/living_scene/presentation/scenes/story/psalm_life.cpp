/*
 * Holds the tables of reeds and ripples and draws them and the flock, taking each pose from
 * PsalmPoses by period, phase and time. Callers choose the strength, the washed-out set and which
 * half of the flock to draw, so the same functions serve several layers of the scene. Moving
 * shapes keep their fixed path data; only the painter's transform changes from frame to frame.
 */
#include "features/living_scene/presentation/scenes/story/psalm_life.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/story/psalm_timeline.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr Color kPsalmFrontReedInk = Color::argb(0xFF8B9D6B);
constexpr Color kPsalmPondReedInk = Color::argb(0xFF8C9A6A);

} // namespace

const std::array<Reeds, 2> &psalmFrontReeds()
{
    // Built on the first call and kept until the program ends, so the returned reference and any
    // span over it stay valid.
    static const std::array<Reeds, 2> table{{
        {QStringLiteral("M18,932 q-2,-14 -8,-22 M22,932 q0,-16 2,-26 M28,932 q3,-12 9,-18"), 23, 932, 1.6, kPsalmFrontReedInk, 6.0, 0},
        {QStringLiteral("M404,932 q-2,-14 -8,-22 M408,932 q0,-16 2,-26 M414,932 q3,-12 9,-18"), 409, 932, 1.6, kPsalmFrontReedInk, 5.2,
            -1.4},
    }};
    return table;
}

const std::array<Reeds, 2> &psalmPondReeds()
{
    static const std::array<Reeds, 2> table{{
        {QStringLiteral("M84,727 v-13 M88,726 v-17 M92,727 v-11"), 88, 727, 1.4, kPsalmPondReedInk, 5.0, 0},
        {QStringLiteral("M346,727 v-12 M350,726 v-16 M354,728 v-10"), 350, 727, 1.4, kPsalmPondReedInk, 5.0, -2.0},
    }};
    return table;
}

const std::array<Ripple, 5> &psalmRipples()
{
    static const std::array<Ripple, 5> table{{
        {QStringLiteral("M112,727 h40"), 3.2, 0},
        {QStringLiteral("M182,736 h56"), 4.1, -1.0},
        {QStringLiteral("M258,733 h34"), 3.6, -2.0},
        {QStringLiteral("M150,742 h30"), 4.6, -0.5},
        {QStringLiteral("M226,718 h24"), 3.9, -1.5},
    }};
    return table;
}

void paintFlock(QPainter &painter, const SceneFrame &frame, std::span<const double> sheep, const FadedColors *faded, bool far, double tone)
{
    // The shorter of the two lengths ends the loop, so a short span of scales leaves the last
    // sheep undrawn instead of reading past its end.
    for (std::size_t i = 0; i < kPsalmFlock.size() && i < sheep.size(); ++i) {
        const Sheep &one = kPsalmFlock[i];
        // Skipping rather than filtering keeps `i` the row in the whole flock, which `sheep[i]`
        // relies on.
        if (one.far != far) {
            continue;
        }
        const double head = one.lying ? PsalmPoses::noddingHead(one.period, one.phase, frame.time, frame.animate)
                                      : PsalmPoses::grazingHead(one.period, one.phase, frame.time, frame.animate);
        paintSheep(painter, one, faded, head, sheep[i], tone);
    }
}

void paintReeds(QPainter &painter, const SceneFrame &frame, std::span<const Reeds> reeds, const FadedColors *faded, double strength)
{
    if (!(strength > 0)) {
        return;
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const Reeds &tuft : reeds) {
        const double sway = PsalmPoses::reedSway(tuft.period, tuft.phase, frame.time, frame.animate);
        const Color ink = faded ? faded->of(tuft.color) : tuft.color;
        painter.setPen(QPen(toQColor(dim(ink, strength)), tuft.width, Qt::SolidLine, Qt::RoundCap));
        // Each tuft turns inside its own save and restore; otherwise its sway would carry over to
        // the next tuft.
        painter.save();
        // Moving the pivot to the origin and back makes the turn happen about it. The pivots lie
        // at the strokes' lower ends, so the feet stay nearly still while the tips swing.
        painter.translate(tuft.pivotX, tuft.pivotY);
        painter.rotate(sway);
        painter.translate(-tuft.pivotX, -tuft.pivotY);
        painter.drawPath(SceneGeometry::path(tuft.path));
        painter.restore();
    }
    painter.restore();
}

void paintRipples(QPainter &painter, const SceneFrame &frame, double strength)
{
    if (!(strength > 0)) {
        return;
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const Ripple &ripple : psalmRipples()) {
        const double p = PsalmPoses::rippleSwing(ripple.period, ripple.phase, frame.time, frame.animate);
        QColor white(Qt::white);
        // At full strength the opacity runs from 0.2 at p 0 to 0.68 at p 1; the clamp keeps a
        // larger strength within the range of an alpha.
        white.setAlphaF(float(std::clamp((0.25 + 0.6 * p) * 0.8 * strength, 0.0, 1.0)));
        painter.setPen(QPen(white, 1.2, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        // The offset goes from −4 at p 0 to +4 at p 1, so p 0.5 leaves the line where its path
        // puts it.
        painter.translate(8 * p - 4, 0);
        painter.drawPath(SceneGeometry::path(ripple.path));
        painter.restore();
    }
    painter.restore();
}

namespace PsalmPaint {

QRectF _oval(const Oval &oval)
{
    // {300, 727, 26, 3.2} becomes a rectangle at (274, 723.8), 52 wide and 6.4 high.
    return QRectF(oval.cx - oval.rx, oval.cy - oval.ry, 2 * oval.rx, 2 * oval.ry);
}

} // namespace PsalmPaint
