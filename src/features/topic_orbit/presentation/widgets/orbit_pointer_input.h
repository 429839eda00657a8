#pragma once

#include <QPointF>
#include <QtGlobal>

#include <deque>
#include <functional>

class QEvent;
class QNativeGestureEvent;
class QTouchEvent;

// The pointer's path over the last moves of a 3-D map's drag, for the fling it ends in:
// the samples of the last 100 ms (at least two), and no fling once the pointer rested
// 60 ms before it came up.
class OrbitFlingTrack
{
public:
    static constexpr quint64 kRestMs = 60;
    static constexpr quint64 kWindowMs = 100;

    void clear() { m_samples.clear(); }
    void record(quint64 time, const QPointF &point);
    // The pointer's speed over its last moves, px/s; zero when it came to rest.
    QPointF velocity(quint64 releaseTime) const;

private:
    struct Sample
    {
        quint64 time = 0;
        QPointF point;
    };
    std::deque<Sample> m_samples;
};

// Hands a 3-D map's touch events and trackpad gestures to its own handlers and answers
// true; false for every other event, which the widget's own handling takes.
bool routeOrbitGestureEvent(
    QEvent *event, const std::function<void(QTouchEvent *)> &touch, const std::function<void(QNativeGestureEvent *)> &nativeGesture);
