#pragma once

#include <QPointF>

#include <algorithm>
#include <cstddef>
#include <vector>

// One contour of a flattened path that can be measured: points joined by straight lines,
// with the distance along the contour at every point. Painters walk dots, dashes and
// glints along it; the widget side fills it from a path's flattened polygons, fine enough
// that the straight pieces do not show at the largest view scale.
class PolylineContour
{
public:
    PolylineContour() = default;
    // The points in order. A closed contour runs back from its last point to its first
    // (the closing piece is added when the last point is not the first already). Repeated
    // points are dropped, so every piece has a length and a direction.
    explicit PolylineContour(std::vector<QPointF> points, bool closed = false);

    const std::vector<QPointF> &points() const { return m_points; }
    // distances()[i] is how far along the contour points()[i] lies; the first is 0.
    const std::vector<double> &distances() const { return m_distances; }
    double length() const { return m_distances.empty() ? 0.0 : m_distances.back(); }
    bool isClosed() const { return m_closed; }
    bool isEmpty() const { return m_points.empty(); }

    // The point at `distance` along the contour, the distance kept within 0..length.
    QPointF pointAt(double distance) const;
    // The unit direction of travel at `distance`: that of the piece it lies on (at a
    // corner, the piece that begins there); (1, 0) for a contour without length.
    QPointF tangentAt(double distance) const;

    // The contour between two distances (each kept within 0..length), its ends placed on
    // the pieces they cut: `visit` is called with each point in order. Nothing is visited
    // when the piece has no length.
    template<typename Visit>
    void visitPiece(double from, double to, Visit &&visit) const;
    std::vector<QPointF> piece(double from, double to) const;

private:
    // The index of the point that begins the piece holding `distance`.
    std::size_t pieceIndex(double distance) const;
    QPointF pointOnPiece(std::size_t index, double distance) const;

    std::vector<QPointF> m_points;
    std::vector<double> m_distances;
    bool m_closed = false;
};

template<typename Visit>
void PolylineContour::visitPiece(double from, double to, Visit &&visit) const
{
    const double total = length();
    from = std::clamp(from, 0.0, total);
    to = std::clamp(to, 0.0, total);
    if (!(to > from)) {
        return;
    }
    const std::size_t first = pieceIndex(from);
    const std::size_t last = pieceIndex(to);
    visit(pointOnPiece(first, from));
    for (std::size_t i = first + 1; i <= last; ++i) {
        visit(m_points[i]);
    }
    // `to` lies inside the piece that begins at `last`, or exactly on its start point.
    if (to > m_distances[last]) {
        visit(pointOnPiece(last, to));
    }
}
