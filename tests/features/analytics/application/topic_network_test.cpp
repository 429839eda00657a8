/*
 * Checks how topics that share passages become a ring of nodes joined by edges, from counting
 * pairs to the marks that are painted. Pairs are counted per passage and summed per topic, the
 * sums or the pins choose the nodes, and the layout places them on a fixed ring. Selected topics
 * and a text query narrow the passage list beside the ring, apart from the choice of nodes. Most
 * tests use small made-up graphs in which passages differ just by id and tags; the filter tests
 * need real verse text and are skipped without the generated KJV.
 */
#include "features/analytics/application/topic_network.h"

#include "analytics_study_graph.h"
#include "data/passage_topic_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Topics "t0" … "t<n−1>", each named after its id.
QList<Topic> networkTopics(int n)
{
    QList<Topic> topics;
    for (int i = 0; i < n; ++i) {
        Topic topic;
        // Padded to two digits, giving "t00" and "t09", so that ids compared as text sort like
        // their numbers. Without the padding "t10" would come before "t2" in the tests with more
        // than ten topics.
        topic.id = QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0'));
        topic.name = QStringLiteral("Topic %1").arg(i);
        topic.color = QStringLiteral("#336699");
        topics.append(topic);
    }
    return topics;
}

BiblePassage networkPassage(const QString &id)
{
    BiblePassage passage;
    passage.id = id;
    // The same reference serves for each passage, so a passage is told apart by its id alone.
    passage.reference = BibleReference{QStringLiteral("John"), 1, 1, std::nullopt};
    return passage;
}

struct NetworkGraph
{
    QList<BiblePassage> passages;
    QList<Topic> topics;
    PassageTopicMap map;

    // Adds the passage and its tags in one step, so the two containers cannot drift apart. The
    // passages keep the order of the calls, which decides the order in which pairs are met.
    void tag(const QString &passageId, const QStringList &topicIds)
    {
        passages.append(networkPassage(passageId));
        map.insert(passageId, topicIds);
    }
    TopicNetworkBuild build(const TopicNetworkState &state = {}) const { return buildTopicNetwork(passages, topics, map, state); }
};

QStringList networkNodeIds(const TopicNetworkBuild &build)
{
    QStringList ids;
    for (const CircularNode &node : build.nodes) {
        ids << node.id;
    }
    return ids;
}

TEST(TopicNetworkChainTest, PairsAreCountedUnderTheSmallerIdInTheOrderFirstMet)
{
    NetworkGraph graph;
    graph.topics = networkTopics(5);
    graph.tag(QStringLiteral("p1"), {"t01", "t00"});
    graph.tag(QStringLiteral("p2"), {"t00", "t01"});
    graph.tag(QStringLiteral("p3"), {"t03"});
    // The tags are listed out of store order, yet the new pairs are expected as t00–t02, t00–t04,
    // t01–t02 and so on. The pair t00–t01 is already known from p1 and p2 and rises to 3.
    graph.tag(QStringLiteral("p4"), {"t02", "t04", "t00", "t01"});
    const PassageTopicIndex store(graph.topics, graph.map);
    const QList<TopicCooccurrence> pairs = buildCooccurrence(graph.passages, store);
    // The store's topic order decides which pair comes first within a passage.
    EXPECT_EQ(pairs,
        (QList<TopicCooccurrence>{
            {"t00", "t01", 3}, {"t00", "t02", 1}, {"t00", "t04", 1}, {"t01", "t02", 1}, {"t01", "t04", 1}, {"t02", "t04", 1}}));
    // A topic's count is the sum over its pairs, not the number of its partners: t00 has 3 + 1 + 1
    // = 5 with three partners.
    const QHash<QString, int> counts = buildConnectionCounts(pairs);
    // t02 shares one passage with three others; t03 is only ever alone: no entry, not 0.
    EXPECT_EQ(counts.value(QStringLiteral("t02")), 3);
    EXPECT_EQ(counts.value(QStringLiteral("t00")), 5);
    EXPECT_FALSE(counts.contains(QStringLiteral("t03")));
    // t03 is among the topics of these passages but not among the nodes below, because being
    // tagged is not enough without a shared passage.
    EXPECT_EQ(topicsForPassages(graph.passages, store).size(), 5);
    EXPECT_EQ(networkNodeIds(graph.build()), (QStringList{"t00", "t01", "t02", "t04"}));
}

