#include "features/bible/domain/reading_surface/coachmark_spotlight.h"

#include <gtest/gtest.h>

TEST(CoachmarkSpotlightTest, TheSpotIsClampedBelowTheInsetAndDroppedWhenTooLow)
{
    const QSizeF overlay(400, 800);
    const struct
    {
        QRectF rect;
        double inset;
        std::optional<QRectF> expected;
    } cases[] = {
        {QRectF(20, 200, 300, 60), 100, QRectF(20, 200, 300, 60)},
        // Cut at the inset, and at the overlay's sides.
        {QRectF(-10, 80, 500, 60), 100, QRectF(0, 100, 400, 40)},
        // 20 high once clamped: no coachmark.
        {QRectF(20, 80, 300, 40), 100, std::nullopt},
        // An inset beyond the overlay counts as its height.
        {QRectF(20, 700, 300, 60), 900, std::nullopt},
        {QRectF(20, 780, 300, 60), -5, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(coachmarkSpotlightRect(c.rect, overlay, c.inset), c.expected) << c.rect.top() << " inset " << c.inset;
    }
}

TEST(CoachmarkSpotlightTest, VerseOneMustLieBetweenTheCeilingAndMoreThanHalfWayDown)
{
    EXPECT_TRUE(coachmarkAnchorPlaced(120, 120, 800));
    EXPECT_TRUE(coachmarkAnchorPlaced(435, 120, 800));
    EXPECT_FALSE(coachmarkAnchorPlaced(445, 120, 800));
    EXPECT_FALSE(coachmarkAnchorPlaced(119, 120, 800));
}

TEST(CoachmarkSpotlightTest, TheVerseRunCoversTheChildrenBetweenTheTwoAnchors)
{
    // anchor 1, three words of verse 1 over two lines, an empty space, anchor 2, verse 2.
    const QList<QRectF> children = {QRectF(0, 0, 0, 0), QRectF(40, 0, 30, 20), QRectF(75, 0, 60, 20), QRectF(0, 24, 50, 20),
        QRectF(50, 24, 0, 20), QRectF(55, 24, 0, 0), QRectF(60, 24, 40, 20)};
    EXPECT_EQ(verseRunRect(children, 5, 0), QRectF(0, 0, 135, 44));
    // Without the end anchor the run goes to the last child.
    EXPECT_EQ(verseRunRect(children, -1, 0), QRectF(0, 0, 135, 44));
    EXPECT_EQ(verseRunRect(children, 2, 0), QRectF(40, 0, 30, 20));
    // Nothing counts, or the start is no child.
    EXPECT_EQ(verseRunRect(children, 1, 0), std::nullopt);
    EXPECT_EQ(verseRunRect(children, 5, 9), std::nullopt);
}
