/*
 * Paints lightning, a glory of light and a clouded mountain. Lightning and glory work in scene
 * coordinates, since both fill the whole design viewport, and they apply the motif's place and
 * scale by hand; the mountain is drawn between enter and leave. One nine-second cycle drives the
 * bolts: its phase goes through lightningBolt or lightningFlash, and the resulting strength
 * becomes an opacity. Bolts appear only while the scene moves.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_light.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/story_keyframes.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <array>

namespace {

constexpr double kStormCycle = 9;
constexpr Color kSkyFlashInk = Color::argb(0xFFD6E2FF);
constexpr Color kBoltInk = Color::argb(0xFFEAF2FF);

constexpr Color kGloryCore = Color::argb(0xFFFFFDF4);
constexpr Color kGloryEdge = Color::argb(0xFFFCF0CF);
constexpr Color kShaftInk = Color::argb(0xFFFFFDF5);

struct GloryShaft
{
    double offset;
    double width;
    double period;
    double delay;
};

constexpr std::array<GloryShaft, 3> kGloryShafts{{{0, 20, 5, 0}, {-120, 12, 6.5, -2}, {110, 12, 5.8, -3.5}}};
// The middle of the moving range in paintGlory, 0.25 + 0.35 / 2, so a still scene shows average
// shafts.
constexpr double kStillShaft = 0.425;

constexpr std::array<QPointF, 7> kMountainBody{{{-170, 0}, {-96, -96}, {-60, -70}, {0, -190}, {48, -120}, {90, -150}, {170, 0}}};
constexpr Color kMountainInk = Color::argb(0xFF9E9389);
constexpr Color kMountainInkDark = Color::argb(0xFF1F2A36);
constexpr Color kCloudInk = Color::argb(0xFFD9D5CE);
constexpr Color kCloudInkDark = Color::argb(0xFF8C94A0);
constexpr int kCloudPuffs = 6;

const QPainterPath &lightningBoltPath()
{
    // Looked up on the first call and kept for the rest of the program, so a bolt costs no further
    // lookup per frame.
    static const QPainterPath &bolt = SceneGeometry::path(stormBoltPath());
    return bolt;
}

void strokeBolt(const MotifBrush &brush, double strength)
{
    // The width of 2 is in the painter's current units, so a motif at scale 0.5 gets a stroke 1
    // wide.
    brush.canvas.strokePath(lightningBoltPath(), QPen(brush.inkColor(kBoltInk, strength), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

double lightningBolt(double phase)
{
    return keyframePulse(kBoltKeys, phase);
}

double lightningFlash(double phase)
{
    return keyframePulse(kFlashKeys, phase);
}

void paintLightning(const MotifBrush &brush)
{
    if (!brush.frame.animate) {
        return;
    }
    const Motif &motif = brush.motif;
    // Variants 0, 1 and 2 strike three seconds apart; variant 3 is a full cycle off and coincides
    // with 0.
    const double phase = cyclePhase(kStormCycle, brush.frame.time, 3.0 * motif.v);
    const double flash = lightningFlash(phase);
    const double bolt = lightningBolt(phase);
    QPainter &p = brush.canvas;
    if (flash > 0) {
        motifFillUnsmoothed(p, brush.frame.transform.designViewport(), brush.inkColor(kSkyFlashInk, flash));
    }
    if (bolt > 0) {
        p.save();
        // This shift comes before the scale and is not affected by it. At scale 1 the path's point
        // (112, 612) falls on the motif; at 0.5 it falls 56 left of it and 306 above.
        p.translate(motif.x - 112, motif.y - 612);
        p.scale(motif.s, motif.s);
        strokeBolt(brush, bolt);
        p.restore();
    }
}

void paintGlory(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const double s = motif.s;
    const bool moving = brush.frame.animate;
    const double t = brush.frame.time;
    const double a = moving ? 0.75 + 0.25 * bounce(t, 8) : 1;
    QPainter &p = brush.canvas;
    const QPointF center(motif.x, motif.y);
    QRadialGradient radiance(center, 340 * s);
    radiance.setColorAt(0, brush.inkColor(kGloryCore, (brush.dark ? 0.45 : 0.9) * a));
    radiance.setColorAt(0.45, brush.inkColor(kGloryEdge, (brush.dark ? 0.2 : 0.5) * a));
    radiance.setColorAt(1, brush.inkColor(kGloryEdge, 0));
    // Past its radius the gradient continues its last, fully transparent stop, so filling the
    // viewport leaves the rest of the scene unchanged.
    motifFillUnsmoothed(p, brush.frame.transform.designViewport(), radiance);
    const QColor clear = brush.inkColor(kShaftInk, 0);
    for (const GloryShaft &shaft : kGloryShafts) {
        const double l = moving ? 0.25 + 0.35 * alternate(shaft.period, t, shaft.delay) : kStillShaft;
        // Scale spreads the shafts but does not widen them: at scale 2 the second one begins at
        // 240 + 6 = 246 left of the motif.
        const double left = motif.x + shaft.offset * s - shaft.width / 2;
        const double top = motif.y - 300 * s;
        QLinearGradient light(QPointF(0, top), QPointF(0, motif.y));
        light.setColorAt(0, clear);
        light.setColorAt(1, brush.inkColor(kShaftInk, 0.9 * l));
        p.fillRect(QRectF(QPointF(left, top), QPointF(left + shaft.width, motif.y)), light);
    }
}

void paintMountain(const MotifBrush &brush)
{
    brush.enter(false);
    QPainter &p = brush.canvas;
    const bool moving = brush.frame.animate;
    const double t = brush.frame.time;
    p.setPen(Qt::NoPen);
    p.setBrush(fillInk(brush, brush.dark ? kMountainInkDark : kMountainInk));
    p.drawPolygon(kMountainBody.data(), int(kMountainBody.size()));
    const Color cloud = brush.dark ? kCloudInkDark : kCloudInk;
    for (int i = 0; i < kCloudPuffs; ++i) {
        // Still puffs take phases 0, 1/6 up to 5/6, from the summit at -190 upwards, growing from
        // radius 18 to 43 and thinning from opacity 0.5 to about 0.08.
        const double phase = moving ? cyclePhase(7 + 0.9 * i, t + 1.3 * i) : i / double(kCloudPuffs);
        const QPointF center(20 * (i % 3) - 20 + 30 * phase, -190 - 70 * phase);
        motifFillCircle(p, center, 18 + 30 * phase, fillInk(brush, cloud, (1 - phase) * 0.5));
    }
    if (brush.motif.v == 1 && moving) {
        const double bolt = lightningBolt(cyclePhase(kStormCycle, t));
        if (bolt > 0) {
            p.save();
            // The path point that paintLightning sets on its motif at scale 1 lands here at (0,
            // -78), below the summit and within the mountain's body. No sky flash goes with this
            // bolt.
            p.translate(-112, -690);
            strokeBolt(brush, bolt);
            p.restore();
        }
    }
    brush.leave();
}
