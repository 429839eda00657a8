// The insights page's pure rules: which tab shows a section, the title while the canon
// loads, the scope label, and when a section counts as seen or touched.

#include "features/insights/domain/insights_tab.h"

#include <gtest/gtest.h>

TEST(InsightsTabRules, ASectionKeyBelongsToItsTabAndUnknownKeysToNone)
{
    const struct
    {
        const char *key;
        std::optional<InsightsTab> tab;
    } cases[] = {
        {"frequency", InsightsTab::words},
        {"style", InsightsTab::words},
        {"verses", InsightsTab::themes},
        {"places", InsightsTab::atlas},
        {"patriarch", InsightsTab::atlas},
        {"witness_map", InsightsTab::text},
        {"grace", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(InsightsTabs::of(QString::fromLatin1(c.key)), c.tab) << c.key;
    }
    // Every key of every tab has an identity, and no other.
    QStringList keys;
    for (InsightsTab tab : InsightsTabs::all()) {
        keys.append(InsightsTabs::sections(tab));
    }
    keys.sort();
    QStringList identities = InsightsTabs::sectionKeys();
    identities.sort();
    EXPECT_EQ(keys, identities);
    EXPECT_EQ(InsightsTabs::label(InsightsTab::atlas), "Atlas");
}

TEST(InsightsTabRules, TitlesAndScopeLabels)
{
    EXPECT_EQ(insightsTitleCase(QStringLiteral("1-kings")), "1 Kings");
    EXPECT_EQ(insightsTitleCase(QStringLiteral("song-of-songs")), "Song Of Songs");
    EXPECT_EQ(insightsTitleCase(QStringLiteral("ruth")), "Ruth");
    EXPECT_EQ(insightsScopeLabel(true, 21, QStringLiteral("John"), 3), "21 chapters");
    EXPECT_EQ(insightsScopeLabel(false, 21, QStringLiteral("John"), 3), "John 3");
    EXPECT_EQ(insightsScopeLabel(true, 0, QStringLiteral("tobit"), 1), "0 chapters");
}

TEST(InsightsTabRules, ASectionIsSeenWhenHalfOfTheSmallerHeightIsInside)
{
    const QRectF viewport(0, 100, 400, 500);
    const struct
    {
        QRectF section;
        bool seen;
    } cases[] = {
        {{0, 50, 400, 100}, true}, // half of it under the top area, half inside
        {{0, 40, 400, 100}, false}, // 40 of 100 inside
        {{0, 560, 400, 100}, false}, // 40 inside at the bottom
        {{0, 550, 400, 100}, true}, // 50 inside
        {{0, 0, 400, 2000}, true}, // taller than the viewport and filling it
        {{0, 390, 400, 2000}, false}, // 210 of the viewport's 500
        {{0, 700, 400, 100}, false}, // below it
    };
    for (const auto &c : cases) {
        EXPECT_EQ(insightsSectionSeen(c.section, viewport), c.seen) << c.section.top() << "+" << c.section.height();
    }
    const QRectF card(10, 20, 100, 50);
    EXPECT_TRUE(insightsSectionTouched(card, QPointF(10, 20)));
    EXPECT_TRUE(insightsSectionTouched(card, QPointF(109.5, 69.5)));
    EXPECT_FALSE(insightsSectionTouched(card, QPointF(110, 30)));
    EXPECT_FALSE(insightsSectionTouched(card, QPointF(50, 70)));
}
