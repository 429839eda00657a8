/*
 * Turns gestures, layouts, controller requests and frames into camera motion for one orbit map.
 * layout() says what to run after the frame, and afterLayout() then focuses the root or re-frames
 * the selection. Nodes get selected through focus(), where taps, the home button and controller
 * requests all end. Gestures move the camera directly and leave a turning rate in m_velocity,
 * which frame() applies and damps while the ticker runs.
 */
#include "features/topic_orbit/application/orbit_map_view_state.h"

#include "features/topic_orbit/application/orbit_map_controller.h"

#include <algorithm>
#include <cmath>

namespace {

double orbitVelocityLength(const QPointF &velocity)
{
    return std::hypot(velocity.x(), velocity.y());
}

} // namespace

const OrbitHit *orbitHitAt(const std::vector<OrbitHit> &hits, const QPointF &point)
{
    const OrbitHit *best = nullptr;
    for (const OrbitHit &hit : hits) {
        const QRectF &r = hit.rect;
        const bool inside = point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() && point.y() < r.bottom();
        if (inside && (!best || hit.depth < best->depth)) {
            best = &hit;
        }
    }
    return best;
}

OrbitMapViewState::OrbitMapViewState(TickerProvider &ticker)
    : m_ticker(
        ticker, [this](double step) { return frame(step); }, [this] { repaint(); })
{ }

OrbitMapViewState::~OrbitMapViewState() = default;

bool OrbitMapViewState::animate() const
{
    return !m_animationsEnabled || m_animationsEnabled();
}

bool OrbitMapViewState::setGraph(std::shared_ptr<const OrbitGraph> graph)
{
    if (graph == m_graph) {
        return false;
    }
    m_graph = std::move(graph);
    // The old hits belong to the previous graph; a tap arriving before the next paint must find
    // nothing.
    m_hits.clear();
    m_selectedId.reset();
    m_fitPending = true;
    wake();
    return true;
}

std::optional<OrbitMapViewState::AfterLayout> OrbitMapViewState::layout(const QSizeF &size)
{
    // A new size wins over a pending fit and leaves the flag set for afterLayout() to read. At the
    // first layout, say at 400 by 300, the step is resized and the root still gets its intro.
    if (size != m_size) {
        m_size = size;
        return AfterLayout::resized;
    }
    if (m_fitPending) {
        m_fitPending = false;
        return AfterLayout::newGraph;
    }
    return std::nullopt;
}

void OrbitMapViewState::afterLayout(AfterLayout step)
{
    if (!m_graph) {
        return;
    }
    if (step == AfterLayout::newGraph) {
        focus(m_graph->rootId(), true, false);
        return;
    }
    const bool wasPending = std::exchange(m_fitPending, false);
    if (wasPending || !m_selectedId) {
        focus(m_graph->rootId(), wasPending, false);
    } else {
        refit();
    }
}

void OrbitMapViewState::focus(const QString &id, bool intro, bool notify)
{
    // Held for the call: a host answering the selection may hand over another graph.
    const std::shared_ptr<const OrbitGraph> graph = m_graph;
    const OrbitNode *node = graph ? graph->byId(id) : nullptr;
    if (!node || !hasSize()) {
        return;
    }
    const OrbitView view = OrbitCamera::focusView(*graph, *node, m_size, id == graph->rootId());
    const bool reduced = !animate();
    // Jumps to the final view, turns it aside and backs off, from a distance of 500 to 1200 say,
    // so that the flight below has somewhere to come from.
    if (intro && !reduced) {
        m_camera.flyTo(view, 1.4, true);
        m_camera.orbit(1.1, -0.25);
        m_camera.setDistance(view.distance * 2.4);
    }
    m_camera.flyTo(view, intro ? 2.0 : 1.4, reduced);
    m_selectedId = id;
    // A leftover fling would keep turning the camera during the flight.
    m_velocity = QPointF();
    wake();
    repaint();
    if (notify && m_callbacks.onSelect) {
        m_callbacks.onSelect(*node);
    }
}

void OrbitMapViewState::takeControllerRequest(OrbitMapController &controller)
{
    if (const std::optional<QString> id = controller.takePending()) {
        focus(*id);
        return;
    }
    repaint();
    wake();
}

