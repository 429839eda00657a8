#pragma once

#include <vector>

// A point or direction of an orbit map, in map units. The camera orbits about the y
// axis, so y points up. A value type: every operation answers a new vector.
struct Vec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vec3() = default;
    constexpr Vec3(double x, double y, double z)
        : x(x)
        , y(y)
        , z(z)
    { }

    constexpr Vec3 operator+(const Vec3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(double k) const { return {x * k, y * k, z * k}; }
    constexpr double dot(const Vec3 &o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 cross(const Vec3 &b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    double length() const;
    // Divided by its length; a vector of length exactly 0 comes back unchanged.
    Vec3 normalized() const;

    constexpr bool operator==(const Vec3 &) const = default;
};

// a + (b − a)·t, t unrestricted.
Vec3 lerp(const Vec3 &a, const Vec3 &b, double t);

// `v` turned about the unit `axis` by `angle` radians (Rodrigues' formula).
Vec3 rotate(const Vec3 &v, const Vec3 &axis, double angle);

// The great-circle blend of unit vectors: nearly equal ones are blended straight and
// normalised, nearly opposite ones turn about an axis perpendicular to `a` (so half way
// is still a unit vector, perpendicular to both).
Vec3 slerp(const Vec3 &a, const Vec3 &b, double t);

// 96 unit directions spread evenly over the sphere on a golden-angle spiral, from near
// +y (the first has y = 1 − 1/96) to near −y. Always the same list in the same order.
std::vector<Vec3> fibonacciSphere();
