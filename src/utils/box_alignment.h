#pragma once

#include <QPointF>
#include <QRectF>

// Points and radii of painted gradients given relative to a box: an alignment (x, y) in
// −1..1 is the box's centre moved x half-widths across and y half-heights down, so
// (0, −0.3) lies 0.3 of half the height above the centre; a radial gradient's radius is a
// fraction of the box's shorter side (1.1 on a 1400 × 900 box is 990 px).
QPointF alignedPoint(const QRectF &box, QPointF alignment);
double alignedRadius(const QRectF &box, double radius);
