#pragma once

#include "features/topic_orbit/domain/vec3.h"

#include <QSizeF>

#include <optional>
#include <vector>

class OrbitGraph;
struct OrbitNode;

// A camera pose: the point looked at, the unit direction from it toward the eye, and
// the eye's distance.
struct OrbitView
{
    Vec3 target;
    Vec3 dir;
    double distance = 0.0;
};

// A point as the camera sees it: screen pixels from the top left, its depth in front of
// the eye and the pixels per map unit at that depth.
struct OrbitProjection
{
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
    double scale = 0.0;
};

// A flight in progress from one pose to another.
struct OrbitFlight
{
    OrbitView from;
    OrbitView to;
    double duration = 0.0;
    // Map units added to the distance half way, so that a flight pulls back.
    double hop = 0.0;
    double elapsed = 0.0;
};

// The perspective camera of the 3-D maps: it looks at a target from a direction and a
// distance with a fixed 50° vertical field of view, turns about the target, and flies
// between poses on an eased course. Its owner advances it once a frame and calls
// `prepare` before projecting.
class OrbitCamera
{
public:
    static constexpr double kNearLimit = 6.0;
    static constexpr double kMinDistance = 40.0;
    static constexpr double kMaxDistance = 2400.0;

    const Vec3 &target() const { return m_target; }
    const Vec3 &dir() const { return m_dir; }
    double distance() const { return m_distance; }
    // Pinch zoom and the intro swoop set the distance directly.
    void setDistance(double distance) { m_distance = distance; }
    const std::optional<OrbitFlight> &flight() const { return m_flight; }

    // Derived by `prepare`, valid until the next one.
    const Vec3 &eye() const { return m_eye; }
    const Vec3 &forward() const { return m_forward; }
    const Vec3 &right() const { return m_right; }
    const Vec3 &up() const { return m_up; }
    double focal() const { return m_focal; }
    const QSizeF &viewport() const { return m_viewport; }

    // The eye and its axes for the current pose and a viewport of this size.
    void prepare(const QSizeF &viewport);
    // Where the point lands on screen; none behind the eye or nearer than 6 units.
    std::optional<OrbitProjection> project(const Vec3 &point) const;
    // Turns about the target by a yaw and a pitch step (radians), stopping 0.14 rad short
    // of either pole. A running flight is left alone (its next step wins).
    void orbit(double yaw, double pitch);
    OrbitView view() const { return {m_target, m_dir, m_distance}; }
    // Flies to the view over a time that grows with the turn, pulling back on the way;
    // `instant` jumps there. Either replaces a running flight.
    void flyTo(const OrbitView &view, double baseSeconds = 1.4, bool instant = false);
    // Moves a flight on by `dt` seconds; false (and no change) without a flight.
    bool advance(double dt);
    // A new destination for the running flight on its schedule, or a jump when still.
    void retarget(const OrbitView &view);
    // Scales the distance of the flight's destination (or the current pose) within
    // [40, 2400], so repeated zooms during a flight compound.
    void dolly(double factor);
    void cancelFlight() { m_flight.reset(); }

    // The pose that frames `node` with its neighbours in a viewport of this size (all of
    // the graph when `wide`), chosen among the candidate directions: few nodes between
    // the focus and the eye, none of its neighbours hidden behind it, a look from outside
    // back toward the centre, and a close distance score best; the earlier candidate
    // wins a tie.
    static OrbitView focusView(const OrbitGraph &graph, const OrbitNode &node, const QSizeF &viewport, bool wide);
    // The 96 directions `focusView` tries, in their order; made once per process.
    static const std::vector<Vec3> &candidates();

private:
    Vec3 m_target;
    Vec3 m_dir = Vec3(0.22, 0.17, 0.96).normalized();
    double m_distance = 900.0;
    std::optional<OrbitFlight> m_flight;

    Vec3 m_eye;
    Vec3 m_forward{0, 0, -1};
    Vec3 m_right{1, 0, 0};
    Vec3 m_up{0, 1, 0};
    double m_focal = 1.0;
    QSizeF m_viewport{0, 0};
};
