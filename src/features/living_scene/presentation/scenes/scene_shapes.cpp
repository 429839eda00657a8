/*
 * Draws filled paths from the shared geometry cache: painting keeps a pointer to the path, while
 * `bounds` asks the cache by its text each time.
 */
#include "features/living_scene/presentation/scenes/scene_shapes.h"

#include <QPainter>

#include <utility>

FillPath::FillPath(QString data, Color color)
    : Shape(color)
    , m_data(std::move(data))
{ }

const QPainterPath &FillPath::path() const
{
    if (!m_path) {
        m_path = &SceneGeometry::path(m_data);
    }
    return *m_path;
}

QRectF FillPath::bounds() const
{
    return SceneGeometry::bounds(m_data);
}

void FillPath::paint(QPainter &painter, const QBrush &brush) const
{
    painter.fillPath(path(), brush);
}
