#pragma once

#include "features/atlas/application/atlas_selection.h"
#include "features/atlas/application/atlas_view.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

// One leg of a route as drawn: a quadratic curve from `from` through `control` to `to`.
struct AtlasRouteLeg
{
    QPointF from;
    QPointF control;
    QPointF to;
    // The curve's midpoint and the leg's unit direction, where an arrowhead sits.
    QPointF mid;
    QPointF direction;
};

// An open chevron: from `a` to `tip` to `b`.
struct AtlasChevron
{
    QPointF a;
    QPointF tip;
    QPointF b;
};

struct AtlasRouteShape
{
    // Empty for a route of fewer than two points. The path starts at `start`.
    QPointF start;
    QList<AtlasRouteLeg> legs;
    // Only on an active route, one per leg.
    QList<AtlasChevron> chevrons;
    bool active = false;
};

// A route's legs, each bowed to the left of its direction of travel on screen by 0.14 of
// its length, at most 16 pixels; a leg under 1 pixel adds nothing.
AtlasRouteShape atlasRouteShape(const AtlasRoute &route, const AtlasView &view, QSizeF size);
