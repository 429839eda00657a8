/*
 * Keeps a polyline together with the running distance at each point, so a position along it is
 * found by binary search and linear interpolation. The constructor fills both arrays in step, one
 * distance per stored point. Lookups clamp the distance first, then take the piece from
 * pieceIndex().
 */
#include "utils/polyline_contour.h"

#include <cmath>

PolylineContour::PolylineContour(std::vector<QPointF> points, bool closed)
    : m_closed(closed)
{
    m_points.reserve(points.size() + 1);
    for (const QPointF &point : points) {
        if (m_points.empty() || point != m_points.back()) {
            m_points.push_back(point);
        }
    }
    // The closing piece counts toward the length: corners (0,0), (1,0), (1,1), (0,1) are stored as
    // five points with length 4.
    if (closed && m_points.size() > 1 && m_points.back() != m_points.front()) {
        m_points.push_back(m_points.front());
    }
    m_distances.reserve(m_points.size());
    double run = 0;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (i > 0) {
            const QPointF step = m_points[i] - m_points[i - 1];
            run += std::hypot(step.x(), step.y());
        }
        m_distances.push_back(run);
    }
}

std::size_t PolylineContour::pieceIndex(double distance) const
{
    if (m_points.size() < 2) {
        return 0;
    }
    // The last point that lies at or before the distance, but never the contour's end
    // point, which begins no piece.
    const auto after = std::upper_bound(m_distances.begin(), m_distances.end(), distance);
    // With distances 0, 3, 7, a distance of 3 gives piece 1, which begins there, while 7 gives 2
    // and is brought back to 1 below.
    const std::size_t index = after == m_distances.begin() ? 0 : std::size_t(after - m_distances.begin()) - 1;
    return std::min(index, m_points.size() - 2);
}

QPointF PolylineContour::pointOnPiece(std::size_t index, double distance) const
{
    // Reached for a contour of one point, where there is no next point to interpolate toward.
    if (index + 1 >= m_points.size()) {
        return m_points[index];
    }
    const double span = m_distances[index + 1] - m_distances[index];
    const double t = span > 0 ? (distance - m_distances[index]) / span : 0.0;
    return m_points[index] + (m_points[index + 1] - m_points[index]) * t;
}

QPointF PolylineContour::pointAt(double distance) const
{
    if (m_points.empty()) {
        return {};
    }
    distance = std::clamp(distance, 0.0, length());
    return pointOnPiece(pieceIndex(distance), distance);
}

QPointF PolylineContour::tangentAt(double distance) const
{
    if (m_points.size() < 2) {
        return {1, 0};
    }
    const std::size_t index = pieceIndex(std::clamp(distance, 0.0, length()));
    const QPointF step = m_points[index + 1] - m_points[index];
    // The constructor summed this same step's length, so dividing by the span gives a unit vector.
    const double span = m_distances[index + 1] - m_distances[index];
    return step / span;
}

std::vector<QPointF> PolylineContour::piece(double from, double to) const
{
    std::vector<QPointF> points;
    visitPiece(from, to, [&points](const QPointF &point) { points.push_back(point); });
    return points;
}
