// The level arithmetic of a devotional day: which kind each level is, without end, the
// base ids of each kind and the ids a step is recorded under at a level.

#include "features/devotional/domain/devotional_levels.h"

#include <gtest/gtest.h>

namespace {

TEST(DevotionalLevels, TypesRunFreshThenAlternateWithoutEnd)
{
    // The first three levels are fresh. From level 4 on parity decides: even is practice, odd is
    // legendary, so 100 and 101 land like 4 and 5. The large levels show that the pattern has no
    // upper bound.
    const struct
    {
        int level;
        DevotionalLevelType type;
    } cases[] = {
        {1, DevotionalLevelType::fresh},
        {2, DevotionalLevelType::fresh},
        {3, DevotionalLevelType::fresh},
        {4, DevotionalLevelType::practice},
        {5, DevotionalLevelType::legendary},
        {6, DevotionalLevelType::practice},
        {7, DevotionalLevelType::legendary},
        {100, DevotionalLevelType::practice},
        {101, DevotionalLevelType::legendary},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(devotionalLevelType(c.level), c.type) << c.level;
    }
}

TEST(DevotionalLevels, BaseIdsAndTheIdsTheyAreRecordedUnder)
{
    // Scripture is a base id of both fresh and legendary levels, so the base id alone does not
    // tell the level type; the level in the recorded id does.
    EXPECT_EQ(devotionalLevelBaseIds(DevotionalLevelType::fresh), QStringList{QStringLiteral("scripture")});
    EXPECT_EQ(devotionalLevelBaseIds(DevotionalLevelType::practice),
        (QStringList{QStringLiteral("practice-catechism"), QStringLiteral("practice-scripture"), QStringLiteral("practice-vocab")}));
    EXPECT_EQ(devotionalLevelBaseIds(DevotionalLevelType::legendary),
        (QStringList{QStringLiteral("scripture"), QStringLiteral("synthesis"), QStringLiteral("reflect")}));

    // Level 1 is recorded under the bare base id and later levels add a suffix with the number.
    // That keeps scripture done at level 1 apart from scripture done at level 2, which is
    // scripture~L2.
    const struct
    {
        const char *base;
        int level;
        const char *id;
    } cases[] = {
        {"scripture", 1, "scripture"},
        {"scripture", 2, "scripture~L2"},
        {"synthesis", 5, "synthesis~L5"},
        {"practice-vocab", 4, "practice-vocab~L4"},
        {"reflect", 11, "reflect~L11"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(devotionalLevelStepId(QString::fromLatin1(c.base), c.level), QString::fromLatin1(c.id)) << c.id;
    }
}

} // namespace
