/*
 * Checks how typed links between passages become chart data: counts by type, a sorted breakdown,
 * the links of one topic, bar row geometry and a radar model. The plain tests build small link
 * lists by hand, so each expected number can be counted from the source. The fixture tests use a
 * graph around John 3:16 made from the generated KJV text and are skipped when that text is
 * absent. In the radar tests the selected topic is both input and output: a call may fill an empty
 * choice, and the same variable goes into the next call, so the order of calls matters.
 */
#include "features/analytics/application/reference_patterns.h"

#include "analytics_study_graph.h"
#include "features/study/application/add_reference_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using AnalyticsGraph::link;

const Color kReferenceOverallInk = Color::rgb(0x888888);

// Link 0 joins a0 to b0, link 1 joins a1 to b1 and so on, so no two links share an end and the
// list keeps the order of the given types. The tests on first appearance depend on that order.
QList<ReferenceLink> referenceLinksOfTypes(const QList<ReferenceType> &types)
{
    QList<ReferenceLink> links;
    for (qsizetype i = 0; i < types.size(); ++i) {
        links.append(link(QStringLiteral("a%1").arg(i), QStringLiteral("b%1").arg(i), types.at(i)));
    }
    return links;
}

TEST(ReferencePatternsTest, CountsKeepFirstAppearanceAndTheBreakdownSortsByCountThenDeclaration)
{
    // Echo is seen first but typology is declared before it. With two of each, the raw counts
    // start with echo while the sorted breakdown starts with typology.
    const QList<ReferenceLink> links = referenceLinksOfTypes({ReferenceType::echo, ReferenceType::typology, ReferenceType::parallel,
        ReferenceType::typology, ReferenceType::echo, ReferenceType::disputed});
    EXPECT_EQ(countByType(links),
        (ReferenceTypeCounts{
            {ReferenceType::echo, 2}, {ReferenceType::typology, 2}, {ReferenceType::parallel, 1}, {ReferenceType::disputed, 1}}));

    QStringList labels;
    for (const AnalyticsBarItem &item : referenceBreakdownItems(links)) {
        labels << item.label + QLatin1Char('=') + QString::number(item.count);
    }
    EXPECT_EQ(labels, (QStringList{"Typology=2", "Echo=2", "Parallel=1", "Disputed Link=1"}));

    // One echo and one parallel: equal counts keep declaration order.
    const QList<AnalyticsBarItem> tie = referenceBreakdownItems(referenceLinksOfTypes({ReferenceType::echo, ReferenceType::parallel}));
    // A fatal check, because first() must not be called on an empty list.
    ASSERT_EQ(tie.size(), 2);
    EXPECT_EQ(tie.first().label, QStringLiteral("Parallel"));
    EXPECT_EQ(tie.first().color, Color::rgb(0x3498DB));
    EXPECT_TRUE(referenceBreakdownItems({}).isEmpty());
    EXPECT_EQ(referenceBreakdownSubtitle(12), QStringLiteral("12 total references"));
}

TEST(ReferencePatternsTest, ReferencesForATopicListEachLinkOnceAndMaxLooksOnlyAtTheAxes)
{
    // Passages "c" and "untagged" have no entry in the map. The link c–b still belongs to love
    // through its b end, while c–untagged has no tagged end and drops out, which leaves two links.
    PassageTopicMap map;
    map.insert(QStringLiteral("a"), {QStringLiteral("love")});
    map.insert(QStringLiteral("b"), {QStringLiteral("love"), QStringLiteral("faith")});
    const QList<ReferenceLink> links = {link(QStringLiteral("a"), QStringLiteral("b"), ReferenceType::echo),
        link(QStringLiteral("c"), QStringLiteral("b"), ReferenceType::parallel),
        link(QStringLiteral("c"), QStringLiteral("untagged"), ReferenceType::parallel)};
    // Both ends carry love: the link counts once.
    EXPECT_EQ(referencesForTopic(links, map, QStringLiteral("love")).size(), 2);
    // Adding a–b once for each of its ends would make this 2.
    EXPECT_EQ(countOfType(countByType(referencesForTopic(links, map, QStringLiteral("love"))), ReferenceType::echo), 1);
    EXPECT_TRUE(referencesForTopic(links, map, QStringLiteral("hope")).isEmpty());

    const ReferenceTypeCounts overall{{ReferenceType::parallel, 7}, {ReferenceType::echo, 2}};
    const ReferenceTypeCounts topic{{ReferenceType::echo, 3}};
    // Echo is 2 overall and 3 for the topic, so the result is 3. The 7 parallels are ignored until
    // parallel is among the asked types.
    EXPECT_EQ(maxCountForTypes({ReferenceType::echo}, {overall, topic}), 3);
    EXPECT_EQ(maxCountForTypes({ReferenceType::echo, ReferenceType::parallel}, {overall, topic}), 7);
    // A type found in neither list gives 0 rather than an error, so a caller that divides by the
    // result needs its own lower bound.
    EXPECT_EQ(maxCountForTypes({ReferenceType::typology}, {overall, topic}), 0);
    EXPECT_EQ(maxCountForTypes({}, {overall}), 0);
}

