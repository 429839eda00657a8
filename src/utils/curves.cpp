/*
 * Evaluates easing curves: the factories store a kind and its parameters in four shared fields,
 * and transform reads those fields by kind. For a cubic it first solves x(s) = t for the curve
 * parameter s, then returns y(s).
 */
#include "utils/curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One coordinate of the Bézier with end points 0 and 1 and control values p1, p2.
double bezier(double p1, double p2, double s)
{
    const double u = 1.0 - s;
    return 3.0 * u * u * s * p1 + 3.0 * u * s * s * p2 + s * s * s;
}

// Derivative of bezier with respect to s, the divisor of each Newton step in transform.
double bezierSlope(double p1, double p2, double s)
{
    const double u = 1.0 - s;
    return 3.0 * u * u * p1 + 6.0 * u * s * (p2 - p1) + 3.0 * s * s * (1.0 - p2);
}

} // namespace

Curve Curve::cubic(double x1, double y1, double x2, double y2)
{
    Curve curve;
    curve.m_kind = Kind::Cubic;
    curve.m_a = x1;
    curve.m_b = y1;
    curve.m_c = x2;
    curve.m_d = y2;
    return curve;
}

Curve Curve::elasticOut(double period)
{
    Curve curve;
    curve.m_kind = Kind::ElasticOut;
    curve.m_a = period;
    return curve;
}

double Curve::transform(double t) const
{
    // The ends are exact and time outside 0..1 is held to them: with period 0.4 the elastic
    // formula would give about 1.001 at t = 1.
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    switch (m_kind) {
    case Kind::Linear:
        return t;
    case Kind::ElasticOut: {
        const double period = m_a;
        return std::pow(2.0, -10.0 * t) * std::sin((t - period / 4.0) * 2.0 * std::numbers::pi / period) + 1.0;
    }
    case Kind::Cubic: {
        // x(s) is monotonic for control x values in 0..1: Newton steps, bisection when
        // the slope is too flat to trust.
        double s = t;
        for (int i = 0; i < 8; ++i) {
            const double error = bezier(m_a, m_c, s) - t;
            if (std::abs(error) < 1e-9) {
                return bezier(m_b, m_d, s);
            }
            const double slope = bezierSlope(m_a, m_c, s);
            if (std::abs(slope) < 1e-6) {
                break;
            }
            s = std::clamp(s - error / slope, 0.0, 1.0);
        }
        // Halving 0..1 closes in on the root without the slope; it also takes over when eight
        // Newton steps have not converged.
        double low = 0.0, high = 1.0;
        s = t;
        for (int i = 0; i < 60 && high - low > 1e-12; ++i) {
            if (bezier(m_a, m_c, s) < t) {
                low = s;
            } else {
                high = s;
            }
            s = (low + high) / 2.0;
        }
        // y is not clamped, so a control value above 1, as in easeOutBack, can overshoot.
        return bezier(m_b, m_d, s);
    }
    }
    return t;
}
