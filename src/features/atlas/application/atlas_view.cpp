/*
 * Computes the map's viewport: its edges, its scale, where a point lands in it, and the view that
 * fits a set of points. Everything derives from the centre and the latitude span, with the
 * longitude span following from the aspect and the centre latitude. The size passed in needs a
 * height above zero, since the aspect divides by it.
 */
#include "features/atlas/application/atlas_view.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kAtlasFitMargin = 1.4;
constexpr double kAtlasMinSpan = 2.6;
constexpr double kAtlasMaxSpan = 34.0;

double atlasCosDegrees(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180.0);
}

} // namespace

double AtlasView::west(QSizeF size) const
{
    return lng - span * (size.width() / size.height()) / atlasCosDegrees(lat) / 2;
}

double AtlasView::north() const
{
    return lat + span / 2;
}

AtlasViewScale AtlasView::scale(QSizeF size) const
{
    // At latitude 60 the cosine is 0.5, so a span of 10 in an 800 × 400 view covers 10 × 2 / 0.5 =
    // 40 degrees of longitude: 20 pixels per degree across, 40 down.
    const double lngSpan = span * (size.width() / size.height()) / atlasCosDegrees(lat);
    return AtlasViewScale{size.width() / lngSpan, size.height() / span};
}

QPointF AtlasView::project(const AtlasLatLng &point, QSizeF size) const
{
    const AtlasViewScale s = scale(size);
    // Pixels count downward from the top edge, so latitude is subtracted from north.
    return QPointF((point.lng - west(size)) * s.sx, (north() - point.lat) * s.sy);
}

AtlasView AtlasView::lerp(const AtlasView &a, const AtlasView &b, double t)
{
    const double logA = std::log(a.span);
    // Halfway from span 4 to 16 this gives 8, not 10. Both spans must be above 0 for the
    // logarithm.
    return AtlasView{a.lat + (b.lat - a.lat) * t, a.lng + (b.lng - a.lng) * t, std::exp(logA + (std::log(b.span) - logA) * t)};
}

size_t qHash(const AtlasView &view, size_t seed)
{
    return qHashMulti(seed, view.lat, view.lng, view.span);
}

AtlasView fitAtlasView(const QList<AtlasLatLng> &points, double aspect)
{
    if (points.isEmpty() || !std::isfinite(aspect) || !(aspect > 0)) {
        return AtlasView::defaultView();
    }
    double south = points.first().lat;
    double north = south;
    double west = points.first().lng;
    double east = west;
    for (const AtlasLatLng &point : points) {
        south = std::min(south, point.lat);
        north = std::max(north, point.lat);
        west = std::min(west, point.lng);
        east = std::max(east, point.lng);
    }
    const double lat = (south + north) / 2;
    const double lng = (west + east) / 2;
    const double latNeed = (north - south) * kAtlasFitMargin;
    // Converts the width into the latitude span that would show it, so the two needs can be
    // compared.
    const double lngNeed = (east - west) * kAtlasFitMargin * atlasCosDegrees(lat) / aspect;
    // A single point needs a span of 0, which the lower limit raises to 2.6.
    return AtlasView{lat, lng, std::clamp(std::max(latNeed, lngNeed), kAtlasMinSpan, kAtlasMaxSpan)};
}
