#include "utils/box_alignment.h"

#include <gtest/gtest.h>

TEST(BoxAlignment, MapsAlignmentUnitsOntoAKnownBox)
{
    const QRectF box(100, 50, 1400, 900);
    // (0, −0.3) sits 0.3 of half the height above the centre.
    EXPECT_EQ(alignedPoint(box, QPointF(0, -0.3)), QPointF(800, 500 - 0.3 * 450));
    EXPECT_EQ(alignedPoint(box, QPointF(-1, 1)), QPointF(100, 950));
    EXPECT_EQ(alignedPoint(box, QPointF(-0.3, -0.4)), QPointF(800 - 0.3 * 700, 500 - 0.4 * 450));
    // A radius is a fraction of the shorter side.
    EXPECT_DOUBLE_EQ(alignedRadius(box, 1.1), 990);
    EXPECT_DOUBLE_EQ(alignedRadius(QRectF(0, 0, 40, 300), 0.5), 20);
}
