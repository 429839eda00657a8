/*
 * Paints an altar, a lampstand, an oil lamp and a pillar of cloud or fire. Each painter enters the
 * motif, draws its solid parts or puffs, and moves the origin to wherever a flame should stand
 * before calling paintFlame. Inner saves are restored before leave, so that the canvas states
 * close in the order they were opened. The altar alone goes on after leaving, because its smoke
 * enters the motif by itself.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_lamps.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <array>

namespace {

constexpr Color kAltarStone = Color::argb(0xFFB8A98F);
constexpr Color kAltarStoneDark = Color::argb(0xFF5B5248);
constexpr Color kAltarStripe = Color::argb(0xFF94846A);
constexpr Color kAltarStripeDark = Color::argb(0xFF3F3931);

struct Stone
{
    double left;
    double top;
    double width;
    double height;
};

// A base, two stones on it and one on top, measured from the altar's foot. The top edge at -34 is
// where paintAltar stands its fire, so the two must change together.
constexpr std::array<Stone, 4> kAltarStones{{{-30, -12, 60, 12}, {-24, -24, 22, 12}, {0, -24, 24, 12}, {-16, -34, 32, 10}}};

struct Flame
{
    double dx;
    double width;
    double height;
    double phase;
};

constexpr std::array<Flame, 3> kAltarFlames{{{-8, 12, 26, 0}, {5, 14, 34, 2}, {0, 8, 20, 4}}};

constexpr Color kLampstandGold = Color::argb(0xFFD9B25A);
constexpr Color kLampBody = Color::argb(0xFF8C6B4A);

constexpr Color kCloud = Color::argb(0xFFF5F1EA);
constexpr Color kCloudDark = Color::argb(0xFFB8C4D0);
constexpr Color kFireFoot = Color::argb(0xFFF6B84A);
constexpr Color kFireTop = Color::argb(0xFFFFF0B0);
constexpr int kPillarPuffs = 9;

} // namespace

void paintAltar(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    p.setPen(Qt::NoPen);
    const QBrush stone = fillInk(brush, brush.dark ? kAltarStoneDark : kAltarStone);
    const QBrush stripe = fillInk(brush, brush.dark ? kAltarStripeDark : kAltarStripe);
    for (const Stone &s : kAltarStones) {
        p.setBrush(stone);
        p.drawRoundedRect(QRectF(s.left, s.top, s.width, s.height), 3, 3);
        p.fillRect(QRectF(QPointF(s.left + s.width - 4, s.top + 2), QPointF(s.left + s.width - 1, s.top + s.height - 1)), stripe);
    }
    p.save();
    p.translate(0, -34);
    paintFireGlow(brush, 50, 0.5);
    for (const Flame &flame : kAltarFlames) {
        p.save();
        p.translate(flame.dx, 0);
        paintFlame(brush, flame.width, flame.height, flame.phase);
        p.restore();
    }
    p.restore();
    brush.leave();
    // The smoke of an offering reads pale against any sky.
    MotifBrush light = brush;
    light.dark = false;
    paintSmoke(light);
}

void paintLampstand(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    QPainterPath stand;
    stand.moveTo(0, 0);
    stand.lineTo(0, -70);
    stand.moveTo(-14, 0);
    stand.lineTo(14, 0);
    for (int k = 1; k <= 3; ++k) {
        for (const double g : {-1.0, 1.0}) {
            // Branches leave the stem at -38, -46 and -54 and end at 14, 28 and 42 to either side,
            // level at -70. g mirrors them; the higher a branch starts, the farther out it ends.
            stand.moveTo(0, -30 - 8 * k);
            stand.cubicTo(12.6 * k * g, -30 - 8 * k, 14 * k * g, -50 - 8 * k, 14 * k * g, -70);
        }
    }
    p.strokePath(stand, QPen(brush.inkColor(kLampstandGold), 3, Qt::SolidLine, Qt::RoundCap));
    for (const double x : {-42.0, -28.0, -14.0, 0.0, 14.0, 28.0, 42.0}) {
        p.save();
        p.translate(x, -72);
        // Places 14 apart give phases from -6 to 6 in steps of 2, so neighbouring flames flicker
        // out of step.
        paintFlame(brush, 6, 14, x / 7);
        p.restore();
    }
    paintFireGlow(brush, 90, 0.35);
    brush.leave();
}

void paintLamp(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    paintFireGlow(brush, 46, 0.5);
    QPainterPath body;
    body.moveTo(-14, -6);
    // The control point at 6 brings the curve's lowest point to exactly 0, so the bowl rests on
    // the motif's foot.
    body.quadTo(0, 6, 14, -6);
    body.lineTo(20, -8);
    body.lineTo(14, -10);
    body.quadTo(0, -14, -14, -10);
    body.closeSubpath();
    p.fillPath(body, fillInk(brush, kLampBody));
    p.save();
    p.translate(17, -9);
    paintFlame(brush, 7, 18, 1);
    p.restore();
    brush.leave();
}

void paintCloudPillar(const MotifBrush &brush)
{
    const bool fire = brush.motif.v == 1;
    brush.enter(false);
    QPainter &p = brush.canvas;
    p.scale(1, brush.arrival);
    p.setPen(Qt::NoPen);
    const Color cloud = brush.dark ? kCloudDark : kCloud;
    for (int i = 0; i < kPillarPuffs; ++i) {
        // Sways between -3 and 3, with a period from 6 s at the foot to 9.2 s at the top, so the
        // puffs drift apart.
        const double e = brush.frame.animate ? alternate(6 + 0.4 * i, brush.frame.time, -i) * 6 - 3 : 0;
        const QPointF center(e, -20 - 30 * i);
        // Centres lie 30 apart and radii shrink from 26 to 19.6, so neighbours still overlap at
        // the top and the column has no gaps.
        const double r = 26 - 0.8 * i;
        const Color c = fire ? lerpColor(kFireFoot, kFireTop, i / 9.0) : cloud;
        QRadialGradient puff(center, r);
        puff.setColorAt(0, brush.inkColor(c, fire ? 0.85 : 0.9));
        puff.setColorAt(0.55, brush.inkColor(c, fire ? 0.35 : 0.5));
        puff.setColorAt(1, brush.inkColor(c, 0));
        motifFillGlow(p, center, r, QBrush(puff));
    }
    if (fire) {
        paintFireGlow(brush, 110, 0.4);
    }
    brush.leave();
}
