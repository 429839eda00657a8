/*
 * Holds gradient descriptions and derives the key a built brush is kept under; colours and stops
 * move into the common base, while the geometry stays in each subclass.
 */
#include "features/living_scene/application/gradient_spec.h"

#include <cmath>
#include <utility>

GradientSpec::GradientSpec(Kind kind, std::vector<Color> colors, std::vector<double> stops)
    : m_kind(kind)
    , m_colors(std::move(colors))
    , m_stops(std::move(stops))
{ }

int GradientSpec::cacheKey(double opacity, bool faded)
{
    // The lowest bit carries the faded flag, so the two variants never share a key: opacity 0.5
    // gives 1000 plain and 1001 faded.
    return int(std::lround(1000.0 * opacity)) * 2 + (faded ? 1 : 0);
}

LinearSpec::LinearSpec(QPointF start, QPointF end, std::vector<Color> colors, std::vector<double> stops)
    : GradientSpec(Kind::linear, std::move(colors), std::move(stops))
    , m_start(start)
    , m_end(end)
{ }

LinearSpec LinearSpec::vertical(std::vector<Color> colors, std::vector<double> stops, double y0, double y1)
{
    return LinearSpec(QPointF(0, y0), QPointF(0, y1), std::move(colors), std::move(stops));
}

RadialSpec::RadialSpec(QPointF center, double radius, std::vector<Color> colors, std::vector<double> stops)
    : GradientSpec(Kind::radial, std::move(colors), std::move(stops))
    , m_center(center)
    , m_radius(radius)
{ }

RadialSpec RadialSpec::ellipse(double x, double y, double rx, double ry, std::vector<Color> colors, std::vector<double> stops)
{
    RadialSpec spec(QPointF(0, 0), 1, std::move(colors), std::move(stops));
    // In column-major order the last four entries hold the translation, so the unit circle's point
    // (1, 0) lands on (x + rx, y).
    spec.m_matrix = Matrix{rx, 0, 0, 0, 0, ry, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
    return spec;
}
