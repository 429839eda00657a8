// The browse facets' copy: clear flags win over given values.

#include "features/confessions/application/confession_filters.h"

#include <gtest/gtest.h>

// copyWith is mostly tested from a start with every facet set, so a kept, a replaced and a cleared
// field each give a different result.
TEST(ConfessionFiltersTest, CopyWithReplacesKeepsAndClears)
{
    const ConfessionFilters start{QStringLiteral("creed"), QStringLiteral("Reformed"), 16, true};

    EXPECT_EQ(start.copyWith({}), start);
    // Value and flag are given together: "catechism" would show up here if the value won.
    EXPECT_EQ(start.copyWith({.kindGroup = QStringLiteral("catechism"), .clearKind = true}).kindGroup, std::nullopt);
    EXPECT_EQ(start.copyWith({.tradition = QStringLiteral("Lutheran"), .clearTradition = true}).tradition,
        std::nullopt);
    EXPECT_EQ(start.copyWith({.century = 17, .clearCentury = true}).century, std::nullopt);

    // A false savedOnly is a given value, not an absent one, so it replaces the start's true.
    const ConfessionFilters changed = start.copyWith({.century = 17, .savedOnly = false});
    EXPECT_EQ(changed, (ConfessionFilters{QStringLiteral("creed"), QStringLiteral("Reformed"), 17, false}));
    EXPECT_EQ(ConfessionFilters().copyWith({.kindGroup = QStringLiteral("confession")}),
        (ConfessionFilters{QStringLiteral("confession"), std::nullopt, std::nullopt, false}));
}
