/*
 * Moves a camera pose, turns it into screen positions and searches for poses that frame a node.
 * Turning, flying and zooming change only the target, direction and distance; `prepare` derives
 * the eye, axes and focal length from them, and `project` reads those derived values. After a pose
 * change, projections stay on the old pose until `prepare` runs again. The direction must stay a
 * unit vector, since the axes and angles are computed from it without rescaling.
 */
#include "features/topic_orbit/domain/orbit_camera.h"

#include "features/topic_orbit/domain/orbit_graph.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Half the 50° vertical field of view.
const double kOrbitHalfFieldTan = std::tan(25.0 * std::numbers::pi / 180.0);
constexpr double kOrbitPoleMargin = 0.14;
constexpr double kOrbitFrameMinDistance = 210.0;
constexpr double kOrbitFrameMaxDistance = 1600.0;
constexpr double kOrbitFrameMargin = 60.0;

double orbitFocalFor(const QSizeF &viewport)
{
    // The focal length in pixels: a viewport 800 high gives 400 / 0.4663, about 858, so at a depth
    // of 858 one map unit covers one pixel.
    return (viewport.height() / 2.0) / kOrbitHalfFieldTan;
}

// Cubic ease in and out.
double orbitFlightEase(double t)
{
    // Both halves meet at 0.5. For example, t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
    if (t < 0.5) {
        return 4.0 * t * t * t;
    }
    const double u = 2.0 - 2.0 * t;
    return 1.0 - u * u * u / 2.0;
}

} // namespace

void OrbitCamera::prepare(const QSizeF &viewport)
{
    m_viewport = viewport;
    m_eye = m_target + m_dir * m_distance;
    m_forward = -m_dir;
    Vec3 right = m_forward.cross(Vec3(0, 1, 0));
    // Looking straight up or down: any horizontal right will do.
    if (right.length() < 0.05) {
        right = m_forward.cross(Vec3(0, 0, 1));
    }
    m_right = right.normalized();
    // Already of unit length, as both factors are unit vectors at right angles.
    m_up = m_right.cross(m_forward);
    m_focal = orbitFocalFor(viewport);
}

std::optional<OrbitProjection> OrbitCamera::project(const Vec3 &point) const
{
    const Vec3 v = point - m_eye;
    const double depth = m_forward.dot(v);
    // Checked before the division, so the scale stays finite and points behind the eye are not
    // mirrored onto the screen.
    if (depth < kNearLimit) {
        return std::nullopt;
    }
    const double scale = m_focal / depth;
    return OrbitProjection{
        m_viewport.width() / 2.0 + m_right.dot(v) * scale, m_viewport.height() / 2.0 - m_up.dot(v) * scale, depth, scale};
}

void OrbitCamera::orbit(double yaw, double pitch)
{
    const double phi = std::atan2(m_dir.x, m_dir.z);
    // The angle from the +y axis; a positive pitch makes it smaller and lifts the eye. The inner
    // clamp keeps rounding just past 1 from making `acos` return NaN.
    double theta = std::acos(std::clamp(m_dir.y, -1.0, 1.0));
    theta = std::clamp(theta - pitch, kOrbitPoleMargin, std::numbers::pi - kOrbitPoleMargin);
    m_dir = Vec3(std::sin(phi - yaw) * std::sin(theta), std::cos(theta), std::sin(theta) * std::cos(phi - yaw));
}

void OrbitCamera::flyTo(const OrbitView &view, double baseSeconds, bool instant)
{
    if (instant) {
        m_target = view.target;
        m_dir = view.dir;
        m_distance = view.distance;
        m_flight.reset();
        return;
    }
    // The turn as a share of a half circle. A quarter turn is 0.5, so with the default 1.4 s the
    // flight lasts 1.4 * 0.775 + 0.25, about 1.34 s.
    const double turn = std::acos(std::clamp(m_dir.dot(view.dir), -1.0, 1.0)) / std::numbers::pi;
    OrbitFlight flight;
    flight.from = this->view();
    flight.to = view;
    flight.duration = baseSeconds * (0.45 * turn + 0.55) + 0.25;
    flight.hop = 250.0 * turn + 30.0 + 0.35 * (view.target - m_target).length();
    m_flight = flight;
}

bool OrbitCamera::advance(double dt)
{
    if (!m_flight) {
        return false;
    }
    OrbitFlight &flight = *m_flight;
    flight.elapsed += dt;
    const double t = std::clamp(flight.elapsed / flight.duration, 0.0, 1.0);
    const double e = orbitFlightEase(t);
    m_target = lerp(flight.from.target, flight.to.target, e);
    m_dir = slerp(flight.from.dir, flight.to.dir, e);
    // Distance is interpolated in logarithms, so zooming looks even: half way from 400 to 1600 is
    // 800, not 1000. The hop is added on top and vanishes at both ends.
    const double near = std::log(flight.from.distance);
    const double far = std::log(flight.to.distance);
    m_distance = std::exp(near + (far - near) * e) + std::sin(e * std::numbers::pi) * flight.hop;
    // The last step lands on the destination and still returns true, so the caller learns of this
    // final move; the next call returns false.
    if (t >= 1.0) {
        m_flight.reset();
    }
    return true;
}

void OrbitCamera::retarget(const OrbitView &view)
{
    if (!m_flight) {
        flyTo(view, 1.4, true);
        return;
    }
    // Start, elapsed time, duration and hop are kept; only the end of the course changes.
    m_flight->to = view;
}

