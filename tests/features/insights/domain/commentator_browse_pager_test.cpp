// The pager line of a commentator's browser, page by page of seven entries.

#include "features/insights/domain/commentator_browse_pager.h"

#include <gtest/gtest.h>

TEST(CommentatorBrowsePagerTest, PositionOfEachPageOfSevenEntries)
{
    EXPECT_EQ(commentatorBrowsePagerText(0, 3, 3, 7), QStringLiteral("1–3 of 7"));
    EXPECT_EQ(commentatorBrowsePagerText(1, 3, 3, 7), QStringLiteral("4–6 of 7"));
    EXPECT_EQ(commentatorBrowsePagerText(2, 3, 1, 7), QStringLiteral("7 of 7"));
    EXPECT_EQ(commentatorBrowsePagerText(1, 3, 2, 5), QStringLiteral("4–5 of 5"));
}
