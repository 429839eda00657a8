/*
 * Scales by the box: with a height of 900 and the centre at y 450, alignment -0.3 gives 450 - 135
 * = 315.
 */
#include "utils/box_alignment.h"

#include <algorithm>

QPointF alignedPoint(const QRectF &box, QPointF alignment)
{
    const QPointF centre = box.center();
    return {centre.x() + alignment.x() * box.width() / 2, centre.y() + alignment.y() * box.height() / 2};
}

double alignedRadius(const QRectF &box, double radius)
{
    return radius * std::min(box.width(), box.height());
}
