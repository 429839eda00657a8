/*
 * Reports a pinch as absolute targets and times the badge that goes with it. Touch takes its
 * baseline on a two-finger move and the trackpad at its start; later steps multiply that baseline,
 * not the previous target. PinchBadgeTimer holds its own state, with at most one hide pending,
 * which reveal cancels and scheduleHide restarts.
 */
#include "shared/state/pinch_gesture_tracker.h"

#include "utils/callbacks.h"

#include <cmath>

PinchGestureTracker::PinchGestureTracker(PinchGestureHooks hooks)
    : m_hooks(std::move(hooks))
{ }

void PinchGestureTracker::resetBaseline()
{
    m_baselineDistance.reset();
    m_baselineValue.reset();
    m_scaling = false;
}

void PinchGestureTracker::pointerDown(int id, QPointF position)
{
    m_pointers.insert(id, position);
    if (m_pointers.size() >= 2) {
        callIfSet(m_hooks.multiTouchBegan);
    }
}

void PinchGestureTracker::pointerMove(int id, QPointF position)
{
    // A move for an id not seen before adds it, so it counts towards the two fingers without a
    // press.
    m_pointers.insert(id, position);
    if (m_pointers.size() != 2) {
        // Three fingers are no pinch; a new baseline is taken once two remain.
        resetBaseline();
        return;
    }
    const QList<QPointF> points = m_pointers.values();
    const QPointF delta = points.at(0) - points.at(1);
    const double distance = std::hypot(delta.x(), delta.y());
    // Written as a negation so that a NaN distance is turned away along with zero.
    if (!(distance > 0)) {
        return;
    }
    if (!m_baselineDistance || !m_baselineValue) {
        m_baselineDistance = distance;
        m_baselineValue = m_hooks.current ? m_hooks.current() : 1.0;
        callIfSet(m_hooks.pinchShown);
        return;
    }
    if (m_hooks.apply) {
        // From a baseline of 1.5 at distance 200, a distance of 300 gives 1.5 * 300 / 200 = 2.25.
        // No limit is applied here; that is left to the hook.
        m_hooks.apply(*m_baselineValue * distance / *m_baselineDistance);
    }
}

void PinchGestureTracker::pointerUp(int id)
{
    m_pointers.remove(id);
    if (m_pointers.size() < 2) {
        resetBaseline();
        callIfSet(m_hooks.multiTouchEnded);
        callIfSet(m_hooks.pinchEnded);
    }
    if (m_pointers.isEmpty()) {
        callIfSet(m_hooks.allReleased);
    }
}

void PinchGestureTracker::panZoomStart()
{
    m_baselineValue = m_hooks.current ? m_hooks.current() : 1.0;
    m_scaling = false;
}

void PinchGestureTracker::panZoomUpdate(double scale)
{
    if (!m_baselineValue) {
        return;
    }
    if (!m_scaling) {
        // The tolerance keeps 1.01 itself inside, as written.
        if (std::abs(scale - 1.0) <= kTrackpadDeadZone + 1e-9) {
            return;
        }
        m_scaling = true;
        callIfSet(m_hooks.pinchShown);
    }
    if (m_hooks.apply) {
        m_hooks.apply(*m_baselineValue * scale);
    }
}

void PinchGestureTracker::panZoomEnd()
{
    resetBaseline();
    callIfSet(m_hooks.pinchEnded);
}

PinchBadgeTimer::PinchBadgeTimer(std::function<bool()> insert, std::function<void()> remove, Scheduler *scheduler)
    : m_insert(std::move(insert))
    , m_remove(std::move(remove))
    , m_scheduler(scheduler ? *scheduler : Scheduler::system())
{ }

PinchBadgeTimer::~PinchBadgeTimer()
{
    // The pending callback captures this, so it must not fire after destruction.
    cancelTimer();
}

void PinchBadgeTimer::cancelTimer()
{
    if (m_timer) {
        m_scheduler.cancel(*m_timer);
        m_timer.reset();
    }
}

void PinchBadgeTimer::reveal()
{
    cancelTimer();
    if (m_shown) {
        return;
    }
    // Stays false when insert is missing or could not show the badge, so the next reveal tries
    // again.
    m_shown = m_insert && m_insert();
}

void PinchBadgeTimer::scheduleHide()
{
    if (!m_shown) {
        return;
    }
    cancelTimer();
    m_timer = m_scheduler.schedule(kHideDelay, [this] {
        // This timer has already fired, so its id is dropped before remove would cancel it.
        m_timer.reset();
        remove();
    });
}

void PinchBadgeTimer::remove()
{
    cancelTimer();
    if (m_shown) {
        // Cleared before the callback, so a nested call to remove finds nothing left to do.
        m_shown = false;
        if (m_remove) {
            m_remove();
        }
    }
}

QString zoomBadgeLabel(double scale)
{
    return QStringLiteral("Zoom: %1%").arg(std::lround(scale * 100.0));
}