TEST(TopicNetworkChainTest, NodesAreTheTwelveMostConnectedOrExactlyThePinnedPassageTopics)
{
    NetworkGraph many;
    many.topics = networkTopics(15);
    // One passage per neighbouring pair: t00 … t14 in a chain, every topic connected.
    for (int i = 0; i + 1 < 15; ++i) {
        // Fourteen passages make fourteen pairs, so all fifteen topics have a connection and just
        // the limit of twelve can shorten the ring.
        many.tag(QStringLiteral("p%1").arg(i), {many.topics.at(i).id, many.topics.at(i + 1).id});
    }
    EXPECT_EQ(many.build().nodes.size(), 12);

    NetworkGraph few;
    few.topics = networkTopics(6);
    few.tag(QStringLiteral("a"), {"t00", "t01"});
    few.tag(QStringLiteral("b"), {"t02", "t03"});
    few.tag(QStringLiteral("c"), {"t05"});
    few.tag(QStringLiteral("d"), {"t77"}); // an id without a topic record: never shown
    EXPECT_EQ(networkNodeIds(few.build()), (QStringList{"t00", "t01", "t02", "t03"}));

    // Pinned: store order, not pin order; a topic without pairs becomes a node without edges.
    TopicNetworkState pinned;
    // The four pins cover the separate cases: two connected topics, t05 which is alone on its
    // passage, and t77 which has tags but no topic record and is dropped.
    pinned.pinnedIds = {"t05", "t01", "t00", "t77"};
    const TopicNetworkBuild shown = few.build(pinned);
    EXPECT_EQ(networkNodeIds(shown), (QStringList{"t00", "t01", "t05"}));
    EXPECT_EQ(shown.edges, (QList<TopicCooccurrence>{{"t00", "t01", 1}}));
    // The number is that of the nodes shown, so pins lower it below twelve.
    EXPECT_EQ(shown.status, QStringLiteral("Top 3 most connected topics"));

    // Pins of topics no passage carries leave no node: the empty state.
    pinned.pinnedIds = {"t04", "t77"};
    const TopicNetworkBuild none = few.build(pinned);
    EXPECT_TRUE(none.nodes.isEmpty());
    EXPECT_TRUE(none.passages.isEmpty());
}

TEST(TopicNetworkChainTest, EmptyGraphsAndSmallRingsGiveFewEdges)
{
    NetworkGraph empty;
    empty.topics = networkTopics(3);
    EXPECT_TRUE(empty.build().nodes.isEmpty());
    // A passage with no tags and one with a single tag each give no pair, so the ring stays empty
    // although passages exist.
    empty.tag(QStringLiteral("p"), {});
    empty.tag(QStringLiteral("q"), {"t00"});
    const PassageTopicIndex store(empty.topics, empty.map);
    EXPECT_TRUE(buildCooccurrence(empty.passages, store).isEmpty());
    EXPECT_TRUE(empty.build().nodes.isEmpty());

    NetworkGraph pair;
    pair.topics = networkTopics(3);
    pair.tag(QStringLiteral("p"), {"t00", "t01", "t02"});
    TopicNetworkState state;
    // The passage holds three pairs, but an edge needs both of its ends on the ring. One pin
    // leaves none, and pinning t00 and t02 leaves the single edge between them.
    state.pinnedIds = {"t00"};
    EXPECT_TRUE(pair.build(state).edges.isEmpty());
    state.pinnedIds = {"t00", "t02"};
    EXPECT_EQ(pair.build(state).edges.size(), 1);
}

TEST(TopicNetworkChainTest, RingIsFixedAtTheCanvasOrigin)
{
    const QList<CircularNode> one = layoutNodes(networkTopics(1));
    EXPECT_NEAR(one.at(0).x, 180, 1e-9);
    EXPECT_NEAR(one.at(0).y, 90, 1e-9);
    const QList<CircularNode> four = layoutNodes(networkTopics(4));
    // The ring has its centre at (180, 180) and a radius of 90. The first node is at the top, and
    // since y grows downwards the quarter turns go right, bottom, left.
    const QPointF expected[] = {{180, 90}, {270, 180}, {180, 270}, {90, 180}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(four.at(i).x, expected[i].x(), 1e-9);
        EXPECT_NEAR(four.at(i).y, expected[i].y(), 1e-9);
    }
}

class TopicNetworkFilterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        graph = AnalyticsGraph::johnThreeSixteenGraph(kjv);
    }

    // Returns the ids of the passages that pass the filter, in graph order, so a comparison also
    // fails when the filter reorders them.
    QStringList shownReferences(const QString &query, const QStringList &selected) const
    {
        const PassageTopicIndex store(graph.topics, graph.passageTopics);
        QStringList references;
        for (const BiblePassage &passage : filterPassages(graph.passages, store, query, selected)) {
            references << passage.id;
        }
        return references;
    }

    TestSupport::GeneratedKjvText kjv;
    BibleStudySnapshot graph;
};