TEST(ReferencePatternsTest, BarRowsScaleToTheRowLessSeventyAndStopAtTheTrack)
{
    // The bar is (width − 70) × count / max, then cut to the track. With 3 of 0 the max is taken
    // as 1, so 400 × 3 = 1200 is cut to 300. At width 100 the label alone is wider than the row,
    // and the track becomes 0 instead of negative.
    const struct
    {
        double width;
        int count;
        int max;
        double track;
        double bar;
    } cases[] = {
        {470, 5, 10, 300, 200}, // (470 − 70) × ½
        {470, 10, 10, 300, 300}, // 400 cut to the track
        {470, 8, 10, 300, 300}, // 320 cut too: bars near max all fill the track
        {470, 0, 10, 300, 0}, {470, 3, 0, 300, 300}, // max counts as at least 1
        {100, 1, 1, 0, 0}, // no room for a track
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.count << "/" << c.max);
        const BarRowGeometry row = barRowGeometry(c.width, c.count, c.max);
        EXPECT_DOUBLE_EQ(row.labelWidth, 140);
        EXPECT_DOUBLE_EQ(row.trackX, 140);
        EXPECT_DOUBLE_EQ(row.trackWidth, c.track);
        EXPECT_DOUBLE_EQ(row.barLength, c.bar);
        EXPECT_DOUBLE_EQ(row.countX, c.width - 22);
    }
}

TEST(ReferencePatternsTest, TopicColoursReadSixHexDigitsAndFallBackOtherwise)
{
    // The fallback is read from the function itself, so its shade can change without touching this
    // test.
    const Color fallback = analyticsTopicColor(QString());
    EXPECT_EQ(analyticsTopicColor(QStringLiteral("#3498DB")), Color::rgb(0x3498DB));
    EXPECT_EQ(analyticsTopicColor(QStringLiteral("#e91e63")), Color::rgb(0xE91E63));
    // In turn: no hash, three digits, a letter beyond F, eight digits and a colour name. Forms
    // that other colour parsers accept are refused here.
    for (const char *bad : {"3498DB", "#ABC", "#12345G", "#3498DB00", "red"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(analyticsTopicColor(QString::fromLatin1(bad)), fallback);
    }
    EXPECT_TRUE(fallback.isOpaque());
}

class ReferenceTypeRadarModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body, so no test
        // runs on an unbuilt graph.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        graph = AnalyticsGraph::johnThreeSixteenGraph(kjv);
    }

    TestSupport::GeneratedKjvText kjv;
    BibleStudySnapshot graph;
};

TEST_F(ReferenceTypeRadarModelTest, ChoosesTheMostUsedTopicOnceAndKeepsAVanishedChoice)
{
    // Love and grace tie at the top; love stands first in the store.
    for (Topic &topic : graph.topics) {
        topic.passageCount = topic.id == QStringLiteral("love") || topic.id == QStringLiteral("grace") ? 40 : 1;
    }
    // Moves grace to the end of the store and keeps the order of the rest. Grace still gets picker
    // index 1 below, which shows that the picker sorts by passage count and uses store order just
    // for the tie with love.
    std::stable_partition(graph.topics.begin(), graph.topics.end(), [](const Topic &topic) { return topic.id != QStringLiteral("grace"); });
    std::optional<QString> selected;
    ReferenceTypeRadarModel model = referenceTypeRadarModel(graph, selected, kReferenceOverallInk);
    // The call wrote its default into the empty optional. Later calls with the same variable find
    // a choice already made.
    ASSERT_EQ(selected, QStringLiteral("love"));
    ASSERT_TRUE(model.chosenTopic);
    EXPECT_EQ(model.chosenTopic->name, QStringLiteral("Love"));
    EXPECT_EQ(model.pickerIndex, 0);
    EXPECT_EQ(model.labels, (QStringList{"Typology", "Promise/Fulfillment", "Parallel", "Explanation"}));
    ASSERT_EQ(model.series.size(), 2);
    EXPECT_EQ(model.series.at(0).label, QStringLiteral("Overall"));
    EXPECT_EQ(model.series.at(0).color, kReferenceOverallInk);
    EXPECT_EQ(model.series.at(0).values, (QList<double>{1, 1, 1, 1}));
    // Every link starts at John 3:16, which carries love; Romans 5:8 carries it too, and its
    // link counts once.
    EXPECT_EQ(model.series.at(1).values, (QList<double>{1, 1, 1, 1}));
    EXPECT_EQ(model.series.at(1).color, analyticsTopicColor(AnalyticsGraph::builtInTopic(QStringLiteral("love")).color));

    // Grace is only on Romans 5:8: one parallel link.
    selected = QStringLiteral("grace");
    model = referenceTypeRadarModel(graph, selected, kReferenceOverallInk);
    EXPECT_EQ(model.pickerIndex, 1);
    // The axes stay those of the overall counts, and the parallel axis is the third, so grace has
    // its single 1 there and 0 elsewhere.
    EXPECT_EQ(model.series.at(1).values, (QList<double>{0, 0, 1, 0}));

    // The chosen topic vanishes: the chart takes the first topic, the picker none, the
    // choice stays.
    graph.topics.removeIf([](const Topic &topic) { return topic.id == QStringLiteral("grace"); });
    model = referenceTypeRadarModel(graph, selected, kReferenceOverallInk);
    EXPECT_EQ(selected, QStringLiteral("grace"));
    EXPECT_FALSE(model.pickerIndex);
    // The charted topic and the selected id now differ, so the name of the chart has to come from
    // chosenTopic and not from the selection.
    EXPECT_EQ(model.chosenTopic->id, QStringLiteral("love"));
}

