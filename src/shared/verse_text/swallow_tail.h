#pragma once

#include <QPointF>
#include <QSizeF>

#include <array>

// The outline of a bookmark ribbon of size W × H: two top corners of `radius` (quadratic,
// their control points at the corners), straight sides down to the two points at
// H + `tail`, and a notch between them up to its apex. With a tail the apex sits at H (the
// points hang below the painted size); without one the notch is `notch` of the length deep.
struct SwallowTailOutline
{
    double bottom = 0.0;
    double apex = 0.0;
    // In drawing order from (0, radius); the corner curves are quadratic from the point
    // before through their control point (the corner) to the point after.
    std::array<QPointF, 8> points;
    QPointF leftCorner;
    QPointF rightCorner;
};

SwallowTailOutline swallowTailOutline(const QSizeF &size, double notch, double tail, double radius);