void OrbitMapViewState::scaleStart(const QPointF &point)
{
    m_camera.cancelFlight();
    m_velocity = QPointF();
    // The scale counts from the start of the gesture, so each update divides this fixed distance:
    // from 600, scales 1.5 and 2 give 400 and 300 before clamping, without compounding.
    m_pinchBase = m_camera.distance();
    m_tapStart = point;
    m_panTotal = QPointF();
    wake();
}

void OrbitMapViewState::scaleUpdate(const QPointF &movement, int pointers, double scale)
{
    m_panTotal += movement;
    if (pointers > 1 && scale != 1.0) {
        if (scale > 0) {
            m_camera.setDistance(std::clamp(m_pinchBase / scale, OrbitCamera::kMinDistance, OrbitCamera::kMaxDistance));
        }
        wake();
        return;
    }
    m_camera.orbit(movement.x() * kRadiansPerPixel, movement.y() * kRadiansPerPixel);
    // Radians per pixel at sixty frames a second: the frame step keeps turning at this
    // rate while the pointer moves, and it coasts on after a release.
    m_velocity = movement * (kRadiansPerPixel * 60.0);
    wake();
}

void OrbitMapViewState::scaleEnd(const QPointF &velocity, int pointersLeft)
{
    // A tap needs a kept start point, under 6 pixels of net movement and no pointer left down.
    // Anything else flings at 35% of the release speed: 1000 px/s becomes 2.275 rad/s.
    const std::optional<QPointF> start = std::exchange(m_tapStart, std::nullopt);
    if (start && orbitVelocityLength(m_panTotal) < kTapSlop && pointersLeft == 0) {
        m_velocity = QPointF();
        tapAt(*start);
    } else {
        m_velocity = velocity * (kRadiansPerPixel * 0.35);
        wake();
    }
    if (pointersLeft == 0 && m_callbacks.onInteract) {
        m_callbacks.onInteract();
    }
}

void OrbitMapViewState::tapAt(const QPointF &point)
{
    if (const OrbitHit *hit = orbitHitAt(m_hits, point); hit && hit->node) {
        // Copied because the selection callback may replace the graph, which clears the hits this
        // id is read from.
        const QString id = hit->node->id;
        focus(id);
    }
}

void OrbitMapViewState::zoomButton(double factor)
{
    m_camera.dolly(factor);
    wake();
    if (m_callbacks.onInteract) {
        m_callbacks.onInteract();
    }
}

void OrbitMapViewState::homeButton()
{
    if (m_graph) {
        focus(m_graph->rootId());
    }
    if (m_callbacks.onInteract) {
        m_callbacks.onInteract();
    }
}

void OrbitMapViewState::refit()
{
    if (!m_graph || !hasSize()) {
        return;
    }
    const QString id = m_selectedId.value_or(m_graph->rootId());
    const OrbitNode *node = m_graph->byId(id);
    if (!node) {
        return;
    }
    m_camera.retarget(OrbitCamera::focusView(*m_graph, *node, m_size, id == m_graph->rootId()));
    wake();
}

bool OrbitMapViewState::isTicking() const
{
    return m_ticker.isActive();
}

void OrbitMapViewState::wake()
{
    m_ticker.wake();
}

OrbitWakeTicker::Frame OrbitMapViewState::frame(double step)
{
    bool moved = m_camera.advance(step);
    // The decay is per frame, whatever the step: a rate of 0.78 rad/s falls below the 0.02 limit
    // after about 120 frames, two seconds at 60 frames a second.
    if (orbitVelocityLength(m_velocity) > kInertiaStop) {
        m_camera.orbit(m_velocity.x() * step, m_velocity.y() * step);
        m_velocity *= kInertiaDecay;
        moved = true;
    }
    const bool awake = m_ticker.idleSeconds() < kIdleSeconds;
    // The cosine swings the yaw about a third of a radian either way in some 21 seconds. The awake
    // test is needed because the sway reports movement and would otherwise keep the ticker running
    // for good.
    if (awake && animate() && m_graph && m_selectedId == m_graph->rootId()) {
        m_camera.orbit(std::cos(m_ticker.clock() * 0.3) * 0.1 * step, 0.0);
        moved = true;
    }
    return {moved, awake};
}

void OrbitMapViewState::repaint()
{
    if (m_callbacks.repaint) {
        m_callbacks.repaint();
    }
}
