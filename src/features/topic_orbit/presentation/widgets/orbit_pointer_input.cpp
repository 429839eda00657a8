/*
 * Turns a drag's recent samples into a release velocity and sorts touch and trackpad events from
 * the rest.
 */
#include "features/topic_orbit/presentation/widgets/orbit_pointer_input.h"

#include <QEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>

void OrbitFlingTrack::record(quint64 time, const QPointF &point)
{
    m_samples.push_back({time, point});
    // Old samples go from the front, but two always stay, so sparse moves can still give a speed.
    while (m_samples.size() > 2 && time - m_samples.front().time > kWindowMs) {
        m_samples.pop_front();
    }
}

QPointF OrbitFlingTrack::velocity(quint64 releaseTime) const
{
    if (m_samples.size() < 2 || releaseTime - m_samples.back().time > kRestMs) {
        return QPointF();
    }
    const Sample &first = m_samples.front();
    const Sample &last = m_samples.back();
    const double seconds = double(last.time - first.time) / 1000.0;
    // Samples at 0 ms, x 0 and 80 ms, x 40, released at 100 ms, give 40 / 0.08 = 500 px/s; equal
    // times give zero instead of a division by zero.
    return seconds > 0 ? (last.point - first.point) / seconds : QPointF();
}

bool routeOrbitGestureEvent(
    QEvent *event, const std::function<void(QTouchEvent *)> &touch, const std::function<void(QNativeGestureEvent *)> &nativeGesture)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(static_cast<QTouchEvent *>(event));
        return true;
    case QEvent::NativeGesture:
        nativeGesture(static_cast<QNativeGestureEvent *>(event));
        return true;
    default:
        return false;
    }
}
