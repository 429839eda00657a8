/*
 * Turns pointer events into one pressed flag that comes on late and, after a quick tap, goes off
 * late. A press starts a timer that sets the flag if the same pointer is still down; a release, a
 * long move or a cancel stops it. A new press also stops a release hold still running, which would
 * otherwise clear the flag under it.
 */
#include "shared/state/press_surface_tracker.h"

#include <QLineF>

PressSurfaceTracker::PressSurfaceTracker(Scheduler &scheduler, std::function<void(bool pressed)> onPressedChanged)
    : m_scheduler(scheduler)
    , m_onPressedChanged(std::move(onPressedChanged))
{ }

PressSurfaceTracker::~PressSurfaceTracker()
{
    cancelTimer(m_pressTimer);
    cancelTimer(m_releaseTimer);
}

void PressSurfaceTracker::cancelTimer(Scheduler::TimerId &timer)
{
    if (timer != 0) {
        m_scheduler.cancel(timer);
        timer = 0;
    }
}

void PressSurfaceTracker::setPressed(bool pressed)
{
    if (pressed == m_pressed) {
        return;
    }
    m_pressed = pressed;
    if (m_onPressedChanged) {
        m_onPressedChanged(pressed);
    }
}

void PressSurfaceTracker::pointerDown(int pointer, QPointF position)
{
    if (m_claimed) {
        // A claim is spent by the next press, whichever pointer brings it.
        m_claimed = false;
        return;
    }
    if (m_pointer) {
        return;
    }
    cancelTimer(m_releaseTimer);
    m_pointer = pointer;
    m_downAt = position;
    cancelTimer(m_pressTimer);
    m_pressTimer = m_scheduler.schedule(kPressDelay, [this, pointer] {
        m_pressTimer = 0;
        if (m_pointer == pointer) {
            setPressed(true);
        }
    });
}

void PressSurfaceTracker::pointerMove(int pointer, QPointF position)
{
    if (m_pointer != pointer || !m_downAt) {
        return;
    }
    // Measured straight from the press point: 10 across and 15 down is about 18.03, just enough to
    // cancel.
    if (QLineF(*m_downAt, position).length() > kCancelDistance) {
        cancelPress();
    }
}

void PressSurfaceTracker::pointerUp(int pointer)
{
    if (m_pointer != pointer) {
        return;
    }
    const bool wasPressed = m_pressed;
    cancelTimer(m_pressTimer);
    m_pointer.reset();
    m_downAt.reset();
    if (wasPressed) {
        setPressed(false);
        return;
    }
    // Released before the delay was up: a 40 ms tap turns the flag on here, and the timer takes it
    // back.
    setPressed(true);
    cancelTimer(m_releaseTimer);
    m_releaseTimer = m_scheduler.schedule(kReleaseHold, [this] {
        m_releaseTimer = 0;
        setPressed(false);
    });
}

void PressSurfaceTracker::pointerCancel(std::optional<int> pointer)
{
    if (pointer && m_pointer && *pointer != *m_pointer) {
        return;
    }
    cancelPress();
}

void PressSurfaceTracker::cancelPress()
{
    cancelTimer(m_pressTimer);
    m_pointer.reset();
    m_downAt.reset();
    setPressed(false);
}
