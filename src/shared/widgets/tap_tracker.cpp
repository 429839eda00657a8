/*
 * Follows one press at a time and emits the signals that tell a tap from a long press. m_tracking
 * is true from press() until the press ends, and every ending clears it before emitting, so later
 * events of the same press do nothing. m_timer holds the scheduler's id for the pending hold, 0
 * when there is none.
 */
#include "shared/widgets/tap_tracker.h"

#include "utils/scheduler.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>
#include <QWidget>

TapTracker::TapTracker(QObject *parent, Scheduler *scheduler)
    : QObject(parent)
    , m_scheduler(scheduler ? scheduler : &Scheduler::system())
    , m_slop(QGuiApplication::styleHints()->startDragDistance())
{ }

TapTracker::~TapTracker()
{
    // The scheduled callback captures this, so it must not outlive the tracker.
    stopTimer();
}

void TapTracker::press(QPointF position)
{
    stopTimer();
    m_tracking = true;
    m_pressPosition = position;
    Q_EMIT pressed(position);
    if (m_longPressEnabled) {
        m_timer = m_scheduler->schedule(std::chrono::milliseconds(kLongPressMs), [this] {
            // The id is spent once the callback runs; cleared first, so stopTimer() has nothing
            // left to cancel.
            m_timer = 0;
            if (!m_tracking) {
                return;
            }
            m_tracking = false;
            Q_EMIT longPressed(m_pressPosition);
            Q_EMIT released();
        });
    }
}

void TapTracker::move(QPointF position)
{
    if (m_tracking && QLineF(m_pressPosition, position).length() > m_slop) {
        cancel();
    }
}

void TapTracker::release(QPointF position)
{
    if (!m_tracking) {
        return;
    }
    stopTimer();
    m_tracking = false;
    Q_EMIT tapped(position);
    Q_EMIT released();
}

void TapTracker::cancel()
{
    if (!m_tracking) {
        return;
    }
    stopTimer();
    m_tracking = false;
    Q_EMIT released();
    Q_EMIT canceled();
}

void TapTracker::stopTimer()
{
    if (m_timer != 0) {
        m_scheduler->cancel(m_timer);
        m_timer = 0;
    }
}

void TapTracker::showActionCursor(QWidget *widget, bool hasAction)
{
    if (hasAction) {
        widget->setCursor(Qt::PointingHandCursor);
    } else {
        widget->unsetCursor();
    }
}
