#pragma once

#include "utils/color.h"

#include <QPointF>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class FadedColors;
class QBrush;

// A gradient of a scene painter, described once (a constant of the painter) and built
// lazily at an opacity. The last brush built is kept with its key, round(1000 × opacity)
// × 2 plus 1 with faded colours, so a constant opacity builds once; a change of opacity
// to the thousandth, or of the presence of faded colours, builds anew.
//
// The description is GUI-free; `build`, which answers a QBrush, lives with the scene
// painters in the widget library (presentation/scenes/gradient_spec_build.cpp).
class GradientSpec
{
public:
    enum class Kind { linear, radial };

    virtual ~GradientSpec() = default;

    Kind kind() const { return m_kind; }
    const std::vector<Color> &colors() const { return m_colors; }
    // Positions of the colours 0..1; spread evenly when none are given.
    const std::vector<double> &stops() const { return m_stops; }

    static int cacheKey(double opacity, bool faded);

    // The brush of the spec with every colour's alpha multiplied by `opacity`, each colour
    // first replaced by its `faded` variant when faded colours are given: the kept brush
    // when its key matches, else a new one, kept in its place. UI thread only.
    const QBrush &build(double opacity = 1.0, const FadedColors *faded = nullptr) const;
    // The key of the kept brush, -1 before the first build.
    int builtKey() const { return m_builtKey; }

protected:
    GradientSpec(Kind kind, std::vector<Color> colors, std::vector<double> stops);

private:
    Kind m_kind;
    std::vector<Color> m_colors;
    std::vector<double> m_stops;
    mutable std::shared_ptr<const QBrush> m_built;
    mutable int m_builtKey = -1;
};

// A linear gradient between two points in design coordinates.
class LinearSpec final : public GradientSpec
{
public:
    LinearSpec(QPointF start, QPointF end, std::vector<Color> colors, std::vector<double> stops);

    // From (0, y0) down (or up) to (0, y1).
    static LinearSpec vertical(std::vector<Color> colors, std::vector<double> stops, double y0, double y1);

    QPointF start() const { return m_start; }
    QPointF end() const { return m_end; }

private:
    QPointF m_start;
    QPointF m_end;
};

// A radial gradient, clamped at its edge, optionally transformed (for elliptical ones).
class RadialSpec final : public GradientSpec
{
public:
    // A 4 × 4 transform as sixteen doubles in column-major order.
    using Matrix = std::array<double, 16>;

    RadialSpec(QPointF center, double radius, std::vector<Color> colors, std::vector<double> stops);

    // Over the ellipse of radii rx, ry centred at (x, y): centre (0, 0), radius 1 and the
    // matrix that scales by rx and ry and then moves to (x, y).
    static RadialSpec ellipse(double x, double y, double rx, double ry, std::vector<Color> colors, std::vector<double> stops);

    QPointF center() const { return m_center; }
    double radius() const { return m_radius; }
    const std::optional<Matrix> &matrix() const { return m_matrix; }

private:
    QPointF m_center;
    double m_radius;
    std::optional<Matrix> m_matrix;
};
