#pragma once

#include <QPointF>

#include <deque>

// Estimates a pointer's velocity from its recent positions: a straight-line fit over the
// samples of the last 100 ms, as touch toolkits do for flings. A pointer that rested
// for 40 ms before the estimate counts as still.
class VelocityTracker
{
public:
    static constexpr qint64 kHorizonMs = 100;
    static constexpr qint64 kAssumeStoppedMs = 40;
    // Slower movements count as no fling at all.
    static constexpr double kMinFlingVelocity = 50.0;
    static constexpr double kMaxFlingVelocity = 8000.0;

    void add(qint64 timeMs, QPointF position);
    void reset() { m_samples.clear(); }

    // Logical pixels per second at `nowMs`.
    QPointF velocity(qint64 nowMs) const;
    // The velocity as a fling: zero below the minimum, capped at the maximum.
    QPointF flingVelocity(qint64 nowMs) const;

private:
    struct Sample
    {
        qint64 time;
        QPointF position;
    };
    std::deque<Sample> m_samples;
};
