#include "features/bible/domain/reading_surface/selection_handle_geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace SelectionHandleGeometry;

TEST(SelectionHandleGeometryTest, HandlesStandOnTheOuterEdgesOfTheirWordsInBothDirections)
{
    const QRectF token(100, 200, 40, 20);
    const struct
    {
        bool isStart;
        bool rightToLeft;
        QRectF slot;
        bool barOnLeft;
        double barEdge;
    } cases[] = {
        // Left to right: the start bar on the first word's left edge, the end bar on the
        // last word's right edge.
        {true, false, QRectF(84, 190, 50, 48), true, 100},
        {false, false, QRectF(106, 190, 50, 48), false, 140},
        // Right to left: mirrored, the start bar on the first word's right edge.
        {true, true, QRectF(106, 190, 50, 48), false, 140},
        {false, true, QRectF(84, 190, 50, 48), true, 100},
    };
    for (const auto &c : cases) {
        const QRectF slot = slotRect(c.isStart, c.rightToLeft, token);
        EXPECT_EQ(slot, c.slot) << c.isStart << c.rightToLeft;
        EXPECT_EQ(barOnLeft(c.isStart, c.rightToLeft), c.barOnLeft) << c.isStart << c.rightToLeft;
        // The bar stands 16 inside the slot on its side; its top level with the token's.
        const double bar = c.barOnLeft ? slot.left() + kBarInset : slot.right() - kBarInset;
        EXPECT_DOUBLE_EQ(bar, c.barEdge) << c.isStart << c.rightToLeft;
        EXPECT_DOUBLE_EQ(slot.top() + (kSlotHeight - kBarHeight) / 2, token.top());
    }
}

TEST(SelectionHandleGeometryTest, TheOuterHalfExpandsAndTheInnerHalfContracts)
{
    const struct
    {
        double x;
        bool barOnLeft;
        bool expand;
    } cases[] = {
        {-5, true, true},
        {25, true, true},
        {25.1, true, false},
        {60, true, false},
        {80, false, true},
        {25, false, true},
        {24.9, false, false},
        {-3, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(shouldExpandFromTouch(c.x, c.barOnLeft), c.expand) << c.x << " bar on left " << c.barOnLeft;
    }
}

TEST(SelectionHandleGeometryTest, AStepFallsBackToTheOtherDirection)
{
    const struct
    {
        bool expand;
        bool canExpand;
        bool canContract;
        Step step;
    } cases[] = {
        {true, true, true, Step::expand},
        {true, false, true, Step::contract},
        {false, true, true, Step::contract},
        // A one-word start handle cannot contract: its inner half expands.
        {false, true, false, Step::expand},
        {true, false, false, Step::none},
        {false, false, false, Step::none},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(triggerStep(c.expand, c.canExpand, c.canContract), c.step) << c.expand << c.canExpand << c.canContract;
    }
}

} // namespace
