/*
 * Vector arithmetic for placing and turning directions, in which slerp falls back on lerp for
 * directions that nearly agree and on rotate for nearly opposite ones.
 */
#include "features/topic_orbit/domain/vec3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double Vec3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

Vec3 Vec3::normalized() const
{
    const double len = length();
    if (len == 0.0) {
        return *this;
    }
    return {x / len, y / len, z / len};
}

Vec3 lerp(const Vec3 &a, const Vec3 &b, double t)
{
    return a + (b - a) * t;
}

Vec3 rotate(const Vec3 &v, const Vec3 &axis, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return v * c + axis.cross(v) * s + axis * (axis.dot(v) * (1.0 - c));
}

Vec3 slerp(const Vec3 &a, const Vec3 &b, double t)
{
    const double d = std::clamp(a.dot(b), -1.0, 1.0);
    // Within about 1.8 degrees sin(theta) nears 0, and dividing by it further down would lose
    // precision. The straight blend cuts slightly inside the sphere, hence the normalising.
    if (d > 0.9995) {
        return lerp(a, b, t).normalized();
    }
    if (d >= -0.9995) {
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        return a * (std::sin((1.0 - t) * theta) / s) + b * (std::sin(t * theta) / s);
    }
    // Nearly opposite: any perpendicular axis will do, as long as it is not parallel to a.
    const Vec3 axis = (std::abs(a.y) >= 0.9 ? a.cross(Vec3(1, 0, 0)) : a.cross(Vec3(0, 1, 0))).normalized();
    // At t = 1 this ends on −a, at most about 1.8 degrees from b.
    return rotate(a, axis, t * std::numbers::pi);
}

std::vector<Vec3> fibonacciSphere()
{
    constexpr int count = 96;
    const double golden = (3.0 - std::sqrt(5.0)) * std::numbers::pi;
    std::vector<Vec3> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The half step keeps both ends off the poles: y runs from 1 − 1/96 to −1 + 1/96, so r is
        // never 0.
        const double y = 1.0 - (i + 0.5) * 2.0 / count;
        const double r = std::sqrt(1.0 - y * y);
        points.emplace_back(std::cos(i * golden) * r, y, std::sin(i * golden) * r);
    }
    return points;
}
