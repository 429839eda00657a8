/*
 * Projects a route to screen points and turns each neighbouring pair into a bowed quadratic leg.
 * An active route also gets a chevron at the middle of each leg.
 */
#include "features/atlas/domain/atlas_routes.h"

#include <QLineF>

#include <algorithm>

namespace {

constexpr double kAtlasMinLeg = 1.0;
constexpr double kAtlasBendShare = 0.14;
constexpr double kAtlasMaxBend = 16.0;
constexpr double kAtlasChevronBack = 5.0;
constexpr double kAtlasChevronHalfWidth = 3.6;

} // namespace

AtlasRouteShape atlasRouteShape(const AtlasRoute &route, const AtlasView &view, QSizeF size)
{
    AtlasRouteShape shape;
    shape.active = route.active;
    if (route.points.size() < 2) {
        return shape;
    }
    QList<QPointF> points;
    points.reserve(route.points.size());
    for (const AtlasLatLng &point : route.points) {
        points.append(view.project(point, size));
    }
    shape.start = points.first();
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1];
        const QPointF b = points[i];
        const double d = QLineF(a, b).length();
        // Skipping very short legs also keeps the division by `d` below away from zero.
        if (d < kAtlasMinLeg) {
            continue;
        }
        // A 100 pixel leg bows by 14; from about 114 pixels on the cap of 16 holds.
        const double bend = std::min(kAtlasBendShare * d, kAtlasMaxBend);
        const QPointF u = (b - a) / d;
        // Screen y grows downwards, so travel to the right, (1, 0), gives (0, -1): up, the
        // traveller's left.
        const QPointF n(u.y(), -u.x());
        const QPointF c = (a + b) / 2 + n * bend;
        // The curve at t = 0.5, where its tangent runs parallel to the chord, so `u` also fits as
        // the chevron's direction.
        const QPointF m = 0.25 * a + 0.5 * c + 0.25 * b;
        shape.legs.append(AtlasRouteLeg{a, c, b, m, u});
        if (route.active) {
            const QPointF back = m - kAtlasChevronBack * u;
            const QPointF side(-u.y(), u.x());
            shape.chevrons.append(AtlasChevron{back + kAtlasChevronHalfWidth * side, m, back - kAtlasChevronHalfWidth * side});
        }
    }
    return shape;
}
