/*
 * Paints a swaying serpent, two heads among bushes and a burning sword, each between the brush's
 * enter and leave. The bushes and heads come from two local helpers, while the sword borrows its
 * flames and glow from the fire painters, which draw about whatever origin the canvas has at the
 * time. Depth comes from drawing order alone, so moving a call changes what hides what. When the
 * frame is not animated, the sway, the bob and the turn are zero, which gives the resting pose.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_garden.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <array>

namespace {

constexpr Color kSerpentBody = Color::argb(0xFF6E7F4A);
constexpr Color kSerpentStripe = Color::argb(0xFFA9B77E);
constexpr Color kSerpentDots = Color::argb(0xFF4E5C33);
constexpr Color kSerpentEye = Color::argb(0xFF1E1B14);
constexpr Color kSerpentTongue = Color::argb(0xFFB8413A);
constexpr std::array<double, 5> kScaleDotPlaces{0.12, 0.30, 0.50, 0.68, 0.86};

constexpr Color kBushBase = Color::argb(0xFF6F9A5A);
constexpr Color kBushBaseShade = Color::argb(0xFF4E7A45);
constexpr Color kBushLight = Color::argb(0xFF93BE7A);

// Offsets and radius are multiples of the bush's radius. The five circles reach 1.65 radii to
// either side, 1.2 above the centre and 1 below, so a bush of radius 20 spans 33 each way, 24 up
// and 20 down.
struct BushCircle
{
    double dx;
    double dy;
    double k;
};

constexpr std::array<BushCircle, 5> kBushCircles{{{0, 0, 1}, {-0.9, 0.25, 0.75}, {0.9, 0.2, 0.75}, {-0.4, -0.5, 0.7}, {0.5, -0.5, 0.65}}};

struct HidingBush
{
    double x;
    double y;
    double r;
    double shade;
};

constexpr std::array<HidingBush, 2> kBackBushes{{{-20, -42, 18, 0.9}, {24, -40, 16, 0.85}}};
constexpr std::array<HidingBush, 3> kFrontBushes{{{-18, -20, 20, 0.35}, {20, -18, 19, 0.3}, {2, -12, 16, 0.15}}};
constexpr double kHeadRadius = 8.5;

constexpr Color kBladeInk = Color::argb(0xFFFFF6D8);
constexpr Color kGoldInk = Color::argb(0xFFD9B25A);
constexpr Color kGripInk = Color::argb(0xFF6E5238);

// Five circles of the base colour and two light ones, the deeper the shade the darker.
void bush(const MotifBrush &brush, QPointF center, double r, double shade)
{
    const QBrush base = fillInk(brush, lerpColor(kBushBase, kBushBaseShade, shade));
    // Shading moves the light colour only as far as the unshaded base, so the two highlights still
    // stand out on a fully shaded bush.
    const QBrush light = fillInk(brush, lerpColor(kBushLight, kBushBase, shade));
    for (const BushCircle &c : kBushCircles) {
        motifFillCircle(brush.canvas, center + QPointF(c.dx * r, c.dy * r), c.k * r, base);
    }
    motifFillCircle(brush.canvas, center + QPointF(-0.3 * r, -0.55 * r), 0.35 * r, light);
    motifFillCircle(brush.canvas, center + QPointF(0.5 * r, -0.3 * r), 0.3 * r, light);
}

// A head seen from behind: the face, a cap of hair over it (down to the shoulders when
// long) and a faint outline.
void head(const MotifBrush &brush, double x, double y, Color skin, Color hair, bool longHair)
{
    QPainter &p = brush.canvas;
    motifFillCircle(p, QPointF(x, y), kHeadRadius, fillInk(brush, skin));
    // The hair's lower edge lies this far below the head's centre. With 9 it passes the chin,
    // which is at 8.5; with 2 it leaves the lower part of the face bare.
    const double l = longHair ? 9 : 2;
    QPainterPath cap;
    cap.moveTo(x - kHeadRadius, y - 1);
    // Clockwise on screen over the top: a negative sweep in Qt's angles.
    cap.arcTo(QRectF(x - kHeadRadius, y - 1 - kHeadRadius, 2 * kHeadRadius, 2 * kHeadRadius), 180, -180);
    cap.lineTo(x + 7, y + l);
    cap.lineTo(x - 7, y + l);
    cap.closeSubpath();
    p.fillPath(cap, fillInk(brush, hair));
    p.setPen(QPen(brush.inkColor(hair, 0.35), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(x, y), kHeadRadius, kHeadRadius);
}

} // namespace

void paintSerpent(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    const bool moving = brush.frame.animate;
    const double t = brush.frame.time;
    // Turns a swing of 0..1 into -1..1. It enters just the last curve of the body and the head, so
    // the coils hold still while the neck moves.
    const double a = moving ? 2 * alternate(2.8, t) - 1 : 0;
    QPainterPath body;
    body.moveTo(-19, -43);
    body.cubicTo(-34, -40, -36, -22, -22, -20);
    body.cubicTo(-8, -18, -4, -32, -16, -36);
    body.cubicTo(-30, -40, -34, -18, -20, -10);
    body.cubicTo(-12, -6, a - 4, -8, a, -16);
    p.setBrush(Qt::NoBrush);
    p.strokePath(body, QPen(brush.inkColor(kSerpentBody), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(body, QPen(brush.inkColor(kSerpentStripe), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QBrush dots = fillInk(brush, kSerpentDots);
    // Dots are placed by fraction of the length of the body as it is bent in this frame, so they
    // travel with the neck instead of floating off it.
    for (const PolylineContour &contour : contoursOf(body)) {
        for (double place : kScaleDotPlaces) {
            motifFillCircle(p, contour.pointAt(place * contour.length()), 1.6, dots);
        }
    }
    // The head takes its place from the same sway as the neck, whose end at (a, -16) it covers; a
    // separate motion would part the two.
    const double h = a + 3;
    QPainterPath headPath;
    headPath.moveTo(h - 7, -23);
    headPath.quadTo(h + 9, -25, h + 10, -19);
    headPath.quadTo(h + 9, -13, h - 7, -15);
    headPath.closeSubpath();
    p.fillPath(headPath, fillInk(brush, kSerpentBody));
    motifFillCircle(p, QPointF(h + 3, -20.6), 1.3, fillInk(brush, kSerpentEye));
    // The tongue shows for the first 0.18 of each 2.4 s cycle, about 0.43 s, and starts at the
    // snout's tip, h + 10.
    if (moving && cyclePhase(2.4, t) < 0.18) {
        p.setPen(QPen(brush.inkColor(kSerpentTongue), 0.9));
        p.drawLine(QPointF(h + 10, -19), QPointF(h + 15, -19));
        p.drawLine(QPointF(h + 15, -19), QPointF(h + 17.5, -20.8));
        p.drawLine(QPointF(h + 15, -19), QPointF(h + 17.5, -17.2));
    }
    brush.leave();
}

void paintHiding(const MotifBrush &brush)
{
    brush.enter();
    // Back bushes, heads, front bushes: the first back bush rises to -63.6 behind a head centred
    // at -55, and would cover it if drawn later. The front bushes fill the space beneath.
    for (const HidingBush &b : kBackBushes) {
        bush(brush, QPointF(b.x, b.y), b.r, b.shade);
    }
    const double d = brush.frame.animate ? 1.5 * bounce(brush.frame.time, 5) : 0;
    head(brush, -14, -55 + d, Color::argb(0xFFD9B18E), Color::argb(0xFF3B2A1E), false);
    head(brush, 12, -53 + d, Color::argb(0xFFE2BC98), Color::argb(0xFF5A3A24), true);
    for (const HidingBush &b : kFrontBushes) {
        bush(brush, QPointF(b.x, b.y), b.r, b.shade);
    }
    brush.leave();
}

void paintFlamingSword(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    paintFireGlow(brush, 70, 0.5);
    // Swings from -12 to 12 degrees. The glow is already painted and is round about the pivot, so
    // it needs no turning; flames and sword turn together.
    const double sway = brush.frame.animate ? 24 * alternate(3.2, brush.frame.time) - 12 : 0;
    p.save();
    p.rotate(sway);
    paintFlame(brush, 26, 84, 0);
    paintFlame(brush, 16, 66, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(fillInk(brush, kBladeInk, 0.95));
    const std::array<QPointF, 3> blade{QPointF(-3.5, -10), QPointF(0, -76), QPointF(3.5, -10)};
    p.drawPolygon(blade.data(), int(blade.size()));
    p.setPen(QPen(brush.inkColor(kGoldInk, 0.7), 0.8));
    p.drawLine(QPointF(0, -12), QPointF(0, -70));
    // Shapes drawn with drawRoundedRect are outlined by the current pen, so the one used for the
    // blade's centre line has to go first. The guard then covers the lower ends of blade and line.
    p.setPen(Qt::NoPen);
    p.setBrush(fillInk(brush, kGoldInk));
    p.drawRoundedRect(QRectF(QPointF(-12, -12), QPointF(12, -8)), 2, 2);
    p.setBrush(fillInk(brush, kGripInk));
    p.drawRoundedRect(QRectF(QPointF(-2.5, -8), QPointF(2.5, 1)), 1.5, 1.5);
    motifFillCircle(p, QPointF(0, 1), 2.4, fillInk(brush, kGoldInk));
    p.restore();
    brush.leave();
}
