/*
 * Drives the camera, selection and hover of a topic cloud between paints. The first layout flies
 * in, while later ones and a new cloud re-frame what is shown. Selecting a topic or returning to
 * the overview starts a flight, whereas gestures move the camera directly and may leave a fling
 * behind. frame() advances all of this, and the ticker runs until nothing moves and the waking
 * time, which depends on whether a topic is selected, has passed.
 */
#include "features/topic_orbit/application/topic_cloud_view_state.h"

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/domain/topic_cloud_camera.h"

#include <algorithm>
#include <cmath>

TopicCloudViewState::TopicCloudViewState(TickerProvider &ticker)
    : m_ticker(
        ticker, [this](double step) { return frame(step); }, [this] { repaint(); })
{ }

TopicCloudViewState::~TopicCloudViewState() = default;

bool TopicCloudViewState::animate() const
{
    return !m_animationsEnabled || m_animationsEnabled();
}

bool TopicCloudViewState::setCloud(std::shared_ptr<const TopicCloud> cloud)
{
    if (cloud == m_cloud) {
        return false;
    }
    // Taken as an id before the old cloud may go: m_selected points into that cloud, so the topic
    // is looked up again in the new one and becomes null if it is missing there.
    const std::optional<QString> selectedId = m_selected ? std::optional<QString>(m_selected->id) : std::nullopt;
    m_cloud = std::move(cloud);
    m_hits.clear();
    m_selected = selectedId && m_cloud ? m_cloud->byId(*selectedId) : nullptr;
    m_hovered = nullptr;
    refit();
    repaint();
    return true;
}

bool TopicCloudViewState::layout(const QSizeF &size)
{
    if (size == m_size) {
        return false;
    }
    // The former size tells afterLayout() whether this was the first layout.
    m_previousSize = m_size;
    m_size = size;
    // One label per 22 pixels of width, but at least ten: 1100 gives 50, while 150 gives 7 and is
    // raised to 10.
    m_maxLabels = std::max(10, int(std::lround(size.width() / 22)));
    return true;
}

void TopicCloudViewState::afterLayout()
{
    if (m_previousSize.width() <= 0 || m_previousSize.height() <= 0) {
        intro();
    } else {
        refit();
    }
}

void TopicCloudViewState::intro()
{
    if (!m_cloud || !hasSize()) {
        return;
    }
    // Later layouts refit; only this one flies in.
    m_previousSize = m_size;
    const OrbitView view = topicCloudOverview(*m_cloud, m_size, topicCloudHomeDir());
    // Jumps to the overview first, which is all that happens without animation; otherwise the
    // camera then backs off to 1.8 times the distance and flies in.
    m_camera.flyTo(view, 1.4, true);
    if (animate()) {
        m_camera.setDistance(view.distance * 1.8);
        m_camera.flyTo(view, 1.8);
    }
    wake();
}

void TopicCloudViewState::refit()
{
    if (!m_cloud || !hasSize()) {
        return;
    }
    m_camera.retarget(m_selected ? topicCloudFocus(*m_cloud, *m_selected, m_size) : topicCloudOverview(*m_cloud, m_size, m_camera.dir()));
    wake();
}

void TopicCloudViewState::focus(const QString &topicId)
{
    const TopicCloudNode *node = m_cloud ? m_cloud->byId(topicId) : nullptr;
    if (!node || !hasSize()) {
        return;
    }
    m_camera.flyTo(topicCloudFocus(*m_cloud, *node, m_size), 1.5, !animate());
    m_selected = node;
    // The spotlight named a neighbour of the former topic.
    m_spotlight.reset();
    m_velocity = {};
    wake();
    repaint();
    if (m_callbacks.onSelected) {
        m_callbacks.onSelected(node);
    }
}

void TopicCloudViewState::showAll(bool notify)
{
    if (!m_cloud || !hasSize()) {
        return;
    }
    m_camera.flyTo(topicCloudOverview(*m_cloud, m_size, m_camera.dir()), 1.3, !animate());
    m_selected = nullptr;
    wake();
    repaint();
    if (notify && m_callbacks.onSelected) {
        m_callbacks.onSelected(nullptr);
    }
}

