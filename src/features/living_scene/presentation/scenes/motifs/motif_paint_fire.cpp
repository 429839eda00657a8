/*
 * Paints flames, glows, three kinds of fire and a column of smoke on the canvas a MotifBrush
 * carries. paintFlame and paintFireGlow draw about the painter's current origin without entering
 * the motif, so the caller places them first. paintFire and paintSmoke enter the motif, draw and
 * leave it again. Up is negative y, and later parts cover earlier ones, so the order of calls sets
 * the depth. Movement follows from the frame's time alone; no state is kept between frames.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"

#include "features/living_scene/application/ambient_timing.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {

// Size multiplies both width and height, so the layers share one foot and stay nested: a flame 16
// by 44 at rest has layers of 16 by 44, about 10.9 by 29.9 and about 5.8 by 15.8.
struct FlameLayer
{
    Color colour;
    double size;
    double opacity;
};

// Outside in.
constexpr std::array<FlameLayer, 3> kFlameLayers{{
    {Color::argb(0xFFE8842E), 1.0, 0.85},
    {Color::argb(0xFFF6B84A), 0.68, 0.9},
    {Color::argb(0xFFFFF0B0), 0.36, 0.95},
}};

constexpr Color kGlowInk = Color::argb(0xFFF6B84A);

struct FlamePlace
{
    double x;
    double width;
    double height;
    double phase;
};

constexpr std::array<FlamePlace, 5> kBushFlames{{{-12, 12, 30, 0}, {0, 16, 44, 2}, {12, 12, 32, 4}, {-5, 8, 22, 1}, {6, 8, 24, 3}}};
constexpr std::array<FlamePlace, 3> kFurnaceFlames{{{-10, 16, 34, 0}, {8, 18, 40, 2.5}, {0, 12, 26, 5}}};
constexpr std::array<FlamePlace, 3> kOpenFlames{{{-8, 22, 64, 0}, {6, 26, 86, 2}, {0, 16, 50, 4}}};

struct FireLeaf
{
    double x;
    double y;
    double r;
};

constexpr std::array<FireLeaf, 5> kBushLeaves{{{0, -14, 16}, {-14, -8, 12}, {14, -9, 12}, {-6, -24, 10}, {7, -25, 10}}};
constexpr Color kBushLeafInk = Color::argb(0xFF5E6B3F);
constexpr Color kBushTrunkInk = Color::argb(0xFF4A3B2A);
constexpr Color kFurnaceStone = Color::argb(0xFF8E7768);
constexpr Color kFurnaceStoneDark = Color::argb(0xFF4A3F38);
constexpr Color kFurnaceMouth = Color::argb(0xFF1A1210);
constexpr Color kSmokeInk = Color::argb(0xFFCFCBC2);
constexpr Color kSmokeInkDark = Color::argb(0xFF8C94A0);
constexpr int kSmokePuffs = 7;

// Saves and restores around each flame so that x counts from the fire's centre; otherwise the
// offsets would add up from flame to flame. y is the height of the shared foot.
template<std::size_t N>
void fireFlames(const MotifBrush &brush, const std::array<FlamePlace, N> &flames, double y)
{
    for (const FlamePlace &flame : flames) {
        brush.canvas.save();
        brush.canvas.translate(flame.x, y);
        paintFlame(brush, flame.width, flame.height, flame.phase);
        brush.canvas.restore();
    }
}

// The arch of stone and its mouth: up the left side to the shoulder, a clockwise half
// circle over the top, down the right side.
QPainterPath fireArch(double halfWidth, double shoulder)
{
    // The top lies at shoulder minus halfWidth: the furnace's stone (40, -50) reaches -90 and its
    // mouth (24, -36) reaches -60, leaving stone 30 thick above the opening and 16 at either side.
    QPainterPath path;
    path.moveTo(-halfWidth, 0);
    path.lineTo(-halfWidth, shoulder);
    // Qt's angles run counter-clockwise on screen: from 180° a sweep of −180° passes over
    // the top (y up) to 0°.
    path.arcTo(QRectF(-halfWidth, shoulder - halfWidth, 2 * halfWidth, 2 * halfWidth), 180, -180);
    path.lineTo(halfWidth, 0);
    path.closeSubpath();
    return path;
}

void fireBush(const MotifBrush &brush)
{
    paintFireGlow(brush, 70);
    QPainter &p = brush.canvas;
    const QBrush leaf = fillInk(brush, kBushLeafInk);
    for (const FireLeaf &l : kBushLeaves) {
        motifFillCircle(p, QPointF(l.x, l.y), l.r, leaf);
    }
    p.fillRect(QRectF(QPointF(-2, -8), QPointF(2, 0)), fillInk(brush, kBushTrunkInk));
    // The feet stand at -18, among the leaves, so the fire seems to come out of the bush; the
    // tallest flame ends at -62 at rest.
    fireFlames(brush, kBushFlames, -18);
}

void fireFurnace(const MotifBrush &brush)
{
    QPainter &p = brush.canvas;
    p.setPen(Qt::NoPen);
    p.fillPath(fireArch(40, -50), fillInk(brush, brush.dark ? kFurnaceStoneDark : kFurnaceStone));
    p.fillPath(fireArch(24, -36), fillInk(brush, kFurnaceMouth));
    paintFireGlow(brush, 60, 0.7);
    fireFlames(brush, kFurnaceFlames, 0);
}

void fireOpen(const MotifBrush &brush)
{
    paintFireGlow(brush, 80);
    fireFlames(brush, kOpenFlames, 0);
}

} // namespace

void paintFlame(const MotifBrush &brush, double width, double height, double phase)
{
    const double t = brush.frame.time;
    const double phi = 6 * t + phase;
    const bool moving = brush.frame.animate;
    // Height varies between 0.75 and 1.05 of the nominal. The lean moves the tip by at most 8% of
    // the layer's height while the foot stays put.
    const double e = moving ? 0.9 + 0.1 * std::sin(phi) + 0.05 * std::sin(2.3 * phi) : 1;
    const double lean = moving ? 0.08 * std::sin(0.7 * phi) : 0;
    QPainter &p = brush.canvas;
    p.setPen(Qt::NoPen);
    for (const FlameLayer &layer : kFlameLayers) {
        const double w = width * layer.size;
        const double h = height * layer.size * e;
        const double d = h * lean;
        QPainterPath path;
        path.moveTo(-w / 2, 0);
        path.cubicTo(-w / 2, -0.45 * h, -0.1 * w + d, -0.7 * h, d, -h);
        path.cubicTo(0.1 * w + d, -0.7 * h, w / 2, -0.45 * h, w / 2, 0);
        path.closeSubpath();
        p.fillPath(path, fillInk(brush, layer.colour, layer.opacity));
    }
}

void paintFireGlow(const MotifBrush &brush, double radius, double strength)
{
    const double b = brush.frame.animate ? 0.85 + 0.15 * bounce(brush.frame.time, 1.6) : 1;
    QRadialGradient glow(QPointF(0, 0), radius);
    glow.setColorAt(0, brush.inkColor(kGlowInk, strength * b));
    // Strength sets the centre alone and this ring keeps its 0.15, so a strength below that would
    // leave the centre fainter than the ring.
    glow.setColorAt(0.45, brush.inkColor(kGlowInk, 0.15 * b));
    glow.setColorAt(1, brush.inkColor(kGlowInk, 0));
    motifFillGlow(brush.canvas, QPointF(0, 0), radius, QBrush(glow));
}

void paintFire(const MotifBrush &brush)
{
    brush.enter();
    switch (brush.motif.v) {
    case 1:
        fireBush(brush);
        break;
    case 2:
        fireFurnace(brush);
        break;
    default:
        fireOpen(brush);
        break;
    }
    brush.leave();
}

void paintSmoke(const MotifBrush &brush)
{
    brush.enter(false);
    QPainter &p = brush.canvas;
    const Color colour = brush.dark ? kSmokeInkDark : kSmokeInk;
    const double t = brush.frame.time;
    for (int i = 0; i < kSmokePuffs; ++i) {
        const double p01 = brush.frame.animate ? cyclePhase(6 + 0.7 * i, t + 0.9 * i) : (i + 0.5) / kSmokePuffs;
        // Opacity is zero at both ends of the cycle, which hides the puff's jump from the top back
        // to the foot. It peaks at phase 0.1 with 0.9 * 0.45 = 0.405; at rest the lowest puff has
        // phase 0.5 / 7 and an opacity of about 0.30.
        const double f = p01 < 0.1 ? p01 / 0.1 : 1;
        const double opacity = (1 - p01) * 0.45 * f;
        const QPointF center(12 * std::sin(5 * p01 + i) + 4 * i * p01, -20 - 150 * p01);
        motifFillCircle(p, center, 10 + 26 * p01, fillInk(brush, colour, opacity));
    }
    brush.leave();
}
