/*
 * Walks contours small enough to check by hand, asking for points, tangents and cut pieces by
 * distance from the start. Covers the corners, distances beyond either end, closing, and contours
 * with no length.
 */
#include "utils/polyline_contour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Allows 1e-9 on each coordinate because points along a piece are computed in floating point.
void expectContourPointNear(QPointF actual, QPointF expected, const char *what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

} // namespace

TEST(PolylineContour, MeasuresPointsAndDirectionsAlongIt)
{
    // An L: 30 across, then 40 down.
    const PolylineContour contour({{0, 0}, {30, 0}, {30, 40}});
    EXPECT_EQ(contour.length(), 70);
    EXPECT_FALSE(contour.isClosed());
    // One running length for each point, starting at zero.
    EXPECT_EQ(contour.distances(), (std::vector<double>{0, 30, 70}));

    struct Case
    {
        double distance;
        QPointF point, tangent;
    };
    // Distances outside 0 to 70 are held to the ends, so -5 gives the start and 99 the end.
    // Distance 50 is 20 into the second piece, hence (30, 20).
    const Case cases[] = {
        {-5, {0, 0}, {1, 0}},
        {0, {0, 0}, {1, 0}},
        {12, {12, 0}, {1, 0}},
        // At the corner, the piece that begins there.
        {30, {30, 0}, {0, 1}},
        {50, {30, 20}, {0, 1}},
        {70, {30, 40}, {0, 1}},
        {99, {30, 40}, {0, 1}},
    };
    for (const Case &c : cases) {
        expectContourPointNear(contour.pointAt(c.distance), c.point, "point");
        expectContourPointNear(contour.tangentAt(c.distance), c.tangent, "tangent");
    }
}

TEST(PolylineContour, CutsPiecesBetweenTwoDistances)
{
    const PolylineContour contour({{0, 0}, {30, 0}, {30, 40}});
    EXPECT_EQ(contour.piece(5, 20), (std::vector<QPointF>{{5, 0}, {20, 0}}));
    // Both cut ends are interpolated and the corner at 30 is kept between them.
    EXPECT_EQ(contour.piece(20, 50), (std::vector<QPointF>{{20, 0}, {30, 0}, {30, 20}}));
    // A cut that ends or begins exactly on a corner must list that corner once.
    EXPECT_EQ(contour.piece(0, 30), (std::vector<QPointF>{{0, 0}, {30, 0}}));
    EXPECT_EQ(contour.piece(30, 70), (std::vector<QPointF>{{30, 0}, {30, 40}}));
    // Kept within the contour; nothing where the piece has no length.
    EXPECT_EQ(contour.piece(-10, 200), (std::vector<QPointF>{{0, 0}, {30, 0}, {30, 40}}));
    EXPECT_TRUE(contour.piece(40, 40).empty());
    EXPECT_TRUE(contour.piece(50, 10).empty());
    // Both distances are held to 70, which leaves no length.
    EXPECT_TRUE(contour.piece(80, 90).empty());
}

TEST(PolylineContour, ClosesAndDropsRepeatedPoints)
{
    // Five points go in, one repeat is dropped and (0, 0) is added at the end. The closing piece
    // covers 30 to 40, so distance 35 is halfway up it.
    const PolylineContour square({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    EXPECT_TRUE(square.isClosed());
    EXPECT_EQ(square.points().size(), 5u) << "the repeat dropped, the closing point added";
    EXPECT_EQ(square.length(), 40);
    expectContourPointNear(square.pointAt(35), {0, 5}, "on the closing piece");
    expectContourPointNear(square.tangentAt(35), {0, -1}, "up the closing piece");

    // Already closed by its points: no second closing piece.
    EXPECT_EQ(PolylineContour({{0, 0}, {10, 0}, {0, 0}}, true).length(), 20);

    const PolylineContour empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.pointAt(3), QPointF());
    // With no piece to take a direction from, the tangent falls back to pointing right, still a
    // unit vector.
    EXPECT_EQ(empty.tangentAt(3), QPointF(1, 0));
    // The repeat collapses to a single point, which is then the answer for any distance.
    const PolylineContour dot({{4, 4}, {4, 4}});
    EXPECT_EQ(dot.length(), 0);
    EXPECT_EQ(dot.pointAt(1), QPointF(4, 4));
    EXPECT_TRUE(dot.piece(0, 1).empty());
}
