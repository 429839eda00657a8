/*
 * Checks how a lens name from an analytics route becomes a title and an ordered set of sections,
 * and how the study data is counted. The lens cards are run back through the same lookup, so a
 * card and its target cannot drift apart. The totals are plain list sizes.
 */
#include "features/analytics/application/analytics_lenses.h"

#include "data/bible_study_snapshot.h"
#include "data/default_topics.h"

#include <gtest/gtest.h>

namespace {

using Kind = AnalyticsSectionKind;

TEST(AnalyticsFocusConfigTest, ViewNamesPickTheirLensExactlyAndInOrder)
{
    // The last three rows share the fallback: an empty name, a wrong capital and an unknown word
    // all give Topic Links.
    const struct
    {
        const char *view;
        const char *title;
        QList<Kind> sections;
    } cases[] = {
        {"references", "Reference Patterns", {Kind::referenceInsights, Kind::referenceTypeRadar}},
        {"network", "Topic Network", {Kind::topicCircularNetwork}},
        {"heatmap", "Heatmaps", {Kind::topicTestamentRadar, Kind::topicHeatmap}},
        {"topic-links", "Topic Links", {Kind::topicReferenceHeatmap}},
        {"", "Topic Links", {Kind::topicReferenceHeatmap}},
        {"References", "Topic Links", {Kind::topicReferenceHeatmap}},
        {"bogus", "Topic Links", {Kind::topicReferenceHeatmap}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        const AnalyticsFocusConfig config = analyticsFocusConfig(QString::fromLatin1(c.view));
        EXPECT_EQ(config.title, QString::fromLatin1(c.title));
        EXPECT_EQ(config.sections, c.sections);
    }
}

TEST(AnalyticsFocusConfigTest, EveryLensCardReachesTheLensOfItsOwnTitle)
{
    for (const AnalyticsLensCard &card : analyticsLensCards()) {
        SCOPED_TRACE(card.location.toStdString());
        ASSERT_TRUE(card.location.startsWith(QStringLiteral("/analytics/")));
        // "/analytics/" is 11 characters long, so "/analytics/heatmap" leaves "heatmap". A
        // misspelt location would fall back to Topic Links and fail against any other title.
        EXPECT_EQ(analyticsFocusConfig(card.location.mid(11)).title, card.title);
    }
    EXPECT_EQ(analyticsLensCards().size(), 4);
}

TEST(AnalyticsTotalsTest, CountsEveryEntryOfTheThreeLists)
{
    BibleStudySnapshot data;
    EXPECT_EQ(analyticsTotals(data), (AnalyticsTotals{0, 0, 0}));
    data.topics = defaultTopics();
    data.passages.resize(3);
    data.references.resize(2);
    // Two identical links both count: the totals never filter.
    data.references[1] = data.references[0];
    // The order is topics, references, passages, not the order in which they were filled above.
    EXPECT_EQ(analyticsTotals(data), (AnalyticsTotals{531, 2, 3}));
}

} // namespace