void TopicCloudViewState::onController(TopicCloudController &controller)
{
    if (controller.spotlightChanged()) {
        controller.clearSpotlightChanged();
        if (controller.currentSpotlight() != m_spotlight) {
            m_spotlight = controller.currentSpotlight();
            repaint();
        }
    }
    // Taken even when a show-all request wins, so that the beaten focus cannot run at a later
    // notice.
    const std::optional<QString> pending = controller.takePendingFocus();
    if (controller.showAllPending()) {
        controller.clearShowAll();
        showAll();
    } else if (pending) {
        focus(*pending);
    }
}

void TopicCloudViewState::scaleStart()
{
    m_camera.cancelFlight();
    m_velocity = {};
    m_pinchStartDistance = m_camera.distance();
    wake();
}

void TopicCloudViewState::scaleUpdate(const QPointF &movement, int pointers, double scale)
{
    if (pointers < 2) {
        m_camera.orbit(movement.x() * kRadiansPerPixel, movement.y() * kRadiansPerPixel);
    } else if (scale > 0) {
        m_camera.setDistance(std::clamp(m_pinchStartDistance / scale, kPinchMin, kPinchMax));
    }
    wake();
}

void TopicCloudViewState::scaleEnd(const QPointF &velocity, int pointersLeft)
{
    // While a pointer stays down the gesture is not over, so no fling starts yet.
    if (pointersLeft > 0) {
        return;
    }
    m_velocity
        = {std::clamp(velocity.x() * kRadiansPerPixel * 0.35, -2.4, 2.4), std::clamp(velocity.y() * kRadiansPerPixel * 0.35, -2.4, 2.4)};
    wake();
}

void TopicCloudViewState::tapAt(const QPointF &point)
{
    if (const TopicCloudHit *hit = topicCloudHitAt(m_hits, point)) {
        focus(hit->node->id);
    }
}

void TopicCloudViewState::hover(const std::optional<QPointF> &point)
{
    const TopicCloudHit *hit = point ? topicCloudHitAt(m_hits, *point) : nullptr;
    const TopicCloudNode *node = hit ? hit->node : nullptr;
    const bool differs = node != m_hovered;
    if (differs) {
        m_hovered = node;
        repaint();
    }
    // Reports each move over a topic, so the host can follow the pointer, but leaving one just
    // once; further moves over empty space stay silent.
    if ((differs || node) && m_callbacks.onHover) {
        m_callbacks.onHover(node, point.value_or(QPointF()));
    }
}

void TopicCloudViewState::dolly(double factor)
{
    m_camera.dolly(factor);
    wake();
}

bool TopicCloudViewState::isTicking() const
{
    return m_ticker.isActive();
}

void TopicCloudViewState::wake()
{
    m_ticker.wake();
}

OrbitWakeTicker::Frame TopicCloudViewState::frame(double step)
{
    const bool flying = m_camera.advance(step);
    bool moved = flying;
    if (std::hypot(m_velocity.x(), m_velocity.y()) > 0.02) {
        m_camera.orbit(m_velocity.x() * step, m_velocity.y() * step);
        // Damps by time, not by frame: 0.55 s of motion leaves about 37% of the rate, whatever the
        // frame rate.
        m_velocity *= std::exp(-step / 0.55);
        moved = true;
    }
    const double idle = m_ticker.idleSeconds();
    const bool awake = idle < (m_selected ? kAwakeFocused : kAwakeOverview);
    // Drifts at 0.06 rad/s, a full turn in about 105 seconds, once 1.8 s have passed without a
    // wake. It must end with the waking time, since its movement would otherwise keep the ticker
    // running.
    if (!m_selected && awake && !flying && idle > 1.8 && animate()) {
        m_camera.orbit(0.06 * step, 0);
        moved = true;
    }
    return {moved, awake};
}

void TopicCloudViewState::repaint()
{
    if (m_callbacks.repaint) {
        m_callbacks.repaint();
    }
}
