/*
 * Paints the great fish, the lions and the well from ellipses, rectangles and short paths in local
 * units between the brush's enter and leave. Shapes are laid from back to front, so the order of
 * the calls decides what covers what. Motion comes from the frame's time through bounce and
 * alternate, with a fixed pose when the frame does not animate.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_objects.h"

#include "features/living_scene/application/ambient_timing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <array>

namespace {

constexpr Color kFishBody = Color::argb(0xFF4F6B7C);
constexpr Color kFishBodyDark = Color::argb(0xFF2B4152);
constexpr Color kFishEye = Color::argb(0xFFE8EEF2);
constexpr Color kFishPupil = Color::argb(0xFF121A20);
constexpr Color kBubble = Color::argb(0xFFDCE8EE);

constexpr Color kDen = Color::argb(0xFF14110F);
constexpr Color kLionBody = Color::argb(0xFFB8925A);
constexpr Color kLionMane = Color::argb(0xFF8A6535);
constexpr Color kLionEye = Color::argb(0xFF241B12);

// The drawing faces right; a facing of -1 mirrors it.
struct Lion
{
    double offset;
    double facing;
};

// The heads lie 20 units ahead of each offset, at x = -10 and 12, so the two lions nearly meet in
// the middle.
constexpr std::array<Lion, 2> kLions{{{-30, 1}, {32, -1}}};

constexpr Color kWellStone = Color::argb(0xFF8C7F6A);
constexpr Color kWellWall = Color::argb(0xFFB0A38E);
constexpr Color kWellWater = Color::argb(0xFF2E3A44);
constexpr Color kWellWood = Color::argb(0xFF7A6247);
constexpr Color kWellRope = Color::argb(0xFF5A4A38);

// Leaves the painter without a pen and with this fill as its brush, which later shapes must reset
// if they need others.
void fillPolygon(QPainter &p, const std::array<QPointF, 3> &corners, const QBrush &fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(corners.data(), int(corners.size()));
}

} // namespace

void paintGreatFish(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    const bool moving = brush.frame.animate;
    const double t = brush.frame.time;
    // The bob is 0..6 units downward, and the still pose takes its middle.
    p.translate(0, moving ? 6 * bounce(t, 5) : 3);
    const QBrush body = fillInk(brush, brush.dark ? kFishBodyDark : kFishBody);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QRectF(QPointF(-90, -30), QPointF(60, 14)));
    fillPolygon(p, {QPointF(56, -8), QPointF(96, -34), QPointF(92, 6)}, body);
    fillPolygon(p, {QPointF(-20, -30), QPointF(-8, -48), QPointF(6, -30)}, body);
    motifFillCircle(p, QPointF(-66, -14), 3, fillInk(brush, kFishEye));
    // One unit off the eye's centre and painted after it, so that the pupil stays visible.
    motifFillCircle(p, QPointF(-65, -14), 1.4, fillInk(brush, kFishPupil));
    for (int j = 0; j < 3; ++j) {
        // The bubble's height and its fading share one value: at k = 0 it sits at y = -40 with
        // opacity 0.7, at 0.5 at -55 with 0.35, and at 1 it has vanished at -70. The periods of 2,
        // 2.5 and 3 keep the three apart.
        const double k = moving ? alternate(2 + 0.5 * j, t, -j) : 0.5;
        motifFillCircle(p, QPointF(-70 - 12 * j, -40 - 30 * k), j + 2, fillInk(brush, kBubble, 0.7 * (1 - k)));
    }
    brush.leave();
}

void paintLions(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    p.setPen(Qt::NoPen);
    // The den goes first so that the lions stand in front of it; at 160 units wide it also holds
    // their tails, which end at x = -68 and 70.
    if (brush.motif.v == 1) {
        QPainterPath den;
        den.moveTo(-80, 0);
        den.lineTo(-80, -40);
        den.quadTo(-80, -90, 0, -90);
        den.quadTo(80, -90, 80, -40);
        den.lineTo(80, 0);
        den.closeSubpath();
        p.fillPath(den, fillInk(brush, kDen));
    }
    const QBrush body = fillInk(brush, kLionBody);
    const QBrush mane = fillInk(brush, kLionMane);
    const QPen tailPen(brush.inkColor(kLionMane), 2, Qt::SolidLine, Qt::RoundCap);
    for (const Lion &lion : kLions) {
        p.save();
        // Moving before mirroring keeps the offset itself from being mirrored. The save and
        // restore around each lion stop the flip from reaching the next one.
        p.translate(lion.offset, 0);
        p.scale(lion.facing, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawEllipse(QRectF(QPointF(-24, -18), QPointF(24, 0)));
        // Lifts and lowers the tail's tip by 2 units; the lion's own offset serves as the phase,
        // -3 for one and 3.2 for the other.
        const double e = brush.frame.animate ? alternate(2.6, brush.frame.time, lion.offset / 10) * 4 - 2 : 0;
        QPainterPath tail;
        tail.moveTo(-22, -8);
        tail.quadTo(-34, e - 6, -38, e - 14);
        p.strokePath(tail, tailPen);
        motifFillCircle(p, QPointF(20, -18), 11, mane);
        motifFillCircle(p, QPointF(22, -17), 7, body);
        motifFillCircle(p, QPointF(25, -18), 1.2, fillInk(brush, kLionEye));
        p.restore();
    }
    brush.leave();
}

void paintWell(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    // The sideways swing of the bucket, -1.5..1.5, used for both the rope's lower end and the
    // bucket so that they stay joined.
    const double b = brush.frame.animate ? alternate(3, brush.frame.time) * 3 - 1.5 : 0;
    const QBrush stone = fillInk(brush, kWellStone);
    const QBrush wood = fillInk(brush, kWellWood);
    p.setPen(Qt::NoPen);
    p.setBrush(stone);
    p.drawEllipse(QRectF(QPointF(-26, -12), QPointF(26, 2)));
    p.fillRect(QRectF(QPointF(-26, -24), QPointF(26, -6)), fillInk(brush, kWellWall));
    // The rim covers the wall's upper edge, and the smaller ellipse of water on it leaves a ring
    // of stone 8 units wide at the sides and 2 at front and back.
    p.setBrush(stone);
    p.drawEllipse(QRectF(QPointF(-26, -30), QPointF(26, -16)));
    p.setBrush(fillInk(brush, kWellWater));
    p.drawEllipse(QRectF(QPointF(-18, -28), QPointF(18, -18)));
    p.fillRect(QRectF(QPointF(-22, -64), QPointF(-18, -24)), wood);
    p.fillRect(QRectF(QPointF(18, -64), QPointF(22, -24)), wood);
    p.fillRect(QRectF(QPointF(-24, -66), QPointF(24, -62)), wood);
    p.setPen(QPen(brush.inkColor(kWellRope), 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, -64), QPointF(b, -40));
    // The bucket ends at y = -32, just above the rim's top at -30, so it hangs clear of the mouth.
    p.fillRect(QRectF(QPointF(b - 5, -40), QPointF(b + 5, -32)), wood);
    brush.leave();
}
