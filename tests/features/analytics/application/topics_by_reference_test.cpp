/*
 * Checks the bars that show, for one passage's page, how often each reference type touches the
 * page's topics. topicBarsModel is tried on bare number series; topicsByReferenceModel then builds
 * such series from a study graph, a passage id, its links and the page's topic ids. Its result
 * feeds topicsByReferenceDrillDown, which takes the label of one series and lists the passages
 * behind it, and topicsByReferenceSummary turns that into text runs with an ink each. The tests
 * hand the drill-down the same snapshot and passage id that built its model.
 */
#include "features/analytics/application/topics_by_reference.h"

#include "analytics_study_graph.h"

#include <gtest/gtest.h>

namespace {

using AnalyticsGraph::kjvPassage;
using AnalyticsGraph::link;

// Joins the position and total of each row into a string such as 2=3, so a single comparison
// checks the values, their order and that no further row exists.
QStringList topicsByReferenceRowLabels(const TopicBarsModel &model)
{
    QStringList rows;
    for (const TopicBarRow &row : model.rows) {
        rows << QStringLiteral("%1=%2").arg(row.position).arg(row.total);
    }
    return rows;
}

TEST(TopicBarsModelTest, RowsAreThePositionsWithATotalByTotalAndIsolationRecomputesThem)
{
    // Totals by position are 1 + 1 = 2, 0 + 2 = 2 and 3 + 0 = 3. Position 2 leads, and the tie
    // between positions 0 and 1 goes to the lower one.
    const QList<TopicBarSeries> series = {{QStringLiteral("Typology"), Color::rgb(0xE91E63), {1, 0, 3}},
        {QStringLiteral("Echo"), Color::rgb(0x8E44AD), {1, 2}}, {QStringLiteral("Related"), Color::rgb(0x7F8C8D), {0, 0, 0}}};
    const TopicBarsModel all = topicBarsModel(series, 3, std::nullopt);
    // The echo series is shorter than the labels: position 2 counts 0 for it.
    EXPECT_EQ(topicsByReferenceRowLabels(all), (QStringList{"2=3", "0=2", "1=2"}));
    EXPECT_EQ(all.largest, 3);
    EXPECT_DOUBLE_EQ(all.rows.at(0).length, 1.0);
    EXPECT_DOUBLE_EQ(all.rows.at(1).length, 2.0 / 3.0);
    // A segment pairs the index of a series with its share of the row's own total, not of the
    // largest: typology has 1 of 2 and echo 1 of 2. Related is 0 here and gets no segment.
    EXPECT_EQ(all.rows.at(1).segments, (QList<TopicBarSegment>{{0, 0.5}, {1, 0.5}}));

    // Isolation rebuilds everything from the one series: position 2 has no echo and drops out,
    // position 1 moves to the front, and the scale shrinks from 3 to 2, so the front row is full
    // length again.
    const TopicBarsModel echo = topicBarsModel(series, 3, QStringLiteral("Echo"));
    EXPECT_EQ(topicsByReferenceRowLabels(echo), (QStringList{"1=2", "0=1"}));
    EXPECT_EQ(echo.largest, 2);
    EXPECT_DOUBLE_EQ(echo.rows.at(0).length, 1.0);
    EXPECT_DOUBLE_EQ(echo.rows.at(1).length, 0.5);

    // Three ways to have nothing to draw: an isolated series of zeros, no series, and a lone
    // series of zeros. largest stays at 1 rather than 0, so dividing a length by it remains
    // defined.
    for (const auto &model : {topicBarsModel(series, 3, QStringLiteral("Related")), topicBarsModel({}, 3, std::nullopt),
             topicBarsModel({series.at(2)}, 3, std::nullopt)}) {
        EXPECT_TRUE(model.rows.isEmpty());
        EXPECT_EQ(model.largest, 1);
    }
}

TEST(TopicsByReferenceTest, TypeFromLabelWalksTheDisplayLabels)
{
    EXPECT_EQ(typeFromLabel(QStringLiteral("Promise/Fulfillment")), ReferenceType::fulfillment);
    EXPECT_EQ(typeFromLabel(QStringLiteral("Disputed Link")), ReferenceType::disputed);
    // Only the label shown to the reader matches. The lower-case word resembles the enumerator's
    // name but is no label, so no type comes back.
    EXPECT_FALSE(typeFromLabel(QStringLiteral("fulfillment")));
    EXPECT_FALSE(typeFromLabel(QString()));
}

// Holds the KJV text and the John 3:16 graph that the card tests share. GoogleTest builds a new
// fixture for each test, so one test's changes never reach the next. When the text is absent, the
// skip in SetUp also keeps the test body from running on an empty graph.
class TopicsByReferenceCardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        graph = AnalyticsGraph::johnThreeSixteenGraph(kjv);
    }

    // John 3:16's page: its own topics, then those of the passages it links to.
    const QStringList johnTopics = {"love", "salvation", "faith", "grace"};
    TestSupport::GeneratedKjvText kjv;
    BibleStudySnapshot graph;
};

