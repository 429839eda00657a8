/*
 * Paints walls, tents, a tower, a boat and an ark in local units standing on y = 0, with heights
 * negative. Walls, tents and the boat choose a second set of colours when the brush is dark; the
 * tower and the ark use one set. Tents enter and leave the brush once per tent, while the others
 * do so once for the whole motif. The boat and the ark rock by turning the canvas before anything
 * is drawn, so all their parts move as one.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_structures.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr Color kWallStone = Color::argb(0xFFE2D2A6);
constexpr Color kWallStoneDark = Color::argb(0xFF5E5646);
constexpr Color kWallShade = Color::argb(0xFFC4B283);
constexpr Color kWallShadeDark = Color::argb(0xFF433D31);
constexpr Color kWallGate = Color::argb(0xFFFFFCF1);
constexpr Color kWallGateDark = Color::argb(0xFF2A2E38);

// A stretch of wall from x0 rightward, in units from the motif's centre.
struct WallSegment
{
    double x0;
    double length;
};

constexpr std::array<WallSegment, 3> kBrokenWall{{{-160, 60}, {-40, 30}, {60, 100}}};
constexpr std::array<WallSegment, 3> kWallPieces{{{-160, 90}, {-40, 70}, {70, 90}}};
constexpr std::array<WallSegment, 1> kWholeWall{{{-160, 320}}};

struct Rubble
{
    double x;
    double y;
    double r;
};

// The stones lie in the gaps of kBrokenWall, -100..-40 and -10..60, so moving those segments means
// moving the stones too.
constexpr std::array<Rubble, 4> kRubble{{{10, -6, 9}, {30, -4, 7}, {-70, -5, 8}, {-92, -3, 6}}};

constexpr Color kTentBody = Color::argb(0xFFD9CBB0);
constexpr Color kTentBodyDark = Color::argb(0xFF4B4034);
constexpr Color kTentShade = Color::argb(0xFFBFAE8E);
constexpr Color kTentShadeDark = Color::argb(0xFF3B3229);
constexpr Color kTentDoor = Color::argb(0xFF6E5B45);
constexpr Color kTentDoorDark = Color::argb(0xFFF3C77A);

constexpr Color kTowerTier = Color::argb(0xFFC79A6B);
constexpr Color kTowerShade = Color::argb(0xFFA57A50);
// Six tiers of 26 units put the top at y = -156, where the ruined crown in paintTower starts with
// fixed numbers; a change here must move that crown as well.
constexpr int kTowerTiers = 6;

constexpr Color kBoatWood = Color::argb(0xFF3B2F26);
constexpr Color kBoatWoodDark = Color::argb(0xFF0B1116);
constexpr Color kBoatSail = Color::argb(0xFFEFE6D2);
constexpr Color kBoatSailDark = Color::argb(0xFF3E4C56);
constexpr Color kBoatLantern = Color::argb(0xFFF6CF86);

constexpr Color kArkWood = Color::argb(0xFF7A5A3A);
constexpr Color kArkTrim = Color::argb(0xFF5A4028);

// Takes the number of corners from the array, so triangles and four-cornered shapes share it. It
// leaves the painter with no pen and with this fill as its brush.
template<std::size_t N>
void fillPolygon(QPainter &p, const std::array<QPointF, N> &corners, const QBrush &fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(corners.data(), int(N));
}

// An arched opening from the ground up to the springing at −16, a half circle of
// radius 16 over the top.
QPainterPath wallGate()
{
    // The arch's top at -32 leaves 2 units of stone below the wall's upper edge at -34.
    QPainterPath gate;
    gate.moveTo(-16, 0);
    gate.lineTo(-16, -16);
    // Clockwise on screen over the top: a negative sweep in Qt's angles.
    gate.arcTo(QRectF(-16, -32, 32, 32), 180, -180);
    gate.lineTo(16, 0);
    gate.closeSubpath();
    return gate;
}

// A span lets arrays of different lengths share one return type. It stays valid after the return
// because the arrays are constants at namespace scope. Any variant other than 1 or 2 gives the
// unbroken wall.
std::span<const WallSegment> wallSegments(int variant)
{
    switch (variant) {
    case 1:
        return kBrokenWall;
    case 2:
        return kWallPieces;
    default:
        return kWholeWall;
    }
}

} // namespace

void paintWallMotif(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    const QBrush stone = fillInk(brush, brush.dark ? kWallStoneDark : kWallStone);
    const QBrush shade = fillInk(brush, brush.dark ? kWallShadeDark : kWallShade);
    for (const WallSegment &segment : wallSegments(brush.motif.v)) {
        p.fillRect(QRectF(QPointF(segment.x0, -34), QPointF(segment.x0 + segment.length, 0)), stone);
        // Battlements 8 units wide, one every 16, and only where a whole one fits: a segment of 60
        // gets four, at 0, 16, 32 and 48, and one of 30 gets two.
        for (double m = 0; m + 8 <= segment.length; m += 16) {
            p.fillRect(QRectF(QPointF(segment.x0 + m, -42), QPointF(segment.x0 + m + 8, -34)), stone);
        }
        // A strip of shade along the foot, laid over the stone.
        p.fillRect(QRectF(QPointF(segment.x0, -6), QPointF(segment.x0 + segment.length, 0)), shade);
    }
    p.setPen(Qt::NoPen);
    // The broken wall has a gap where the gate would stand, so it gets rubble instead. In the
    // other variants a piece of wall spans the gate's -16..16.
    if (brush.motif.v == 1) {
        p.setBrush(shade);
        for (const Rubble &r : kRubble) {
            p.drawEllipse(QPointF(r.x, r.y), r.r, r.r / 2);
        }
    } else {
        // Built on the first call and reused, as its shape depends on neither the brush nor the
        // variant.
        static const QPainterPath gate = wallGate();
        p.fillPath(gate, fillInk(brush, brush.dark ? kWallGateDark : kWallGate));
    }
    brush.leave();
}

void paintTents(const MotifBrush &brush)
{
    // At least one tent is painted even for a count of 0 or less, and at most seven.
    const int k = std::clamp(brush.motif.n, 1, 7);
    const double s = brush.motif.s;
    // The floor of 0.01 avoids a division by zero at the start of the arrival. Dividing the
    // offsets by this growth keeps the tents' feet in place while each tent grows where it stands.
    const double growth = s * std::clamp(brush.arrival, 0.01, 2.0);
    QPainter &p = brush.canvas;
    const QBrush body = fillInk(brush, brush.dark ? kTentBodyDark : kTentBody);
    const QBrush shade = fillInk(brush, brush.dark ? kTentShadeDark : kTentShade);
    const Color door = brush.dark ? kTentDoorDark : kTentDoor;
    const bool glow = brush.dark && brush.frame.animate;
    for (int i = 0; i < k; ++i) {
        brush.enter();
        // Three tents stand at -62, 0 and 62 times s; a tent is 60 units wide, so full-grown
        // neighbours are 2 units apart.
        p.translate((i - (k - 1) / 2.0) * 62 * s / growth, i % 2 == 1 ? 6 : 0);
        fillPolygon(p, std::array{QPointF(-30, 0), QPointF(0, -34), QPointF(30, 0)}, body);
        fillPolygon(p, std::array{QPointF(0, -34), QPointF(30, 0), QPointF(10, 0)}, shade);
        // The doorway flickers between 0.6 and 1 only in a dark, moving scene, with the index as
        // phase so that the tents do not flicker together; otherwise it holds 0.9.
        const double w = glow ? 0.6 + 0.4 * alternate(2.4, brush.frame.time, -i) : 0.9;
        fillPolygon(p, std::array{QPointF(-8, 0), QPointF(0, -16), QPointF(8, 0)}, fillInk(brush, door, w));
        brush.leave();
    }
}

void paintTower(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    const QBrush tier = fillInk(brush, kTowerTier);
    const QBrush shade = fillInk(brush, kTowerShade);
    const QPen ramp(brush.inkColor(kTowerShade), 2, Qt::SolidLine, Qt::FlatCap);
    for (int j = 0; j < kTowerTiers; ++j) {
        // Widths fall from 120 to 30 over the six tiers, so the top one is still wider than the
        // crown's 24 units.
        const double w = 120 - 18 * j;
        p.fillRect(QRectF(QPointF(-w / 2, -26 * j - 26), QPointF(w / 2, -26 * j)), tier);
        p.fillRect(QRectF(QPointF(w / 2 - 8, -26 * j - 26), QPointF(w / 2, -26 * j)), shade);
        p.setPen(ramp);
        // The ramp climbs from 4 units above the tier's foot on the left to 4 below its top,
        // ending where the shaded strip begins. The pen is set again on each pass because it
        // belongs to this line alone.
        p.drawLine(QPointF(-w / 2, -26 * j - 4), QPointF(w / 2 - 8, -26 * j - 22));
    }
    // An uneven, broken outline on the last tier's top edge.
    fillPolygon(p, std::array{QPointF(-12, -156), QPointF(-4, -172), QPointF(6, -160), QPointF(12, -156)}, shade);
    brush.leave();
}

void paintBoat(const MotifBrush &brush)
{
    static const QPainterPath &stays = SceneGeometry::path(QStringLiteral("M0,-52 L-34,-4 M0,-52 L34,-4"));
    static const QPainterPath &yard = SceneGeometry::path(QStringLiteral("M-17,-45 L19,-47"));
    static const QPainterPath &sail = SceneGeometry::path(QStringLiteral("M-15,-43 C-4,-36 7,-31 17,-45 L15,-15 C5,-19 -5,-17 -15,-13 Z"));
    static const QPainterPath &hull = SceneGeometry::path(QStringLiteral("M-36,-2 L36,-2 C32,8 24,13 0,14 C-24,13 -32,8 -36,-2 Z"));
    brush.enter();
    QPainter &p = brush.canvas;
    const bool moving = brush.frame.animate;
    const double t = brush.frame.time;
    if (moving) {
        // Rocks by -2..2 degrees about the local origin at the waterline of the hull.
        p.rotate(alternate(3.8, t) * 4 - 2);
    }
    const Color wood = brush.dark ? kBoatWoodDark : kBoatWood;
    p.setBrush(Qt::NoBrush);
    // Rigging and mast come first, then the sail over them, and the hull last so that it covers
    // the mast's foot.
    p.strokePath(stays, QPen(brush.inkColor(wood, 0.85), 0.9, Qt::SolidLine, Qt::FlatCap));
    p.fillRect(QRectF(QPointF(-1.6, -54), QPointF(1.6, -2)), fillInk(brush, wood));
    p.strokePath(yard, QPen(brush.inkColor(wood), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.fillPath(sail, fillInk(brush, brush.dark ? kBoatSailDark : kBoatSail));
    p.fillPath(hull, fillInk(brush, wood));
    if (brush.motif.v == 1) {
        // Flickers between 0.55 and 1, or holds 0.8 when still. It affects only the glow; the
        // small flame in the middle keeps its strength.
        const double l = moving ? 0.55 + 0.45 * alternate(2.2, t) : 0.8;
        const QPointF at(-26, -9);
        // The gradient fades out at radius 12, the same as the circle filled with it, so the glow
        // ends without an edge. Both are drawn in the turned canvas, so the lantern rocks with the
        // boat.
        QRadialGradient lantern(at, 12);
        lantern.setColorAt(0, brush.inkColor(kBoatLantern, 0.9 * l));
        lantern.setColorAt(1, brush.inkColor(kBoatLantern, 0));
        motifFillCircle(p, at, 12, QBrush(lantern));
        motifFillCircle(p, at, 2, fillInk(brush, kBoatLantern));
    }
    brush.leave();
}

void paintArk(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    if (brush.frame.animate) {
        // Half the boat's swing, -1..1 degree, on a slower period.
        p.rotate(alternate(4.4, brush.frame.time) * 2 - 1);
    }
    const QBrush wood = fillInk(brush, kArkWood);
    const QBrush trim = fillInk(brush, kArkTrim);
    fillPolygon(p, std::array{QPointF(-90, -30), QPointF(90, -30), QPointF(72, 4), QPointF(-72, 4)}, wood);
    // Covers the seam along the hull's top edge at -30; the cabin painted next starts just above
    // that edge.
    p.fillRect(QRectF(QPointF(-90, -33), QPointF(90, -29)), trim);
    p.fillRect(QRectF(QPointF(-62, -76), QPointF(62, -32)), wood);
    for (const double w : {-40.0, -10.0, 20.0}) {
        p.fillRect(QRectF(QPointF(w, -66), QPointF(w + 10, -56)), trim);
    }
    // The roof overhangs the cabin's walls by 8 units on each side.
    fillPolygon(p, std::array{QPointF(-70, -76), QPointF(0, -98), QPointF(70, -76)}, trim);
    brush.leave();
}
