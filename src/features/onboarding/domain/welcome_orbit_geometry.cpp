/*
 * Turns a fixed table of rings and nodes into positions, rectangles and opacities for a given box
 * size and controller value. The box yields a scale and a centre; a node's ring and angle then
 * give its point, its box hangs on that point, and the fade rectangle taken from both goes to
 * edgeFade. The only state is the ring table, the node list and the spoken summary, each built on
 * first use and unchanged afterwards.
 */
#include "features/onboarding/domain/welcome_orbit_geometry.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

OrbitNodeSpec orbitFeature(int ring, double angle, const char *icon, const char *label)
{
    return {std::nullopt, ring, angle, QString::fromLatin1(icon), QString::fromUtf8(label)};
}

OrbitNodeSpec orbitPortrait(int ring, double angle, const char *id, const char *name)
{
    return {QStringLiteral("assets/onboarding/portrait_%1.jpg").arg(QLatin1String(id)), ring, angle, {}, QString::fromUtf8(name)};
}

// Steps of 45° put eight nodes evenly on a ring, wrapped below 360: start 292.5 with i = 2 gives
// 382.5, so 22.5.
double orbitRingAngle(double start, int i)
{
    return std::fmod(start + 45.0 * i, 360.0);
}

} // namespace

const std::array<OrbitRing, 3> &OrbitRing::all()
{
    // Each period must divide kOrbitCycleSeconds evenly: 2100 / 100 = 21, 2100 / 150 = 14 and 2100
    // / 210 = 10 turns. With a fractional count the ring would jump when the controller wraps from
    // 1 to 0.
    static const std::array<OrbitRing, 3> rings = {{
        {114, 100, true, 44, 20, 1.0, 0.08},
        {178, 150, false, 40, 18, 0.92, 0.065},
        {238, 210, true, 38, 17, 0.78, 0.05},
    }};
    return rings;
}

const QList<OrbitNodeSpec> &kOrbitNodes()
{
    static const QList<OrbitNodeSpec> nodes = [] {
        QList<OrbitNodeSpec> list = {
            orbitFeature(0, 225, "translate", "Greek & Hebrew"),
            orbitFeature(0, 315, "account_tree", "References"),
            orbitFeature(0, 45, "hub", "Analyze"),
            orbitFeature(0, 135, "auto_awesome", "Assistant"),
        };
        // Half a step away from the outer ring's 270, so at t = 0 the nodes of these two rings are
        // staggered instead of sharing the same radii.
        const double ring1 = 292.5;
        list << orbitFeature(1, orbitRingAngle(ring1, 0), "menu_book", "Commentaries")
             << orbitPortrait(1, orbitRingAngle(ring1, 1), "matthew_henry", "Matthew Henry")
             << orbitFeature(1, orbitRingAngle(ring1, 2), "queue_music", "Hymns")
             << orbitPortrait(1, orbitRingAngle(ring1, 3), "spurgeon", "C. H. Spurgeon")
             << orbitFeature(1, orbitRingAngle(ring1, 4), "mail", "Letters")
             << orbitPortrait(1, orbitRingAngle(ring1, 5), "scofield", "C. I. Scofield")
             << orbitFeature(1, orbitRingAngle(ring1, 6), "article", "Creeds")
             << orbitPortrait(1, orbitRingAngle(ring1, 7), "ignatius", "Ignatius of Antioch");
        const double ring2 = 270;
        list << orbitFeature(2, orbitRingAngle(ring2, 0), "sell", "500+ topics")
             << orbitPortrait(2, orbitRingAngle(ring2, 1), "isaac_watts", "Isaac Watts")
             << orbitFeature(2, orbitRingAngle(ring2, 2), "edit_note", "Sermon journal")
             << orbitPortrait(2, orbitRingAngle(ring2, 3), "charles_wesley", "Charles Wesley")
             << orbitFeature(2, orbitRingAngle(ring2, 4), "local_fire_department", "Devotional")
             << orbitPortrait(2, orbitRingAngle(ring2, 5), "john_newton", "John Newton")
             << orbitFeature(2, orbitRingAngle(ring2, 6), "widgets", "Widgets")
             << orbitPortrait(2, orbitRingAngle(ring2, 7), "clement_of_rome", "Clement of Rome");
        return list;
    }();
    return nodes;
}

double orbitScale(QSizeF size)
{
    // The tighter side decides: 780 × 600 gives min(2, 1.15) = 1.15. Below 0.62 the scale stops
    // shrinking, so the rings can reach past a very small box.
    const double s = std::min(size.width() / kOrbitDesignWidth, size.height() / kOrbitDesignHeight);
    return std::clamp(s, 0.62, 1.3);
}