TEST_F(ReferenceTypeRadarModelTest, ATopicWithoutLinksLiesAtTheCentreWithMaxFromTheOverallCounts)
{
    // Typology now occurs twice and the other three types once. The overall series is therefore
    // 2/2 = 1 and then 1/2 = 0.5 three times, with the max of 2 owed to the overall counts because
    // hope has none.
    graph.references.append(link(QStringLiteral("numbers_21_9"), QStringLiteral("isaiah_53_5"), ReferenceType::typology));
    std::optional<QString> selected = QStringLiteral("hope");
    const ReferenceTypeRadarModel model = referenceTypeRadarModel(graph, selected, kReferenceOverallInk);
    EXPECT_EQ(model.chosenTopic->id, QStringLiteral("hope"));
    EXPECT_EQ(model.max, 2);
    EXPECT_EQ(model.series.at(0).values, (QList<double>{1, 0.5, 0.5, 0.5}));
    EXPECT_EQ(model.series.at(1).values, (QList<double>{0, 0, 0, 0}));
}

TEST_F(ReferenceTypeRadarModelTest, EmptyStoresGiveOnlyOverallOrNoAxes)
{
    // References but no topics: no picker entries and only "Overall".
    BibleStudySnapshot noTopics = graph;
    // Works on a copy, so the fixture's graph still has its topics for the second half.
    noTopics.topics.clear();
    std::optional<QString> selected;
    ReferenceTypeRadarModel model = referenceTypeRadarModel(noTopics, selected, kReferenceOverallInk);
    EXPECT_FALSE(selected);
    EXPECT_TRUE(model.topics.isEmpty());
    ASSERT_EQ(model.series.size(), 1);
    EXPECT_EQ(model.series.first().label, QStringLiteral("Overall"));

    // Topics but no references: the picker still has every topic and there is no axis.
    BibleStudySnapshot noLinks = graph;
    noLinks.references.clear();
    model = referenceTypeRadarModel(noLinks, selected, kReferenceOverallInk);
    EXPECT_EQ(model.topics.size(), 531);
    EXPECT_TRUE(model.axes.isEmpty());
    // The max has a floor of 1, which keeps a division by it defined when there are no counts.
    EXPECT_EQ(model.max, 1);
}

TEST(ReferenceTypeRadarAxesTest, TwelveTypesGiveTwelveBarsAndTheEightMostUsedAxes)
{
    // Types 0 … 11 with counts 12 … 1, except that type 11 is used as often as the eighth
    // (type 7, 5 times) but first seen after it.
    QList<ReferenceType> types;
    for (int type = 0; type < 12; ++type) {
        // Types 0 to 7 get 12 down to 5 links, types 8 to 10 get 4, 3 and 2, and type 11 gets 5.
        // Types 7 and 11 thus compete for the eighth and last axis, and the one seen first wins.
        const int count = type == 11 ? 5 : 12 - type;
        for (int i = 0; i < count; ++i) {
            types.append(ReferenceType(type));
        }
    }
    BibleStudySnapshot data;
    data.references = referenceLinksOfTypes(types);
    // The limit of eight belongs to the radar; the breakdown keeps a bar for each of the twelve
    // types.
    EXPECT_EQ(referenceBreakdownItems(data.references).size(), 12);
    std::optional<QString> selected;
    const ReferenceTypeRadarModel model = referenceTypeRadarModel(data, selected, kReferenceOverallInk);
    ASSERT_EQ(model.axes.size(), 8);
    EXPECT_EQ(model.axes.at(7), ReferenceType(7));
    EXPECT_FALSE(model.axes.contains(ReferenceType(11)));
    EXPECT_EQ(model.max, 12);
}

} // namespace
