#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// A soft drop shadow under a rounded rectangle (a circle when the radius is half the
// side): `color` spread over `blur` pixels around the shape moved by `offset`. Painted as
// a few widening layers, which is close enough to a Gaussian blur at these sizes and
// cheap enough to repaint every frame.
void paintSoftShadow(QPainter &painter, const QRectF &shape, double radius, const QColor &color, QPointF offset, double blur);
