/*
 * Paints the harp, the potter's wheel, the throne and the scroll in local units, with the foot
 * near y = 0 and heights negative. Each painter enters the brush, lays its shapes from back to
 * front and leaves it again. The harp, potter and throne take their motion from the frame's time,
 * while the scroll reads no clock. Only the throne needs a helper, upperHalf, for the two arcs of
 * its bow.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_regalia.h"

#include "features/living_scene/application/ambient_timing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

constexpr Color kHarpFrame = Color::argb(0xFF9A7A4E);
constexpr Color kHarpStrings = Color::argb(0xFFEFE2C4);

constexpr Color kPotterWood = Color::argb(0xFF7A6247);
constexpr Color kPotterMark = Color::argb(0xFF5A4A38);
constexpr Color kPotterClay = Color::argb(0xFFB8714E);

constexpr Color kThroneSea = Color::argb(0xFFDDEFF3);
constexpr Color kThroneOuterBow = Color::argb(0xFF8FCBA6);
constexpr Color kThroneInnerBow = Color::argb(0xFFC9E8D4);
constexpr Color kThroneGold = Color::argb(0xFFD9B25A);
constexpr Color kThroneLamps = Color::argb(0xFFFFE9A8);
constexpr Color kThroneGlory = Color::argb(0xFFFFF6D8);

constexpr Color kScrollSheet = Color::argb(0xFFF3E9D2);
constexpr Color kScrollRollers = Color::argb(0xFF8C6B4A);
constexpr Color kScrollWriting = Color::argb(0xFF9C8C6E);

// The upper half of the circle of the diameter about the centre, from its left end over
// the top to its right.
QPainterPath upperHalf(QPointF center, double diameter)
{
    const double r = diameter / 2;
    const QRectF box(center.x() - r, center.y() - r, diameter, diameter);
    QPainterPath path;
    // Starts the path on the arc itself; without it arcTo would first draw a line from the path's
    // origin to the arc's left end.
    path.arcMoveTo(box, 180);
    // Clockwise on screen, over the top: a negative sweep in Qt's angles.
    path.arcTo(box, 180, -180);
    return path;
}

} // namespace

void paintHarp(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    QPainterPath frame;
    // Four separate strokes, two arms, the yoke and the foot, held in one path so that a single
    // call draws them with one pen.
    frame.moveTo(-18, 0);
    frame.quadTo(-40, -30, -26, -70);
    frame.moveTo(18, 0);
    frame.quadTo(40, -30, 26, -70);
    frame.moveTo(-26, -70);
    frame.lineTo(26, -70);
    frame.moveTo(-18, 0);
    frame.quadTo(0, 8, 18, 0);
    p.setBrush(Qt::NoBrush);
    p.strokePath(frame, QPen(brush.inkColor(kHarpFrame), 4, Qt::SolidLine, Qt::RoundCap));
    p.setPen(QPen(brush.inkColor(kHarpStrings), 0.9, Qt::SolidLine, Qt::FlatCap));
    for (int j = 0; j < 7; ++j) {
        // The feet run from -18 to 18 in steps of 6. The tops spread by 1.4 to 25.2 on either
        // side, just inside the yoke's ends at 26.
        const double base = 6 * j - 18;
        // Only the top end moves, by up to 1.2 units, and each string is one radian ahead of the
        // one before, so the tremble runs across the harp as a wave.
        const double w = brush.frame.animate ? 1.2 * std::sin(j + 9 * brush.frame.time) : 0;
        p.drawLine(QPointF(base, -2), QPointF(1.4 * base + w, -70));
    }
    brush.leave();
}

void paintPotter(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    const bool moving = brush.frame.animate;
    const double t = brush.frame.time;
    // One turn takes π seconds. The remainder keeps the angle small without a jump, since the
    // cosine repeats at the same point.
    const double a = moving ? std::fmod(2 * t, 2 * std::numbers::pi) : 0;
    // Scales the height of the vessel's rim, from 49 units at 0.7 to 70 at 1. The base stays at 42
    // on the wheel, so a factor of 0.6 would already bring the rim down to the wheel.
    const double h = moving ? 0.7 + 0.3 * alternate(6, t) : 1;
    const QBrush wood = fillInk(brush, kPotterWood);
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawEllipse(QRectF(QPointF(-40, -10), QPointF(40, 2)));
    p.fillRect(QRectF(QPointF(-3, -36), QPointF(3, -8)), wood);
    p.drawEllipse(QRectF(QPointF(-22, -42), QPointF(22, -32)));
    p.setPen(QPen(brush.inkColor(kPotterMark), 1, Qt::SolidLine, Qt::FlatCap));
    // A diameter of the turning wheel seen from the side: 40 units long at angle 0, shrinking to
    // nothing at a quarter turn and growing again. It is drawn after the wheel's head, which would
    // otherwise cover it.
    p.drawLine(QPointF(-20 * std::cos(a), -37), QPointF(20 * std::cos(a), -37));
    QPainterPath vessel;
    vessel.moveTo(-16, -42);
    vessel.cubicTo(-20, -52, -6, -60 * h, -8, -70 * h);
    vessel.lineTo(8, -70 * h);
    vessel.cubicTo(6, -60 * h, 20, -52, 16, -42);
    vessel.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(vessel, fillInk(brush, kPotterClay));
    brush.leave();
}

void paintThrone(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    // One pulse of 0.8..1 drives both the lamps and the glory, so they brighten together.
    const double g = brush.frame.animate ? 0.8 + 0.2 * bounce(brush.frame.time, 2.4) : 1;
    p.setPen(Qt::NoPen);
    p.setBrush(fillInk(brush, kThroneSea, 0.7));
    p.drawEllipse(QRectF(QPointF(-120, -8), QPointF(120, 8)));
    p.setBrush(Qt::NoBrush);
    // With radii of 74 and 66 and pens 6 wide, the bows cover 71..77 and 63..69 and leave a gap of
    // 2 units between them.
    p.strokePath(upperHalf(QPointF(0, -40), 148), QPen(brush.inkColor(kThroneOuterBow, 0.6), 6, Qt::SolidLine, Qt::FlatCap));
    p.strokePath(upperHalf(QPointF(0, -40), 132), QPen(brush.inkColor(kThroneInnerBow, 0.5), 6, Qt::SolidLine, Qt::FlatCap));
    p.setPen(Qt::NoPen);
    p.setBrush(fillInk(brush, kThroneGold));
    p.drawRoundedRect(QRectF(QPointF(-24, -44), QPointF(24, -4)), 4, 4);
    // Overlaps the seat by 4 units, so that the rounded corners leave no notch where the two meet.
    p.drawRoundedRect(QRectF(QPointF(-20, -80), QPointF(20, -40)), 6, 6);
    const QBrush lamp = fillInk(brush, kThroneLamps, g);
    for (int j = 0; j < 7; ++j) {
        // Centres run from -48 to 48 in steps of 16, in front of the throne.
        motifFillCircle(p, QPointF(16 * j - 48, -10), 3, lamp);
    }
    // Painted last so that it veils everything before it. The gradient reaches zero opacity at
    // 130, the same radius as the fill, so the glow has no visible rim; the two must change
    // together.
    QRadialGradient glory(QPointF(0, -50), 130);
    glory.setColorAt(0, brush.inkColor(kThroneGlory, 0.5 * g));
    glory.setColorAt(1, brush.inkColor(kThroneGlory, 0));
    motifFillGlow(p, QPointF(0, -50), 130, QBrush(glory));
    brush.leave();
}

void paintScroll(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(QPointF(-40, -46), QPointF(40, -6)), fillInk(brush, kScrollSheet));
    // Painted after the sheet, whose side edges they hide by 4 units each.
    p.setBrush(fillInk(brush, kScrollRollers));
    p.drawRoundedRect(QRectF(QPointF(-48, -50), QPointF(-36, -2)), 6, 6);
    p.drawRoundedRect(QRectF(QPointF(36, -50), QPointF(48, -2)), 6, 6);
    p.setPen(QPen(brush.inkColor(kScrollWriting), 1.2, Qt::SolidLine, Qt::FlatCap));
    for (int j = 0; j < 4; ++j) {
        const double y = 8 * j - 38;
        // The writing sits at y = -38, -30, -22 and -14, and the last line stops at 16 instead of
        // 30, like the end of a paragraph.
        p.drawLine(QPointF(-30, y), QPointF(j == 3 ? 16 : 30, y));
    }
    brush.leave();
}
