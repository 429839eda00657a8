#pragma once

#include "features/atlas/application/atlas_data.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

// Pixels per degree of longitude (sx) and of latitude (sy).
struct AtlasViewScale
{
    double sx = 0;
    double sy = 0;

    bool operator==(const AtlasViewScale &) const = default;
};

// The map's viewport: a centre and `span`, the degrees of latitude from the top to the
// bottom edge. The projection, which every atlas painter uses, is equirectangular with
// longitudes shrunk by the cosine of the centre latitude. Two views are equal when their
// three numbers are exactly equal.
struct AtlasView
{
    double lat = 0;
    double lng = 0;
    double span = 0;

    // Where the map opens when there is nothing to fit: the Bible lands.
    static constexpr double kDefaultLat = 31.7;
    static constexpr double kDefaultLng = 35.3;
    static constexpr double kDefaultSpan = 7.0;
    static AtlasView defaultView() { return AtlasView{kDefaultLat, kDefaultLng, kDefaultSpan}; }

    // The longitude of the left edge for a view of `size` logical pixels.
    double west(QSizeF size) const;
    // The latitude of the top edge; the bottom edge is north() − span.
    double north() const;
    AtlasViewScale scale(QSizeF size) const;
    // Where a point is drawn in a view of `size`.
    QPointF project(const AtlasLatLng &point, QSizeF size) const;

    // The centre moves linearly and the span geometrically, so a zoom feels even throughout.
    static AtlasView lerp(const AtlasView &a, const AtlasView &b, double t);

    bool operator==(const AtlasView &) const = default;
};
size_t qHash(const AtlasView &view, size_t seed = 0);

// The view that shows every point with room around it (they fill at most 1 / 1.4 of it in
// the tighter direction), its span clamped to 2.6 … 34 degrees; the default view for no
// points or an aspect (width / height) that is not a finite number above 0.
AtlasView fitAtlasView(const QList<AtlasLatLng> &points, double aspect);
