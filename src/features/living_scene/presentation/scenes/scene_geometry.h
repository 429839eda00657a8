#pragma once

#include "utils/polyline_contour.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class Shape;

// A constant list of a painter's shapes. `SceneGeometry::unionOf` keeps its answer by the
// list's address, so only lists that live for the run (constants) may be passed.
using ShapeList = std::vector<std::shared_ptr<const Shape>>;

// The paths of the living-scene painters, parsed once from SVG path data in design units
// and kept for the run: painting sixty times a second never parses text. The caches are
// never cleared, so a reference `path` answered stays valid: a painter keeps it (a
// function-local static) instead of hashing its string on every frame. UI thread only.
class SceneGeometry
{
public:
    // The path of the path data, filled nonzero. Data that does not parse keeps what
    // parsed before the error and logs one "[LivingScene] bad path data" line.
    static const QPainterPath &path(const QString &data);
    static QRectF bounds(const QString &data);
    // The contours of `path(data)`, measured anew on every call: a painter that needs them
    // every frame keeps the list.
    static std::vector<PolylineContour> metrics(const QString &data);
    // The rectangle that holds the bounds of every shape of a non-empty constant list,
    // computed once per list. (`union` is a keyword.)
    static QRectF unionOf(const ShapeList &shapes);
};

// The contours of a path, flattened under a ×4 magnification and scaled back so that
// curves stay smooth at the largest view scale. Contours without length are left out.
std::vector<PolylineContour> contoursOf(const QPainterPath &path);
