#pragma once

// The Eden river: it comes down from its source on the far ridge into a pool and parts
// four ways, west and east out past the frame's sides, south-west and south-east to the
// bottom edge. It unrolls from its source downward, and glints travel along its centre
// lines under the same unroll, so they never run ahead of the water.

#include "features/living_scene/application/dash_pattern.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

class EdenScene;
struct EdenValues;
struct SceneFrame;
class QPainter;

// The five banks of the river as closed polygons: the stem (3 wide at its source, 20 at
// the pool) and the west, south-west, south-east and east branches (8 wide at the pool,
// 24, 32, 32 and 24 at their ends).
const std::array<QString, 5> &edenRiverBody();
// The pool the stem falls into: centred at (212, 783), 40 wide and 11 high.
QRectF edenRiverPool();
// One centre line per body polygon, from the source down and from the pool out.
const std::array<QString, 5> &edenRiverLines();
// The union of the bounds of the five bodies and the five centre lines; computed once.
const QRectF &edenRiverBounds();
// The contours of each centre line; measured once.
const std::vector<std::vector<PolylineContour>> &edenGlintMetrics();

// Moving dashes of light on the water, shifted by `offset`.
struct GlintPattern
{
    DashPattern dashes;
    QPointF offset;

    double length() const { return dashes.length(); }
};

// The two glint patterns: each travels one whole pattern per cycle, so the motion repeats
// seamlessly.
const std::array<GlintPattern, 2> &edenGlints();

// Scales the painter vertically by `reach` about the river's top centre.
void edenUnroll(QPainter &painter, double reach);

// The river's water: nothing until it has reach and strength.
void paintEdenRiverBody(QPainter &painter, const EdenScene &scene, const EdenValues &values);
// The glints on it: white (washed out when missed) at each pattern's opacity × the river's,
// moving only while the frame animates.
void paintEdenGlints(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