TEST_F(TopicNetworkFilterTest, QueriesMatchReferenceOrTextAndSelectedTopicsCombineWithAnd)
{
    // Case is ignored, and a query may match anywhere in the reference: "john" also finds 1 John,
    // while " john" needs the space before it and drops John 3:16. Query and topics must both
    // hold: "begotten" is in two verses, but neither carries grace, so that row is empty.
    const struct
    {
        const char *query;
        QStringList selected;
        QStringList shown;
    } cases[] = {
        {"", {}, {"john_3_16", "numbers_21_9", "isaiah_53_5", "romans_5_8", "1-john_4_9"}},
        {"JOHN 3", {}, {"john_3_16"}},
        {"john", {}, {"john_3_16", "1-john_4_9"}},
        // Untrimmed: the space must occur too.
        {"3:16", {}, {"john_3_16"}},
        {"3:16 ", {}, {}},
        {" john", {}, {"1-john_4_9"}},
        {"begotten", {}, {"john_3_16", "1-john_4_9"}},
        {"", {"love"}, {"john_3_16", "romans_5_8", "1-john_4_9"}},
        {"", {"love", "salvation"}, {"john_3_16"}},
        {"begotten", {"grace"}, {}},
        {"", {"hope"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.query << "\" " << c.selected.join(',').toStdString());
        EXPECT_EQ(shownReferences(QString::fromLatin1(c.query), c.selected), c.shown);
    }
}

TEST(TopicNetworkStatusTest, CountsSelectedTopicsAndShownPassages)
{
    EXPECT_EQ(topicNetworkStatus(12, 0, 40), QStringLiteral("Top 12 most connected topics"));
    EXPECT_EQ(topicNetworkStatus(3, 0, 40), QStringLiteral("Top 3 most connected topics"));
    EXPECT_EQ(topicNetworkStatus(12, 1, 1), QStringLiteral("1 topic selected • 1 passages"));
    EXPECT_EQ(topicNetworkStatus(12, 2, 5), QStringLiteral("2 topics selected • 5 passages"));

    // A selected id that left the ring still narrows and counts.
    NetworkGraph graph;
    graph.topics = networkTopics(3);
    graph.tag(QStringLiteral("a"), {"t00", "t01"});
    graph.tag(QStringLiteral("b"), {"t01", "t02"});
    TopicNetworkState state;
    state.pinnedIds = {"t00", "t01"};
    // t02 is not pinned and so has no node. Passage b carries it and stays in the list, while
    // passage a is filtered out.
    state.selectedIds = {"t02"};
    const TopicNetworkBuild build = graph.build(state);
    EXPECT_EQ(build.nodes.size(), 2);
    EXPECT_EQ(build.passages.size(), 1);
    EXPECT_EQ(build.status, QStringLiteral("1 topic selected • 1 passages"));
}

TEST(TopicNetworkSuggestionsTest, MatchTheUntrimmedQueryAndStopAtFive)
{
    QList<Topic> topics;
    for (const char *name : {"Faith", "Faithfulness", "Good Faith", "Hope", "Unfaithfulness", "Faith Healing", "Lost Faith"}) {
        Topic topic;
        topic.id = QString::fromLatin1(name).toLower();
        topic.name = QString::fromLatin1(name);
        topics.append(topic);
    }
    const auto names = [&](const QString &query) {
        QStringList found;
        for (const Topic &topic : topicSuggestions(topics, query)) {
            found << topic.name;
        }
        return found;
    };
    // Six names contain the query, and the search stops at five in list order, so "Lost Faith" is
    // cut. An exact match gets no better place than its position in the list gives it.
    EXPECT_EQ(names(QStringLiteral("FAITH")), (QStringList{"Faith", "Faithfulness", "Good Faith", "Unfaithfulness", "Faith Healing"}));
    // The leading space is part of the query, so names that begin with "Faith" no longer match.
    EXPECT_EQ(names(QStringLiteral(" faith")), (QStringList{"Good Faith", "Lost Faith"}));
    EXPECT_EQ(names(QStringLiteral("zeal")), QStringList());
}

TEST(TopicNetworkHitTest, TheFirstNodeWithinEighteenToggles)
{
    QList<CircularNode> nodes = layoutNodes(networkTopics(2));
    EXPECT_EQ(topicNodeAt(nodes, QPointF(180, 90)), QStringLiteral("t00"));
    // Exactly 18 away still counts as a hit, so the limit is inclusive.
    EXPECT_EQ(topicNodeAt(nodes, QPointF(180, 108)), QStringLiteral("t00"));
    // 20 away selects nothing, whatever the node's drawn size.
    EXPECT_FALSE(topicNodeAt(nodes, QPointF(200, 90)));
    // Two nodes within reach: the earlier one.
    nodes[1].x = 190;
    nodes[1].y = 95;
    // The point is about 6.7 from t00 and 4.5 from t01. The nearer node loses, because the search
    // takes the first one within reach in node order.
    EXPECT_EQ(topicNodeAt(nodes, QPointF(186, 93)), QStringLiteral("t00"));
}

TEST(TopicNetworkFrameTest, PaintsEdgesThenNodesWithTheirLooks)
{
    const TopicNetworkInks inks{Color::rgb(0x00D4AA), Color::rgb(0xEEEEEE), Color::rgb(0x101010)};
    const QList<CircularNode> nodes = layoutNodes(networkTopics(4));

    // One edge: r = 1, width 2.5, alpha 0.55; the curve bends along the normal.
    const TopicNetworkFrame one = topicNetworkFrame(nodes, {{"t00", "t02", 3}}, {"t01"}, QSizeF(380, 380), inks);
    ASSERT_EQ(one.edges.size(), 1);
    EXPECT_DOUBLE_EQ(one.edges.at(0).width, 2.5);
    // The alpha is stored as a whole number from 0 to 255, so 0.55 can be off by up to half a step
    // of 1/255.
    EXPECT_NEAR(one.edges.at(0).color.a / 255.0, 0.55, 0.5 / 255);
    EXPECT_EQ(one.edges.at(0).color.withAlpha(255), inks.primary);
    // From (180, 90) to (180, 270): the normal is (−1, 0), moved 0.05 × 380.
    EXPECT_NEAR(one.edges.at(0).control.x(), 180 - 19, 1e-9);
    EXPECT_NEAR(one.edges.at(0).control.y(), 180, 1e-9);

    // The weaker of two edges: r = ½ → width 1.5, alpha 0.35.
    const TopicNetworkFrame two = topicNetworkFrame(nodes, {{"t00", "t01", 4}, {"t01", "t02", 2}}, {}, QSizeF(380, 380), inks);
    // An edge is measured against the strongest edge of the frame: r = 2/4. Width 0.5 + 2r and
    // alpha 0.15 + 0.4r fit both this edge and the full one above.
    EXPECT_DOUBLE_EQ(two.edges.at(1).width, 1.5);
    EXPECT_NEAR(two.edges.at(1).color.a / 255.0, 0.35, 0.5 / 255);

    ASSERT_EQ(one.nodes.size(), 4);
    const NetworkNodeMark &selected = one.nodes.at(1);
    // A selected node grows to one and a half times the plain radius of 18 and trades the
    // background outline for a wider one in the text colour.
    EXPECT_DOUBLE_EQ(selected.radius, 27);
    EXPECT_DOUBLE_EQ(selected.outlineWidth, 3);
    EXPECT_EQ(selected.outline, inks.text);
    EXPECT_TRUE(selected.selected);
    const NetworkNodeMark &plain = one.nodes.at(0);
    EXPECT_DOUBLE_EQ(plain.radius, 18);
    EXPECT_DOUBLE_EQ(plain.outlineWidth, 2);
    EXPECT_EQ(plain.outline, inks.background);
    EXPECT_EQ(plain.fill, Color::rgb(0x336699));

    // No edges: nodes and labels only. On a 300 canvas the labels ring (150, 150) at 105
    // while the nodes stay on their ring.
    const TopicNetworkFrame small = topicNetworkFrame(nodes, {}, {}, QSizeF(300, 300), inks);
    EXPECT_TRUE(small.edges.isEmpty());
    // The labels follow the canvas size: centre 300/2 = 150, so the top label is at 150 − 105 = 45
    // and the right one at 150 + 105 = 255. The right node stays at 270, because the node ring
    // does not scale.
    EXPECT_NEAR(small.nodes.at(0).labelCentre.x(), 150, 1e-9);
    EXPECT_NEAR(small.nodes.at(0).labelCentre.y(), 45, 1e-9);
    EXPECT_NEAR(small.nodes.at(1).labelCentre.x(), 255, 1e-9);
    EXPECT_NEAR(small.nodes.at(1).centre.x(), 270, 1e-9);
}

} // namespace
