/*
 * Turns a box and a list of weighted rows into the lines, points and label anchors of a four-axis
 * radar, and places the measured labels. Row i belongs to axis i in the points, the labels and the
 * placement, so the order of the rows decides which direction each one takes. A separate
 * comparison tells whether new rows call for a repaint.
 */
#include "features/study/application/analysis/senses_radar_geometry.h"

#include "features/study/application/analysis/interpretive_display.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double sensesRadarAngle(int index)
{
    // With y pointing down, minus a quarter turn is up, and growing angles run clockwise.
    return -std::numbers::pi / 2 + index * std::numbers::pi / 2;
}

SensesRadarGeometry sensesRadarGeometry(QSizeF box, const QList<InterpretiveRow> &rows, bool hasData)
{
    SensesRadarGeometry geometry;
    geometry.centre = QPointF(box.width() / 2, box.height() / 2);
    // The 44 pixels leave room around the grid for the labels. A 200 by 160 box gets radius 36; a
    // shorter side of 88 or less gives an empty radar.
    geometry.radius = std::min(box.width(), box.height()) / 2 - 44;
    if (geometry.isEmpty()) {
        return geometry;
    }
    const double r = geometry.radius;
    const QPointF c = geometry.centre;
    geometry.rings = {0.25 * r, 0.5 * r, 0.75 * r, r};
    for (int axis = 0; axis < SensesRadarGeometry::kAxes; ++axis) {
        const double angle = sensesRadarAngle(axis);
        geometry.axes.append(QLineF(c, c + QPointF(std::cos(angle), std::sin(angle)) * r));
    }
    // Fewer than four rows still get the full grid, but only as many points and labels as there
    // are rows; rows past the fourth are not drawn.
    const int shown = std::min<int>(SensesRadarGeometry::kAxes, int(rows.size()));
    for (int i = 0; i < shown; ++i) {
        const double angle = sensesRadarAngle(i);
        const QPointF direction(std::cos(angle), std::sin(angle));
        if (hasData) {
            // A percent of 50 lands halfway out; values below 0 or above 100 are held to the
            // centre or the outer ring.
            const double share = std::clamp(rows.at(i).percent / 100.0, 0.0, 1.0);
            geometry.points.append(c + direction * r * share);
        }
        // Labels are made without data too, with hasData passed on so their text can differ.
        geometry.labels.append({i, InterpretiveDisplay::radarLabel(rows.at(i), hasData), c + direction * (r + 8)});
    }
    return geometry;
}

QPointF sensesRadarLabelTopLeft(int axis, QPointF anchor, QSizeF size, QSizeF box)
{
    // Only x is corrected afterwards: a 40 wide label on the right axis anchored at 180 in a 200
    // wide box moves back to 160, while y stays as set here.
    QPointF topLeft;
    switch (axis) {
    case 0:
        topLeft = {anchor.x() - size.width() / 2, anchor.y() - size.height()};
        break;
    case 1:
        topLeft = {anchor.x(), anchor.y() - size.height() / 2};
        break;
    case 2:
        topLeft = {anchor.x() - size.width() / 2, anchor.y()};
        break;
    default:
        topLeft = {anchor.x() - size.width(), anchor.y() - size.height() / 2};
        break;
    }
    // Past the right edge first, then the left: a label wider than the box starts at its left.
    topLeft.setX(std::max(0.0, std::min(topLeft.x(), box.width() - size.width())));
    return topLeft;
}

bool sensesRadarChanged(const QList<InterpretiveRow> &before, bool hadData, const QList<InterpretiveRow> &after, bool hasData)
{
    // Equal sizes are settled first, so the loop can index both lists with one counter.
    if (hadData != hasData || before.size() != after.size()) {
        return true;
    }
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before.at(i).percent != after.at(i).percent) {
            return true;
        }
    }
    return false;
}
