/*
 * Paints city, tomb, cross, columns, ladder and river motifs with fills and paths on the brush's
 * canvas. Most work in the motif's own coordinates between `enter` and `leave`, with the ground at
 * y 0 and height running negative. The river instead moves an outline kept in design units.
 * Colours pass through the brush's ink, which applies fading and arrival, and movement depends on
 * the frame's animate flag.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_buildings.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/river_of_life.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr Color kCityWall = Color::argb(0xFFE3D5B6);
constexpr Color kCityWallDark = Color::argb(0xFF3A3F4A);
constexpr Color kCityCornice = Color::argb(0xFFC8B48C);
constexpr Color kCityCorniceDark = Color::argb(0xFF2A2E38);
constexpr Color kCityWindow = Color::argb(0xFF8C7A5A);
constexpr Color kCityWindowDark = Color::argb(0xFFF3C77A);

constexpr Color kTombHill = Color::argb(0xFF9FA98A);
constexpr Color kTombHillDark = Color::argb(0xFF2E3A2E);
constexpr Color kTombDoor = Color::argb(0xFF14110F);
constexpr Color kTombLight = Color::argb(0xFFFFF4D6);
constexpr Color kTombStone = Color::argb(0xFFC5B79C);
constexpr Color kTombStoneDark = Color::argb(0xFF55504A);
constexpr Color kTombStoneInner = Color::argb(0xFFA99A7E);
constexpr Color kTombStoneInnerDark = Color::argb(0xFF3F3B36);

constexpr Color kCrossWood = Color::argb(0xFF4A3B2E);
constexpr Color kCrossWoodDark = Color::argb(0xFF1A1714);

constexpr Color kColumnStone = Color::argb(0xFFF1E8CF);
constexpr Color kColumnStoneDark = Color::argb(0xFF6A6553);
constexpr Color kColumnStripe = Color::argb(0xFFD8CCA8);
constexpr Color kColumnStripeDark = Color::argb(0xFF4A4636);

constexpr Color kLadderWood = Color::argb(0xFFF6E7BD);
constexpr Color kLadderGlow = Color::argb(0xFFFFF4D6);
constexpr Color kLadderLight = Color::argb(0xFFFFF8E6);
constexpr int kLadderLights = 6;

constexpr Color kRiverTop = Color::argb(0xFFF3FAF8);
constexpr Color kRiverBottom = Color::argb(0xFFC6E4E9);
constexpr Color kRiverTopDark = Color::argb(0xFF3A5468);
constexpr Color kRiverBottomDark = Color::argb(0xFF1E2E3A);
// Where the outline's source lies in design units; the river is placed and stretched about this
// point.
constexpr QPointF kRiverSource(215, 654);

// Chosen before the ink is applied, so fading for a missed beat works on the mood's own colour.
Color pick(const MotifBrush &brush, Color light, Color dark)
{
    return brush.dark ? dark : light;
}

// An upright centred on `c` and `h` tall, with a 44-unit arm whose top is always 18 below the
// upright's, whatever the height.
void cross(QPainter &p, const QBrush &wood, double c, double h)
{
    p.fillRect(QRectF(QPointF(c - 3, -h), QPointF(c + 3, 0)), wood);
    p.fillRect(QRectF(QPointF(c - 22, -h + 18), QPointF(c + 22, -h + 24)), wood);
}

} // namespace

void paintCity(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    // Counts outside 3 to 12 are brought to the nearer limit, so an unset 0 still gives three
    // houses.
    const int k = std::clamp(brush.motif.n, 3, 12);
    const QBrush wall = fillInk(brush, pick(brush, kCityWall, kCityWallDark));
    const QBrush cornice = fillInk(brush, pick(brush, kCityCornice, kCityCorniceDark));
    const Color window = pick(brush, kCityWindow, kCityWindowDark);
    const bool pulse = brush.dark && brush.frame.animate;
    for (int i = 0; i < k; ++i) {
        // Centres the row on 0 at a pitch of 22: three houses stand at -22, 0 and 22.
        const double c = (i - (k - 1) / 2.0) * 22;
        // Varies the heights repeatably between 18 and 33 without random numbers: houses 0 to 3
        // get 18, 25, 32 and 23.
        const double h = ((7 * i) & 15) + 18;
        // Lifts the foot by 0, 6 or 12 in turn, so the houses look staggered up a slope.
        const double f = 6 * (i % 3);
        // The period and the offset both change with the index, so the windows do not pulse in
        // step. A still or light scene uses a fixed 0.9.
        const double w = pulse ? 0.5 + 0.5 * alternate(3 + 0.3 * i, brush.frame.time, -i) : 0.9;
        p.fillRect(QRectF(QPointF(c - 9, -f - h), QPointF(c + 9, -f)), wall);
        p.fillRect(QRectF(QPointF(c - 10, -f - h - 3), QPointF(c + 10, -f - h)), cornice);
        p.fillRect(QRectF(QPointF(c - 3, -f - h + 5), QPointF(c + 2, -f - h + 10)), fillInk(brush, window, w));
    }
    brush.leave();
}

void paintTomb(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    p.setPen(Qt::NoPen);
    QPainterPath hill;
    hill.moveTo(-110, 0);
    hill.quadTo(-60, -80, 20, -70);
    hill.quadTo(90, -62, 120, 0);
    hill.closeSubpath();
    p.fillPath(hill, fillInk(brush, pick(brush, kTombHill, kTombHillDark)));

    // The door's arch: the chord from (−28, −30) to (20, −30) is a diameter of the circle
    // of radius 24, so the arc is the upper half circle about (−4, −30).
    QPainterPath door;
    door.moveTo(-28, 0);
    door.lineTo(-28, -30);
    // Clockwise on screen is a negative sweep in Qt's angles.
    door.arcTo(QRectF(-28, -54, 48, 48), 180, -180);
    door.lineTo(20, 0);
    door.closeSubpath();
    p.fillPath(door, fillInk(brush, kTombDoor));

    // The ray is drawn over hill and door but before the stones, so the rolled stone stays in
    // front of it.
    if (brush.motif.v == 1) {
        const double light = brush.frame.animate ? 0.8 + 0.2 * bounce(brush.frame.time, 3) : 1;
        // Runs from the arch down to the ground, where the light has faded to nothing.
        QLinearGradient glow(QPointF(-4, -60), QPointF(16, 0));
        glow.setColorAt(0, brush.inkColor(kTombLight, 0.55 * light));
        glow.setColorAt(1, brush.inkColor(kTombLight, 0));
        const std::array<QPointF, 4> ray{QPointF(-24, 0), QPointF(-4, -60), QPointF(60, -40), QPointF(16, 0)};
        p.setBrush(glow);
        p.drawPolygon(ray.data(), int(ray.size()));
    }
    motifFillCircle(p, QPointF(48, -18), 20, fillInk(brush, pick(brush, kTombStone, kTombStoneDark)));
    // Shifted 4 units right and down. Its far rim is about 19.7 from the outer centre, just within
    // the radius of 20, so it never spills over.
    motifFillCircle(p, QPointF(52, -14), 14, fillInk(brush, pick(brush, kTombStoneInner, kTombStoneInnerDark)));
    brush.leave();
}

void paintCross(const MotifBrush &brush)
{
    brush.enter();
    const QBrush wood = fillInk(brush, pick(brush, kCrossWood, kCrossWoodDark));
    // The side crosses are shorter and 56 away; their arms end at 34 from the middle, clear of the
    // central arm's 22.
    if (brush.motif.v == 1) {
        cross(brush.canvas, wood, -56, 62);
        cross(brush.canvas, wood, 56, 62);
        cross(brush.canvas, wood, 0, 84);
    } else {
        cross(brush.canvas, wood, 0, 76);
    }
    brush.leave();
}

void paintColumns(const MotifBrush &brush)
{
    brush.enter();
    QPainter &p = brush.canvas;
    const int k = std::clamp(brush.motif.n, 2, 6);
    const QBrush stone = fillInk(brush, pick(brush, kColumnStone, kColumnStoneDark));
    const QBrush stripe = fillInk(brush, pick(brush, kColumnStripe, kColumnStripeDark));
    // Column centres, 34 apart about 0. Two columns stand at -17 and 17, and the beam, 22 past
    // each, spans -39 to 39.
    const auto at = [k](int i) { return (i - (k - 1) / 2.0) * 34; };
    p.fillRect(QRectF(QPointF(at(0) - 22, -92), QPointF(at(k - 1) + 22, -84)), stone);
    for (int i = 0; i < k; ++i) {
        const double c = at(i);
        p.fillRect(QRectF(QPointF(c - 6, -84), QPointF(c + 6, 0)), stone);
        p.fillRect(QRectF(QPointF(c + 3, -84), QPointF(c + 6, 0)), stripe);
        // Overlaps the beam above and the column below, so the three join without a gap.
        p.fillRect(QRectF(QPointF(c - 9, -88), QPointF(c + 9, -83)), stone);
    }
    brush.leave();
}

void paintLadder(const MotifBrush &brush)
{
    // Without growth the ladder keeps its full size and arrives by fading in alone.
    brush.enter(false);
    QPainter &p = brush.canvas;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(brush.inkColor(kLadderWood, 0.85), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-16, 0), QPointF(134, -520));
    p.drawLine(QPointF(16, 0), QPointF(166, -520));
    p.setPen(QPen(brush.inkColor(kLadderWood, 0.85), 2, Qt::SolidLine, Qt::RoundCap));
    for (int j = 1; j <= 15; ++j) {
        // Sixteenths of the climb, leaving out both ends. Rung 8 lies halfway, from (59, -260) to
        // (91, -260), on the same lean as the rails.
        const double a = j / 16.0;
        p.drawLine(QPointF(150 * a - 16, -520 * a), QPointF(150 * a + 16, -520 * a));
    }
    QLinearGradient glow(QPointF(0, 0), QPointF(150, -520));
    glow.setColorAt(0, brush.inkColor(kLadderGlow, 0));
    glow.setColorAt(1, brush.inkColor(kLadderGlow, 0.35));
    const std::array<QPointF, 4> beam{QPointF(-30, 0), QPointF(120, -520), QPointF(180, -520), QPointF(30, 0)};
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawPolygon(beam.data(), int(beam.size()));
    if (brush.frame.animate) {
        for (int m = 0; m < kLadderLights; ++m) {
            // Light `m` takes 7 + `m` seconds to climb. At time 10, light 1 is at 11.4 / 8 =
            // 1.425, which wraps to 0.425 of the way.
            const double phase = std::fmod((brush.frame.time + 1.4 * m) / (7 + m), 1.0);
            // `fmod` keeps the sign of its input, so a negative clock is brought back into range
            // here.
            const double q = phase < 0 ? phase + 1 : phase;
            motifFillCircle(p, QPointF(150 * q + 6 * std::sin(9 * q), -520 * q), 2.4,
                fillInk(brush, kLadderLight, 0.9 * std::sin(std::numbers::pi * q)));
        }
    }
    brush.leave();
}

void paintRiverMotif(const MotifBrush &brush)
{
    static const QPainterPath &outline = SceneGeometry::path(kRiverOfLifeOutline);
    QPainter &p = brush.canvas;
    p.save();
    // Moves the source onto the motif's x and y. The motif's scale `s` takes no part, which is why
    // `enter` is not used.
    p.translate(brush.motif.x - kRiverSource.x(), brush.motif.y - kRiverSource.y());
    p.translate(kRiverSource);
    // Stretches downwards from the source as the motif arrives: at alpha 0.5 a point 200 below it
    // shows 100 below.
    p.scale(1, brush.alpha());
    p.translate(-kRiverSource);
    Color top = pick(brush, kRiverTop, kRiverTopDark);
    Color bottom = pick(brush, kRiverBottom, kRiverBottomDark);
    // A tint replaces the colours of both moods, and the lower one is derived from it by mixing in
    // black.
    if (brush.motif.tint) {
        top = *brush.motif.tint;
        bottom = lerpColor(top, Color::argb(0xFF000000), 0.35);
    }
    // Set in the outline's coordinates, so the shading is squeezed along with the river while it
    // arrives.
    QLinearGradient water(QPointF(0, 654), QPointF(0, 944));
    water.setColorAt(0, brush.inkColor(top));
    water.setColorAt(1, brush.inkColor(bottom));
    p.fillPath(outline, water);
    paintRiverGlints(p, brush.frame, brush.alpha());
    p.restore();
}