TEST_F(TopicsByReferenceCardTest, WithoutAPageTopicOrAKeptLinkOnlyTheHintShows)
{
    const QString john = QStringLiteral("john_3_16");
    EXPECT_TRUE(topicsByReferenceModel(graph, john, {}, johnTopics).hint);
    // Every other passage deleted.
    BibleStudySnapshot alone = graph;
    // Only John 3:16 itself remains, so each link has an end that is no longer stored. Such links
    // are dropped, which leaves nothing to chart although links were passed in.
    alone.passages = {graph.passages.first()};
    EXPECT_TRUE(topicsByReferenceModel(alone, john, graph.references, johnTopics).hint);
    // Links, but no page topic the store knows.
    EXPECT_TRUE(topicsByReferenceModel(graph, john, graph.references, {"no-such-topic"}).hint);
    // An unknown passage with no link: the hint as well, never a failure.
    EXPECT_TRUE(topicsByReferenceModel(graph, QStringLiteral("missing_1_1"), {}, {}).hint);
    // The counter-check: with a known topic and a kept link the hint goes away, so the cases above
    // cannot pass on a model that gives the hint every time.
    EXPECT_FALSE(topicsByReferenceModel(graph, john, graph.references, johnTopics).hint);
}

TEST_F(TopicsByReferenceCardTest, SeriesFollowDeclarationOrderAndTheRankingCountsKeptLinks)
{
    const QString john = QStringLiteral("john_3_16");
    QList<ReferenceLink> links = graph.references;
    // Five typology links in all and two parallels; the explanation (one) then ties nothing.
    for (int i = 0; i < 4; ++i) {
        // Four links between the same two passages stay four: repeats are not merged, and with the
        // graph's own typology link the total is 5.
        links.append(link(john, QStringLiteral("numbers_21_9"), ReferenceType::typology));
    }
    links.append(link(QStringLiteral("romans_5_8"), john, ReferenceType::parallel));
    // links is a separate list, so this change leaves graph as it was. Together with the graph's
    // own fulfillment link it makes two, level with parallel.
    links[3].type = ReferenceType::fulfillment;
    links.append(link(john, QStringLiteral("deleted_1_1"), ReferenceType::echo));
    const TopicsByReferenceModel model = topicsByReferenceModel(graph, john, links, johnTopics);
    // Ten links go in: four from the graph, four typology, one parallel and one echo. Only the
    // echo is dropped, since its far end is not stored.
    EXPECT_EQ(model.kept.size(), links.size() - 1);
    EXPECT_EQ(model.labels, (QStringList{"Love", "Salvation", "Faith", "Grace"}));
    QStringList series;
    for (const TopicBarSeries &entry : model.series) {
        series << entry.label;
    }
    // Parallel, fulfillment, typology in declaration order; the deleted passage's echo is no series.
    EXPECT_EQ(series, (QStringList{"Parallel", "Promise/Fulfillment", "Typology"}));
    // One value for each label, in label order. The added parallel runs from Romans to John and
    // counts all the same, and a link counts once for a topic even when both its ends carry it.
    EXPECT_EQ(model.series.at(0).values, (QList<int>{2, 2, 2, 2}));
    EXPECT_EQ(model.series.at(0).color, Color::rgb(0x3498DB));
    QStringList ranked;
    for (const AnalyticsBarItem &item : model.ranked) {
        ranked << item.label + QLatin1Char('=') + QString::number(item.count);
    }
    // 5, then the two 2s in declaration order.
    EXPECT_EQ(ranked, (QStringList{"Typology=5", "Parallel=2", "Promise/Fulfillment=2"}));
    EXPECT_EQ(model.largestTotal, 5);
}

TEST_F(TopicsByReferenceCardTest, ATypeTouchingNoPageTopicIsAZeroSeriesAndARankedRow)
{
    // Numbers 21:9 carries nothing; its page holds John 3:16's topics; Genesis 1:1 is stored
    // but untagged, so the contrast link touches no page topic.
    BibleStudySnapshot data = graph;
    data.passages.append(kjvPassage(kjv, QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 1));
    const QString numbers = QStringLiteral("numbers_21_9");
    // The first reference joins John 3:16 and Numbers 21:9. Seen from Numbers, it is John's end
    // that brings in the page's topics.
    const QList<ReferenceLink> links = {data.references.first(), link(numbers, QStringLiteral("genesis_1_1"), ReferenceType::contrast)};
    const TopicsByReferenceModel model = topicsByReferenceModel(data, numbers, links, {"love", "salvation", "faith"});
    ASSERT_EQ(model.series.size(), 2);
    EXPECT_EQ(model.series.at(1).label, QStringLiteral("Contrast"));
    EXPECT_EQ(model.series.at(1).values, (QList<int>{0, 0, 0}));
    ASSERT_EQ(model.ranked.size(), 2);
    EXPECT_EQ(model.ranked.at(1).label, QStringLiteral("Contrast"));
    // The ranking counts links, not topics touched: the one contrast link gives 1 although its
    // three values add up to 0.
    EXPECT_EQ(model.ranked.at(1).count, 1);

    const auto drill = topicsByReferenceDrillDown(data, model, numbers, QStringLiteral("Contrast"));
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->rows, (QList<TopicsByReferenceDrillRow>{{QStringLiteral("Genesis 1:1"), {}}}));
    EXPECT_EQ(drill->sharedNames, QStringList());
    QString sentence;
    // The runs joined in order make the whole sentence, and an empty list of shared names is
    // spelled out as "none".
    for (const TopicsByReferenceSummaryRun &run : topicsByReferenceSummary(*drill)) {
        sentence += run.text;
    }
    EXPECT_EQ(sentence, QStringLiteral("Contrast: Numbers 21:9 ↔ Genesis 1:1  —  shared: none"));
    EXPECT_FALSE(topicsByReferenceDrillDown(data, model, numbers, QStringLiteral("Nothing")));
}

