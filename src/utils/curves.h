#pragma once

// An easing curve: maps the fraction of an animation's time (0..1) to the fraction of
// its way. The named curves are the exact cubic Béziers the product's motion is tuned
// for; Qt's named easing curves differ from them.
class Curve
{
public:
    // Linear.
    Curve() = default;

    // The cubic Bézier from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2).
    static Curve cubic(double x1, double y1, double x2, double y2);
    // An oscillation that settles on 1: 2^(−10t) · sin((t − period/4) · 2π / period) + 1.
    static Curve elasticOut(double period = 0.4);

    double transform(double t) const;
    bool isLinear() const { return m_kind == Kind::Linear; }

private:
    enum class Kind { Linear, Cubic, ElasticOut };
    Kind m_kind = Kind::Linear;
    double m_a = 0, m_b = 0, m_c = 0, m_d = 0;
};

namespace Curves {

inline Curve linear()
{
    return Curve();
}
inline Curve ease()
{
    return Curve::cubic(0.25, 0.1, 0.25, 1.0);
}
inline Curve easeIn()
{
    return Curve::cubic(0.42, 0.0, 1.0, 1.0);
}
inline Curve easeOut()
{
    return Curve::cubic(0.0, 0.0, 0.58, 1.0);
}
inline Curve easeInOut()
{
    return Curve::cubic(0.42, 0.0, 0.58, 1.0);
}
inline Curve easeInCubic()
{
    return Curve::cubic(0.55, 0.055, 0.675, 0.19);
}
inline Curve easeOutCubic()
{
    return Curve::cubic(0.215, 0.61, 0.355, 1.0);
}
inline Curve easeInOutCubic()
{
    return Curve::cubic(0.645, 0.045, 0.355, 1.0);
}
inline Curve easeOutQuart()
{
    return Curve::cubic(0.165, 0.84, 0.44, 1.0);
}
inline Curve easeOutBack()
{
    return Curve::cubic(0.175, 0.885, 0.32, 1.275);
}
inline Curve elasticOut()
{
    return Curve::elasticOut(0.4);
}

} // namespace Curves
