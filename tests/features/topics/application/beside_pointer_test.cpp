// Where the map's hover card stands beside the pointer: right of and below it, flipped
// near the right and bottom edges, never closer than 8 px to any edge.

#include "features/topics/application/beside_pointer.h"

#include <gtest/gtest.h>

TEST(BesidePointer, FlipsNearTheEdgesAndKeepsItsMargin)
{
    const QSizeF stage(1000, 700);
    const QSizeF card(250, 120);
    const std::vector<std::tuple<const char *, QSizeF, QPointF, QPointF>> cases = {
        {"in the open", card, QPointF(100, 100), QPointF(114, 114)},
        {"near the right edge", card, QPointF(900, 100), QPointF(900 - 250 - 14, 114)},
        {"near the bottom", card, QPointF(100, 650), QPointF(114, 650 - 120 - 14)},
        {"in the bottom right corner", card, QPointF(990, 690), QPointF(990 - 250 - 14, 690 - 120 - 14)},
        {"near the left edge, still right of the pointer", card, QPointF(200, 100), QPointF(214, 114)},
        {"near the top left corner", card, QPointF(0, 0), QPointF(14, 14)},
        {"wider than the stage", QSizeF(1200, 800), QPointF(500, 300), QPointF(8, 8)},
        {"flipped but clamped", QSizeF(600, 120), QPointF(500, 100), QPointF(8, 114)},
    };
    for (const auto &[what, child, pointer, expected] : cases) {
        const QPointF at = besidePointerPosition(stage, child, pointer);
        EXPECT_EQ(at, expected) << what;
        EXPECT_GE(at.x(), 8) << what;
        EXPECT_GE(at.y(), 8) << what;
        if (child.width() + 16 <= stage.width()) {
            EXPECT_LE(at.x() + child.width(), stage.width() - 8) << what;
        }
    }
}
