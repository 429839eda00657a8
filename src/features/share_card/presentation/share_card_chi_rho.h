#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// The Chi-Rho monogram of the Illuminated style's colophon, `size` s = half its box.

// 0.13 s, but never thinner than 1.1.
double chiRhoStrokeWidth(double size);
// The Rho's loop: from the top of the stem, an elliptical arc of radii 0.48 s and 0.36 s,
// clockwise and the smaller way round, to 0.3 s above the centre.
QPainterPath chiRhoLoop(QPointF centre, double size);
void paintChiRho(QPainter &painter, QPointF centre, const QColor &color, double size);

// The path of an elliptical arc between two points given by its radii (axes along x and
// y), the way round (`clockwise` on screen) and whether it is the larger of the two; empty
// when the points coincide. Radii too small to join the points are scaled up.
QPainterPath endpointArc(QPointF from, QPointF to, double rx, double ry, bool largeArc, bool clockwise);
