/*
 * Gives circles, ovals and stroked paths their bounds and painting, and finds the point a plant
 * grows from. Painting uses the brush handed in and does not consult the shape's own colour, so
 * the caller decides the final paint.
 */
#include "features/living_scene/presentation/scenes/story/story_shapes.h"

#include <QPainter>
#include <QPen>

#include <utility>

Circ::Circ(Color color, double x, double y, double radius)
    : Shape(color)
    , m_center(x, y)
    , m_radius(radius)
{ }

QRectF Circ::bounds() const
{
    return QRectF(m_center.x() - m_radius, m_center.y() - m_radius, 2 * m_radius, 2 * m_radius);
}

void Circ::paint(QPainter &painter, const QBrush &brush) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(m_center, m_radius, m_radius);
}

Ellip::Ellip(Color color, double x, double y, double radiusX, double radiusY)
    : Shape(color)
    , m_center(x, y)
    , m_radiusX(radiusX)
    , m_radiusY(radiusY)
{ }

QRectF Ellip::bounds() const
{
    return QRectF(m_center.x() - m_radiusX, m_center.y() - m_radiusY, 2 * m_radiusX, 2 * m_radiusY);
}

void Ellip::paint(QPainter &painter, const QBrush &brush) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(bounds());
}

StrokePath::StrokePath(Color color, QString data, double width)
    : Shape(color)
    , m_data(std::move(data))
    , m_width(width)
{ }

// Measured from the path data alone; the stroke's width is not part of it.
QRectF StrokePath::bounds() const
{
    return SceneGeometry::bounds(m_data);
}

void StrokePath::paint(QPainter &painter, const QBrush &brush) const
{
    // Looked up on the first paint and kept as a pointer, so the path has to stay at that address
    // for as long as the shape is painted.
    if (!m_path) {
        m_path = &SceneGeometry::path(m_data);
    }
    painter.strokePath(*m_path, QPen(brush, m_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPointF Sprout::origin() const
{
    // A plant without shapes grows from (0, 0).
    if (shapes.empty()) {
        return {};
    }
    // With y pointing down, `bottom` is the foot: a box from (10, 20) to (30, 60) gives (20, 60).
    const QRectF all = SceneGeometry::unionOf(shapes);
    return QPointF(all.center().x(), all.bottom());
}
