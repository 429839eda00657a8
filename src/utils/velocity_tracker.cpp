/*
 * Keeps a short queue of timed pointer positions and turns it into a velocity. add() trims the
 * queue as it fills, velocity() fits a line through what is left, and flingVelocity() bounds that
 * result.
 */
#include "utils/velocity_tracker.h"

#include <algorithm>
#include <cmath>

void VelocityTracker::add(qint64 timeMs, QPointF position)
{
    if (!m_samples.empty() && timeMs < m_samples.back().time) {
        // Out of order: start again rather than fit nonsense.
        m_samples.clear();
    }
    m_samples.push_back({timeMs, position});
    // The newest sample stays even when the older ones have all expired; at most 20 remain.
    while (m_samples.size() > 20 || (m_samples.size() > 1 && timeMs - m_samples.front().time > kHorizonMs)) {
        m_samples.pop_front();
    }
}

QPointF VelocityTracker::velocity(qint64 nowMs) const
{
    if (m_samples.size() < 2 || nowMs - m_samples.back().time > kAssumeStoppedMs) {
        return {};
    }
    // Least squares of position over time, per axis.
    const double n = double(m_samples.size());
    double st = 0, sx = 0, sy = 0, stt = 0, stx = 0, sty = 0;
    // Times count back from the newest sample, in seconds: x going from 0 to 10 over 10 ms gives
    // 1000.
    const qint64 t0 = m_samples.back().time;
    for (const Sample &sample : m_samples) {
        const double t = double(sample.time - t0) / 1000.0;
        st += t;
        sx += sample.position.x();
        sy += sample.position.y();
        stt += t * t;
        stx += t * sample.position.x();
        sty += t * sample.position.y();
    }
    const double denominator = n * stt - st * st;
    // Zero when all samples share one time, where no slope exists.
    if (std::abs(denominator) < 1e-12) {
        return {};
    }
    return {(n * stx - st * sx) / denominator, (n * sty - st * sy) / denominator};
}

QPointF VelocityTracker::flingVelocity(qint64 nowMs) const
{
    const QPointF v = velocity(nowMs);
    const double speed = std::hypot(v.x(), v.y());
    if (speed < kMinFlingVelocity) {
        return {};
    }
    if (speed > kMaxFlingVelocity) {
        // One factor for both axes keeps the direction.
        return v * (kMaxFlingVelocity / speed);
    }
    return v;
}
