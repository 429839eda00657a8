/*
 * Checks the geometry of a map view, which is a centre and a height in degrees of latitude. The
 * canvas size or aspect is passed in separately and decides the width, with longitudes shrunk by
 * the cosine of the centre's latitude. Projection, gliding between views and fitting a view to
 * points are compared with values worked out by hand or by formula.
 */
#include "features/atlas/application/atlas_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

double atlasViewCos(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180.0);
}

} // namespace

TEST(AtlasViewTest, ProjectsWithLongitudesShrunkByTheCentresCosine)
{
    const AtlasView view{31.7, 35.3, 7.0};
    const QSizeF size(600, 250);
    // The height of 7 degrees times the aspect 2.4 gives 16.8; divided by the cosine, about 0.851,
    // the canvas spans about 19.7 degrees of longitude.
    const double lngSpan = 7.0 * (600.0 / 250.0) / atlasViewCos(31.7);
    EXPECT_DOUBLE_EQ(view.west(size), 35.3 - lngSpan / 2);
    EXPECT_DOUBLE_EQ(view.north(), 31.7 + 3.5);
    const AtlasViewScale scale = view.scale(size);
    EXPECT_DOUBLE_EQ(scale.sx, 600.0 / lngSpan);
    EXPECT_DOUBLE_EQ(scale.sy, 250.0 / 7.0);
    // The centre lands in the middle and the top-left corner at the origin.
    const QPointF centre = view.project(AtlasLatLng{31.7, 35.3}, size);
    // Compared with a tolerance, because subtracting coordinates and scaling them leaves rounding
    // errors.
    EXPECT_NEAR(centre.x(), 300, 1e-9);
    EXPECT_NEAR(centre.y(), 125, 1e-9);
    const QPointF corner = view.project(AtlasLatLng{view.north(), view.west(size)}, size);
    EXPECT_NEAR(corner.x(), 0, 1e-9);
    EXPECT_NEAR(corner.y(), 0, 1e-9);
}

TEST(AtlasViewTest, GlidesLinearlyInPositionAndGeometricallyInSpan)
{
    const AtlasView a{30, 30, 2};
    const AtlasView b{32, 40, 8};
    const AtlasView half = AtlasView::lerp(a, b, 0.5);
    EXPECT_DOUBLE_EQ(half.lat, 31);
    EXPECT_DOUBLE_EQ(half.lng, 35);
    // The geometric mean of 2 and 8 is 4; a linear glide would give 5.
    EXPECT_NEAR(half.span, 4, 1e-12);
    EXPECT_EQ(AtlasView::lerp(a, b, 0), a);
    EXPECT_NEAR(AtlasView::lerp(a, b, 1).span, 8, 1e-12);

    EXPECT_EQ((AtlasView{31.7, 35.3, 7.0}), AtlasView::defaultView());
    // Equality is exact, with no tolerance: even a difference of 1e-12 makes another view.
    EXPECT_NE((AtlasView{31.7, 35.3, 7.0 + 1e-12}), AtlasView::defaultView());
    EXPECT_EQ(qHash(AtlasView{1, 2, 3}), qHash(AtlasView{1, 2, 3}));
}

TEST(AtlasViewTest, FitsPointsWithRoomAndWithinTheSpanLimits)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        QList<AtlasLatLng> points;
        double aspect;
        AtlasView expected;
    };
    // Points get 1.4 times their extent. Two degrees of latitude need 2.8; ten of longitude need
    // 14, shrunk by the cosine at 31 and divided by the aspect 2, about 6.0. The larger need wins.
    const double pairSpan = std::max(2.8, 14.0 * atlasViewCos(31) / 2);
    // The span is held between 2.6, which a single point gets, and 34, which caps the 70 that
    // fifty degrees would need. Without points, or with an aspect that is not positive and finite,
    // the default view is returned.
    const Case cases[] = {
        {"one point", {{32.1, 35.2}}, 2.4, {32.1, 35.2, 2.6}},
        {"fifty degrees apart", {{0, 35}, {50, 35}}, 2.4, {25, 35, 34}},
        {"a pair at aspect 2", {{30, 30}, {32, 40}}, 2, {31, 35, pairSpan}},
        {"latitude the tighter need", {{30, 35}, {35, 35.5}}, 2, {32.5, 35.25, 7}},
        {"no points", {}, 2, AtlasView::defaultView()},
        {"aspect 0", {{30, 30}}, 0, AtlasView::defaultView()},
        {"negative aspect", {{30, 30}}, -1, AtlasView::defaultView()},
        {"infinite aspect", {{30, 30}}, kInfinity, AtlasView::defaultView()},
        {"aspect not a number", {{30, 30}}, nan, AtlasView::defaultView()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AtlasView view = fitAtlasView(c.points, c.aspect);
        EXPECT_DOUBLE_EQ(view.lat, c.expected.lat);
        EXPECT_DOUBLE_EQ(view.lng, c.expected.lng);
        EXPECT_NEAR(view.span, c.expected.span, 1e-9);
    }
    // Pins the formula above to its hand-worked value, since the case itself only compares against
    // that same formula.
    EXPECT_NEAR(pairSpan, 6.0, 0.01);
}