bool orbitShowsLabels(double scale)
{
    return scale >= kOrbitLabelScale;
}

QPointF orbitCentre(QSizeF size)
{
    // Follows the box's real height, not the clamped scale: 520 gives 252 and 1040 gives 504, a
    // little above the middle.
    return {size.width() / 2, size.height() * 252.0 / kOrbitDesignHeight};
}

double orbitNodeAngle(const OrbitNodeSpec &node, double t)
{
    const OrbitRing &ring = OrbitRing::all()[std::clamp(node.ring, 0, 2)];
    // Ring 1 at t = 0.01 turns 14 × 360 × 0.01 = 50.4° against the clock, so a node starting at
    // 292.5 stands at 242.1.
    const double turn = (kOrbitCycleSeconds / ring.periodSeconds) * 360.0 * t;
    return node.startAngleDegrees + (ring.clockwise ? turn : -turn);
}

QPointF orbitNodePoint(const OrbitNodeSpec &node, double t, QPointF centre, double scale)
{
    const OrbitRing &ring = OrbitRing::all()[std::clamp(node.ring, 0, 2)];
    const double radians = orbitNodeAngle(node, t) * std::numbers::pi / 180.0;
    const double r = ring.radius * scale;
    // With y pointing down, 270° is straight up; a ring 0 node at 225° and scale 1 lies about 80.6
    // left of and above the centre.
    return centre + QPointF(std::cos(radians) * r, std::sin(radians) * r);
}

double orbitNodeBoxWidth(double scale)
{
    // The floor of 92 takes over below scale 0.92, so narrow orbits keep room for the label.
    return std::max(100 * scale, 92.0);
}

QRectF orbitNodeBox(const OrbitNodeSpec &node, QPointF point, QSizeF boxSize, double scale)
{
    const OrbitRing &ring = OrbitRing::all()[std::clamp(node.ring, 0, 2)];
    // Half a disc up, so that a disc at the top of the box is centred on the point: y = 252 with a
    // 44 disc at scale 1 gives top 230.
    const double top = point.y() - ring.nodeSize * scale / 2;
    return {point.x() - boxSize.width() / 2, top, boxSize.width(), boxSize.height()};
}

QRectF orbitFadeRect(const OrbitNodeSpec &node, QPointF point, const QRectF &box, double scale)
{
    if (!node.isPortrait()) {
        return box;
    }
    const double side = OrbitRing::all()[std::clamp(node.ring, 0, 2)].nodeSize * scale;
    return {point.x() - side / 2, point.y() - side / 2, side, side};
}

double edgeFade(const QRectF &rect, QSizeF orbit)
{
    const double h = orbit.height();
    const double w = orbit.width();
    if (h <= 0 || w <= 0) {
        return 0;
    }
    // Each value reaches 1 where its fade zone ends. At height 520 a rectangle centred at y = 20.8
    // gives 20.8 / 41.6 = 0.5, and one whose bottom is at 488.8 gives 31.2 / 62.4 = 0.5.
    const double top = rect.center().y() / (0.08 * h);
    const double bottom = (h - rect.bottom()) / (0.12 * h);
    const double overhang = std::max(-rect.left(), rect.right() - w);
    const double halfWidth = rect.width() / 2;
    // Reaches 0 when the rectangle's middle is on the side edge: width 100 with left at -25 gives
    // 1 - 25 / 50 = 0.5. A rectangle without width is either fully in or fully out, which avoids
    // dividing by zero.
    const double side = halfWidth > 0 ? 1 - overhang / halfWidth : (overhang > 0 ? 0 : 1);
    return std::clamp(std::min({top, bottom, side}), 0.0, 1.0);
}

double orbitLabelFontSize(double scale)
{
    return std::clamp(8.5 * scale, 8.0, 11.0);
}

const QString &WelcomeOrbitGeometry::_orbitSummary()
{
    static const QString summary = [] {
        QStringList features;
        QStringList writers;
        for (const OrbitNodeSpec &node : kOrbitNodes()) {
            (node.isPortrait() ? writers : features) << node.label;
        }
        return QStringLiteral("The Vellumar emblem, circled by ") + features.join(QStringLiteral(", ")) + QStringLiteral(", and by ")
            + writers.join(QStringLiteral(", ")) + QLatin1Char('.');
    }();
    return summary;
}
