#pragma once

#include <QLineF>
#include <QPointF>
#include <QTouchEvent>

// The touch points still down of an event, as the 3-D maps read a gesture: how many, their
// centre (the focal point that turns the map) and their mean distance from it (the span
// whose ratio to the gesture's first span is the pinch scale).
struct OrbitTouchSpread
{
    int count = 0;
    QPointF focal;
    double span = 0.0;
};

inline OrbitTouchSpread orbitTouchSpread(const QTouchEvent *event)
{
    OrbitTouchSpread spread;
    for (const QEventPoint &point : event->points()) {
        if (point.state() != QEventPoint::Released) {
            spread.focal += point.position();
            ++spread.count;
        }
    }
    if (spread.count == 0) {
        return spread;
    }
    spread.focal /= spread.count;
    for (const QEventPoint &point : event->points()) {
        if (point.state() != QEventPoint::Released) {
            spread.span += QLineF(spread.focal, point.position()).length();
        }
    }
    spread.span /= spread.count;
    return spread;
}
