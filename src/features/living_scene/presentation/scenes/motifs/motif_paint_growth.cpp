/*
 * Paints wheat, a vine, grapes and the Eden scene's plants. The vine and the grapes are fixed
 * drawings made between enter and leave, in the motif's own coordinates. Wheat never enters the
 * motif: it applies the place, scale and arrival itself, stalk by stalk. paintGrowth hands shared
 * plant lists to paintSprouts and reads neither the motif's place nor its scale.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_growth.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/land_painters.h"
#include "features/living_scene/presentation/scenes/story/eden_plants.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>

namespace {

constexpr int kWheatFewest = 6;
constexpr int kWheatMost = 40;
constexpr double kWheatMostGrowth = 1.15;
constexpr Color kWheatStalk = Color::argb(0xFFC9A44F);
constexpr Color kWheatHead = Color::argb(0xFFE0BE63);

constexpr Color kTrellisInk = Color::argb(0xFF7A6247);
constexpr Color kStemInk = Color::argb(0xFF5B7A46);
constexpr Color kLeafInk = Color::argb(0xFF6FA05B);
constexpr Color kBerryInk = Color::argb(0xFF6B4F8A);
constexpr std::array<QPointF, 5> kVineLeaves{{{-18, -30}, {14, -22}, {-30, -50}, {26, -48}, {0, -40}}};
constexpr std::array<QPointF, 8> kVineBerries{{{-8, -18}, {-3, -14}, {-13, -14}, {-8, -10}, {22, -36}, {27, -32}, {17, -32}, {22, -28}}};

constexpr double kGrowthMost = 1.12;
// Size of the fixed growth array in paintGrowth, and so the most plants it paints; from a longer
// list it takes the first 24.
constexpr std::size_t kGrowthPlantsMost = 24;

} // namespace

void paintWheat(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const int count = std::clamp(motif.n, kWheatFewest, kWheatMost);
    const double g = std::clamp(brush.arrival, 0.0, kWheatMostGrowth);
    const double s = motif.s;
    const bool moving = brush.frame.animate;
    QPainter &p = brush.canvas;
    // Each stalk, a 1.4 wide stroke of a nearly upright curve, is filled as the ribbon
    // between that curve moved half the width left and right (its round top lies under the
    // head), and every stalk and head is its own small fill: the rasteriser's cost follows
    // the bounds of what it fills, so one path across the row costs several times as much.
    constexpr double kHalfStalk = 0.7;
    const QBrush stalkFill = fillInk(brush, kWheatStalk);
    const QBrush headFill = fillInk(brush, kWheatHead);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Centres the row on the motif, then nudges stalks by 0, 3 or 6 to break the even spacing.
        // For six stalks at scale 1 the offsets are -30, -15, 0, 6, 21 and 36. The nudge is not
        // scaled.
        const double baseX = motif.x + (i - (count - 1) / 2.0) * 12 * s + 3 * (i % 3);
        const double baseY = motif.y + (i % 2 == 1 ? 5 : 0);
        // Lengths run 26, 31, 36, 41 and repeat; scale and growth multiply them.
        const double length = (26 + 5 * (i % 4)) * s * g;
        // Runs from -2 to 2. The bend moves by m and the tip by 1.6 m, at most 3.2, while the foot
        // stays fixed, so the stalk curves rather than slides.
        const double m = moving ? 4 * alternate(3.2, brush.frame.time, -0.15 * i) - 2 : 0;
        const QPointF tip(baseX + 1.6 * m, baseY - length);
        const QPointF bend(baseX + m, baseY - 0.6 * length);
        QPainterPath stalk;
        stalk.moveTo(baseX - kHalfStalk, baseY);
        stalk.quadTo(bend.x() - kHalfStalk, bend.y(), tip.x() - kHalfStalk, tip.y());
        stalk.lineTo(tip.x() + kHalfStalk, tip.y());
        stalk.quadTo(bend.x() + kHalfStalk, bend.y(), baseX + kHalfStalk, baseY);
        stalk.closeSubpath();
        p.setBrush(stalkFill);
        p.drawPath(stalk);
        p.setBrush(headFill);
        p.drawEllipse(QPointF(tip.x(), tip.y() - 4), 2 * s, 5.5 * s);
    }
}

void paintVine(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    p.setPen(Qt::NoPen);
    const QBrush trellis = fillInk(brush, kTrellisInk);
    p.fillRect(QRectF(QPointF(-42, -60), QPointF(-38, 0)), trellis);
    p.fillRect(QRectF(QPointF(38, -60), QPointF(42, 0)), trellis);
    p.fillRect(QRectF(QPointF(-42, -60), QPointF(42, -57)), trellis);
    // Both stems go into one path and are stroked once. They end at -58, within the top bar, which
    // spans -60 to -57.
    QPainterPath stems;
    stems.moveTo(0, 0);
    stems.cubicTo(-30, -20, 30, -40, -36, -58);
    stems.moveTo(0, -10);
    stems.cubicTo(20, -24, -10, -44, 36, -58);
    p.strokePath(stems, QPen(brush.inkColor(kStemInk), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setPen(Qt::NoPen);
    p.setBrush(fillInk(brush, kLeafInk));
    for (const QPointF &leaf : kVineLeaves) {
        p.drawEllipse(leaf, 7.0, 5.0);
    }
    p.setBrush(fillInk(brush, kBerryInk));
    for (const QPointF &berry : kVineBerries) {
        p.drawEllipse(berry, 2.6, 2.6);
    }
    brush.leave();
}

void paintGrapes(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(QPointF(-40, -78), QPointF(40, -74)), fillInk(brush, kTrellisInk));
    p.setBrush(fillInk(brush, kBerryInk));
    for (int r = 0; r < 6; ++r) {
        // Rows hold 6, 5, 4, 3, 2 and 1 berries, 21 in total. Subtracting half the row's span
        // centres it: the top row runs from -25 to 25, and the last berry hangs at (0, -16).
        // Berries 10 apart and 10.8 across overlap slightly, leaving no gaps along a row.
        for (int j = 0; j <= 5 - r; ++j) {
            p.drawEllipse(QPointF((j - (5 - r) / 2.0) * 10, 10 * r - 66), 5.4, 5.4);
        }
    }
    p.setBrush(fillInk(brush, kLeafInk));
    p.drawEllipse(QPointF(-22, -72), 8.0, 5.0);
    brush.leave();
}

void paintGrowth(const MotifBrush &brush)
{
    const std::vector<Sprout> &plants = brush.motif.kind == MotifKind::flowers ? edenFlowers() : edenNearPlants();
    std::array<double, kGrowthPlantsMost> growths{};
    const std::size_t count = std::min(plants.size(), growths.size());
    // The plants share one growth, so they rise together; an arrival of 1.2 is held at 1.12. The
    // two spans below must have the same length, hence the common count.
    growths.fill(std::clamp(brush.arrival, 0.0, kGrowthMost));
    paintSprouts(
        brush.canvas, std::span<const Sprout>(plants.data(), count), std::span<const double>(growths.data(), count), brush.faded, 1);
}