TEST_F(TopicsByReferenceCardTest, TheDrillDownNamesEveryLinkAndSortsSharedNamesByCodeUnits)
{
    const QString john = QStringLiteral("john_3_16");
    BibleStudySnapshot data = graph;
    // "grace" in lower case, "Hope" as a new topic on John 3:16 and Romans 5:8.
    for (Topic &topic : data.topics) {
        if (topic.id == QStringLiteral("grace")) {
            topic.name = QStringLiteral("grace");
        }
    }
    Topic hope = AnalyticsGraph::builtInTopic(QStringLiteral("hope"));
    hope.name = QStringLiteral("Hope");
    // Dropping a stored hope first keeps the id unique in the list; appending the changed one then
    // puts it last.
    data.topics.removeIf([](const Topic &topic) { return topic.id == QStringLiteral("hope"); });
    data.topics.append(hope);
    // orphan-id sits on both passages and in the page's list but has no Topic in the store, so it
    // must turn up in no label, row or shared name.
    data.passageTopics.insert(john, {"love", "salvation", "faith", "grace", "hope", "orphan-id"});
    data.passageTopics.insert(QStringLiteral("romans_5_8"), {"faith", "grace", "hope", "orphan-id"});
    QList<ReferenceLink> links = data.references;
    links.append(link(QStringLiteral("romans_5_8"), john, ReferenceType::parallel));
    const QStringList page = {"love", "salvation", "faith", "grace", "hope", "orphan-id"};
    const TopicsByReferenceModel model = topicsByReferenceModel(data, john, links, page);
    EXPECT_EQ(model.labels, (QStringList{"Love", "Salvation", "Faith", "grace", "Hope"}));
    const auto drill = topicsByReferenceDrillDown(data, model, john, QStringLiteral("Parallel"));
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->color, Color::rgb(0x3498DB));
    // Two parallel links join the same two passages and each keeps its own entry. Only sharedNames
    // merges the repeats.
    EXPECT_EQ(drill->otherReferences, (QStringList{"Romans 5:8", "Romans 5:8"}));
    ASSERT_EQ(drill->rows.size(), 2);
    EXPECT_EQ(drill->rows.at(0).topicNames, (QStringList{"Faith", "grace", "Hope"}));
    // By code unit F is 0x46, H is 0x48 and g is 0x67, so lower-case grace comes after both
    // capitals, whereas the row above leaves it in the middle.
    EXPECT_EQ(drill->sharedNames, (QStringList{"Faith", "Hope", "grace"}));
    EXPECT_EQ(topicsByReferenceSummary(*drill),
        (QList<TopicsByReferenceSummaryRun>{{QStringLiteral("Parallel: "), TopicsByReferenceSummaryRun::Ink::label},
            {QStringLiteral("John 3:16 ↔ Romans 5:8, Romans 5:8"), TopicsByReferenceSummaryRun::Ink::body},
            {QStringLiteral("  —  shared: "), TopicsByReferenceSummaryRun::Ink::muted},
            {QStringLiteral("Faith, Hope, grace"), TopicsByReferenceSummaryRun::Ink::body}}));
    EXPECT_EQ(topicsByReferenceTopicLine(drill->rows.at(0).topicNames), QStringLiteral("Faith  ·  grace  ·  Hope"));
    EXPECT_EQ(topicsByReferenceConnectedHeading(QStringLiteral("Parallel")), QStringLiteral("Connected by Parallel"));

    // The passage itself is not stored: "this passage".
    BibleStudySnapshot gone = data;
    // The first passage is John 3:16. Romans 5:8 is still stored, so the parallel links are kept
    // and the drill-down exists; only the page's own reference text is lost and needs a fallback
    // phrase.
    gone.passages.removeFirst();
    const TopicsByReferenceModel away = topicsByReferenceModel(gone, john, links, page);
    const auto drillAway = topicsByReferenceDrillDown(gone, away, john, QStringLiteral("Parallel"));
    ASSERT_TRUE(drillAway);
    EXPECT_EQ(drillAway->passageReference, QStringLiteral("this passage"));
}

} // namespace
