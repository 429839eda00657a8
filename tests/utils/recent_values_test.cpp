#include "utils/recent_values.h"

#include <QString>

#include <gtest/gtest.h>

TEST(RecentValues, KeepsTheValuesUsedLastAndLetsTheLeastRecentlyUsedGoFirst)
{
    RecentValues<QString, int> recent(3);
    recent.remember(QStringLiteral("john"), 1);
    recent.remember(QStringLiteral("acts"), 2);
    recent.remember(QStringLiteral("romans"), 3);
    EXPECT_EQ(recent.keys(), QList<QString>({"romans", "acts", "john"}));

    // A value asked for becomes the newest, so the next one in goes past it.
    ASSERT_NE(recent.find(QStringLiteral("john")), nullptr);
    EXPECT_EQ(*recent.find(QStringLiteral("john")), 1);
    recent.remember(QStringLiteral("galatians"), 4);
    EXPECT_EQ(recent.keys(), QList<QString>({"galatians", "john", "romans"}));
    EXPECT_EQ(recent.find(QStringLiteral("acts")), nullptr);

    // A key remembered again replaces its value in place of a second entry.
    EXPECT_EQ(recent.remember(QStringLiteral("romans"), 30), 30);
    EXPECT_EQ(recent.keys(), QList<QString>({"romans", "galatians", "john"}));
    EXPECT_EQ(*recent.find(QStringLiteral("romans")), 30);
    EXPECT_EQ(recent.size(), 3);

    recent.clear();
    EXPECT_EQ(recent.size(), 0);
    EXPECT_EQ(recent.find(QStringLiteral("romans")), nullptr);
    // A capacity below one keeps the newest value.
    RecentValues<int, int> one(0);
    one.remember(1, 1);
    one.remember(2, 2);
    EXPECT_EQ(one.keys(), QList<int>({2}));
}