void OrbitCamera::dolly(double factor)
{
    OrbitView destination = m_flight ? m_flight->to : view();
    destination.distance = std::clamp(destination.distance * factor, kMinDistance, kMaxDistance);
    retarget(destination);
}

const std::vector<Vec3> &OrbitCamera::candidates()
{
    static const std::vector<Vec3> directions = fibonacciSphere();
    return directions;
}

OrbitView OrbitCamera::focusView(const OrbitGraph &graph, const OrbitNode &node, const QSizeF &viewport, bool wide)
{
    const Vec3 origin = node.position;
    // A node within one unit of the centre has no useful outward direction, so a fixed one stands
    // in.
    const Vec3 outward = origin.length() > 1.0 ? origin.normalized() : Vec3(0.22, 0.17, 0.96).normalized();

    std::vector<const OrbitNode *> neighbours;
    for (const OrbitEdge &edge : graph.linksOf(node.id)) {
        if (const OrbitNode *other = graph.byId(edge.other(node.id))) {
            neighbours.push_back(other);
        }
    }

    // Ids in the order they joined; duplicates are skipped.
    QList<QString> framedIds;
    QSet<QString> seen;
    const auto addFramed = [&](const QString &id) {
        if (!seen.contains(id)) {
            seen.insert(id);
            framedIds.append(id);
        }
    };
    if (wide) {
        for (const OrbitNode &each : graph.nodes()) {
            addFramed(each.id);
        }
    }
    for (const OrbitNode *neighbour : neighbours) {
        addFramed(neighbour->id);
    }
    // With fewer than three neighbours, their own neighbours join the frame. The loop runs over a
    // copy because `addFramed` appends to the list meanwhile.
    if (!wide && framedIds.size() < 3) {
        const QList<QString> firstRound = framedIds;
        for (const QString &id : firstRound) {
            for (const OrbitEdge &edge : graph.linksOf(id)) {
                addFramed(edge.other(id));
            }
        }
    }
    // The focus can get in through the wide list or as a neighbour's neighbour; it is the origin
    // of the offsets and needs no framing.
    framedIds.removeAll(node.id);
    std::vector<Vec3> framed;
    framed.reserve(std::size_t(framedIds.size()));
    for (const QString &id : framedIds) {
        if (const OrbitNode *each = graph.byId(id)) {
            framed.push_back(each->position - origin);
        }
    }
    std::vector<Vec3> neighbourOffsets;
    neighbourOffsets.reserve(neighbours.size());
    for (const OrbitNode *neighbour : neighbours) {
        neighbourOffsets.push_back(neighbour->position - origin);
    }
    std::vector<Vec3> others;
    others.reserve(graph.nodes().size());
    for (const OrbitNode &each : graph.nodes()) {
        if (each.id != node.id) {
            others.push_back(each.position - origin);
        }
    }

    const double focal = orbitFocalFor(viewport);
    // Half extents as tangents, to compare with offset divided by depth: slightly inside the short
    // side for framing, beyond the long side for clutter.
    const double halfShort = 0.92 * (std::min(viewport.width(), viewport.height()) / 2.0) / focal;
    const double halfLong = 1.2 * (std::max(viewport.width(), viewport.height()) / 2.0) / focal;

    double bestScore = std::numeric_limits<double>::infinity();
    std::optional<OrbitView> best;
    for (const Vec3 &k : candidates()) {
        const auto along = [&k](const Vec3 &r) { return r.dot(k); };
        const auto off = [&k](const Vec3 &r, double a) { return (r - k * a).length(); };

        double distance = kOrbitFrameMinDistance;
        for (const Vec3 &r : framed) {
            const double a = along(r);
            // Solves for the distance at which the point plus margin just fits. In a square
            // viewport `halfShort` is about 0.429, so a point 50 toward the eye and 100 aside
            // needs 50 + 160 / 0.429, about 423.
            distance = std::max(distance, a + (off(r, a) + kOrbitFrameMargin) / halfShort);
        }
        distance = std::min(distance, kOrbitFrameMaxDistance);

        int hidden = 0;
        for (const Vec3 &r : neighbourOffsets) {
            const double a = along(r);
            if (a < 0 && off(r, a) / (distance - a) < 0.28 * halfShort) {
                ++hidden;
            }
        }
        int occluders = 0;
        int clutter = 0;
        for (const Vec3 &r : others) {
            const double a = along(r);
            // Only nodes between focus and eye count. Stopping 12 units short of the eye also
            // keeps the divisor below positive.
            if (!(a > 0 && a < distance - 12.0)) {
                continue;
            }
            const double spread = off(r, a) / (distance - a);
            if (spread < 0.32 * halfShort) {
                ++occluders;
            }
            if (spread < halfLong) {
                ++clutter;
            }
        }
        // An occluder is also clutter and so costs 10. Direction and distance together vary by
        // less than 4, so they decide only between candidates whose counts cost the same.
        const double score = 6.0 * occluders + 4.0 * clutter + 8.0 * hidden - 1.2 * k.dot(outward) + distance / kOrbitFrameMaxDistance;
        if (std::isfinite(score) && score < bestScore) {
            bestScore = score;
            best = OrbitView{origin, k, distance};
        }
    }
    // Reached when no candidate had a finite score; the node is then viewed from outside at a
    // fixed distance.
    if (!best) {
        return OrbitView{origin, outward, 600.0};
    }
    return *best;
}
