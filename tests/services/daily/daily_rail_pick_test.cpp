#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rail_pick.h"

#include <gtest/gtest.h>

TEST(DailyRailPick, ConsecutiveItemsFromTheDaysStartWrappingRound)
{
    const QList<int> eight{0, 1, 2, 3, 4, 5, 6, 7};
    // A day whose ordinal × 5 leaves 3 modulo 8, and the next day inside the same month.
    QDate day(2026, 1, 1);
    while ((DailyContentService::dayOrdinal(day) * 5) % 8 != 3) {
        day = day.addDays(1);
    }
    ASSERT_LT(day.day(), 28);
    EXPECT_EQ(dailyRailPick(eight, 5, day), (QList<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(dailyRailPick(eight, 5, day.addDays(1)), (QList<int>{0, 1, 2, 3, 4}));

    // Past the end the pick goes on from the start.
    QDate wrap(2026, 1, 1);
    while ((DailyContentService::dayOrdinal(wrap) * 5) % 8 != 6) {
        wrap = wrap.addDays(1);
    }
    EXPECT_EQ(dailyRailPick(eight, 5, wrap), (QList<int>{6, 7, 0, 1, 2}));

    const QList<int> five{0, 1, 2, 3, 4};
    EXPECT_EQ(dailyRailPick(five, 5, day), five);
    EXPECT_EQ(dailyRailPick(five, 12, day.addDays(1)), five);
    EXPECT_TRUE(dailyRailPick(eight, 0, day).isEmpty());
    EXPECT_TRUE(dailyRailPick(QList<int>{}, 5, day).isEmpty());
}
