/*
 * Checks that a counted noun is singular for exactly one and plural otherwise, with the plural
 * either formed by adding an s or given by the caller.
 */
#include "utils/count_label.h"

#include <gtest/gtest.h>

TEST(CountLabelTest, TheNounIsSingularForExactlyOne)
{
    struct Case
    {
        qint64 count;
        QString regular;
        QString irregular;
    };
    // 21 guards against a rule that looks at the last digit, and 0 shows that nothing counts as
    // plural.
    const Case cases[] = {
        {0, QStringLiteral("0 hymns"), QStringLiteral("0 church letters")},
        {1, QStringLiteral("1 hymn"), QStringLiteral("1 church letter")},
        {2, QStringLiteral("2 hymns"), QStringLiteral("2 church letters")},
        {21, QStringLiteral("21 hymns"), QStringLiteral("21 church letters")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(countLabel(c.count, QStringLiteral("hymn")), c.regular) << c.count;
        EXPECT_EQ(countLabel(c.count, QStringLiteral("church letter"), QStringLiteral("church letters")), c.irregular) << c.count;
    }
}

TEST(CountLabelTest, IrregularPluralsAndTheNounAloneFollowTheSameRule)
{
    // An added s would give "matchs", so such nouns need their plural passed in.
    EXPECT_EQ(countLabel(1, QStringLiteral("match"), QStringLiteral("matches")), QStringLiteral("1 match"));
    EXPECT_EQ(countLabel(21, QStringLiteral("match"), QStringLiteral("matches")), QStringLiteral("21 matches"));
    // The noun comes without its number, for callers that place the number themselves.
    EXPECT_EQ(countNoun(0, QStringLiteral("verse")), QStringLiteral("verses"));
    EXPECT_EQ(countNoun(1, QStringLiteral("verse")), QStringLiteral("verse"));
    EXPECT_EQ(countNoun(2, QStringLiteral("occurrence")), QStringLiteral("occurrences"));
}
