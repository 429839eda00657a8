#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <array>

// The shapes the analyze picker paints, in logical pixels: the cluster's fan of dotted
// arrows and the dashed outline of an empty slot.

// The fan over a box of width w and height h: from (4, h / 2) to (w − 4, f × h) for each
// fraction f, a dotted line of 1.5 px pieces every 6 px (drawn with round caps they read
// as dots) and a filled arrowhead 7 long and 6.4 wide at its end.
struct AnalyzeFanGeometry
{
    QList<QLineF> dots;
    QList<std::array<QPointF, 3>> heads;
};
AnalyzeFanGeometry analyzeFanGeometry(QSizeF size, const QList<double> &fractions);

// Pieces of `dash` every `dash + gap` along the outline of a rectangle of `size` with
// corners of `radius` (clamped to half the shorter side), the last piece ending at the
// outline's end. The outline starts where the top edge leaves the top-left corner and runs
// clockwise; each piece is a polyline (arcs in steps of at most a pixel).
QList<QList<QPointF>> analyzeDashedRoundedRect(QSizeF size, double radius, double dash = 5, double gap = 4);
