// The topic graph of a scope: which topics become nodes, how links weigh and count, and
// which pairs share verses.

#include "features/insights/application/topic_graph_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

BookInsightsIndex topicGraphIndex(std::initializer_list<std::tuple<int, int, QList<VerseTopicLink>>> verses)
{
    BookInsightsIndex::Links links;
    for (const auto &[chapter, verse, list] : verses) {
        links[chapter][verse] = list;
    }
    return BookInsightsIndex(links);
}

VerseTopicLink topicGraphLink(const char *topic, const char *code = "c")
{
    return VerseTopicLink{QString::fromLatin1(topic), QString::fromLatin1(code)};
}

QString topicGraphName(const QString &id)
{
    return id.toUpper();
}

} // namespace

TEST(TopicGraphService, KeepsTheNineHeaviestTopicsAndJoinsThoseThatShareVerses)
{
    const InsightsScope book{QStringLiteral("romans"), std::nullopt};
    EXPECT_EQ(TopicGraphService::graphOf(topicGraphIndex({{1, 1, {}}}), book, &topicGraphName), TopicGraph{});

    // Twelve topics, "t1" on twelve verses down to "t12" on one.
    BookInsightsIndex::Links many;
    for (int t = 1; t <= 12; ++t) {
        for (int v = 1; v <= 13 - t; ++v) {
            many[2][v].append(VerseTopicLink{QStringLiteral("t%1").arg(t), QStringLiteral("c")});
        }
    }
    const TopicGraph twelve = TopicGraphService::graphOf(BookInsightsIndex(many), book, &topicGraphName);
    ASSERT_EQ(twelve.nodes.size(), 9);
    EXPECT_EQ(twelve.nodes.first(), (TopicGraphNode{"t1", "T1", 12.0}));
    EXPECT_EQ(twelve.nodes.last().id, "t9");
    EXPECT_EQ(twelve.linkCount, 12 + 11 + 10 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1);
    // Every pair of kept topics shares the verses of the smaller; the largest share first.
    EXPECT_EQ(twelve.edges.size(), 36);
    EXPECT_EQ(twelve.edges.first(), (TopicGraphEdge{0, 1, 11}));

    const BookInsightsIndex index = topicGraphIndex({
        // Listed twice on one verse: both weights, two links, one verse.
        {3, 1, {topicGraphLink("grace", "c"), topicGraphLink("grace", "r"), topicGraphLink("faith")}},
        {3, 2, {topicGraphLink("grace", "l"), topicGraphLink("faith")}},
        // 1:5 and 2:5 are two verses.
        {1, 5, {topicGraphLink("law")}},
        {2, 5, {topicGraphLink("sin", "l"), topicGraphLink("sin", "l")}},
        {4, 1, {topicGraphLink("hope", "l"), topicGraphLink("peace")}},
        {4, 2, {topicGraphLink("hope", "l")}},
    });
    const TopicGraph graph = TopicGraphService::graphOf(index, book, &topicGraphName);
    QStringList order;
    for (const TopicGraphNode &node : graph.nodes) {
        order.append(node.id);
    }
    // grace 1 + 0.7 + 0.3; faith 2; one confessional link (law, peace) outweighs two inferred
    // ones (sin, hope), equal weights in the order first met.
    EXPECT_EQ(order, (QStringList{"grace", "faith", "law", "peace", "sin", "hope"}));
    EXPECT_DOUBLE_EQ(graph.nodes.at(0).weight, 2.0);
    EXPECT_EQ(graph.linkCount, 11);
    // grace and faith share 3:1 and 3:2; law and sin share no verse; hope and peace share 4:1.
    EXPECT_EQ(graph.edges, (QList<TopicGraphEdge>{{0, 1, 2}, {3, 5, 1}}));

    // A chapter walks its own verses only.
    const TopicGraph chapter = TopicGraphService::graphOf(index, book.withChapter(2), &topicGraphName);
    ASSERT_EQ(chapter.nodes.size(), 1);
    EXPECT_EQ(chapter.nodes.first().label, "SIN");
    EXPECT_EQ(chapter.linkCount, 2);
    EXPECT_TRUE(chapter.edges.isEmpty());
}

TEST(TopicGraphService, BuildsFromTheBooksIndexAndFailsWithIt)
{
    const TopicGraphService service([](QString bookId) -> Task<BookInsightsIndex::Ptr> {
        return [](QString id) -> Task<BookInsightsIndex::Ptr> {
            if (id == QLatin1String("broken")) {
                throw StateError(QStringLiteral("no index"));
            }
            BookInsightsIndex::Links links;
            links[1][1] = {VerseTopicLink{QStringLiteral("grace"), QStringLiteral("c")}};
            co_return std::make_shared<const BookInsightsIndex>(links);
        }(bookId);
    });
    const TopicGraph graph = runTask(service.build(&topicGraphName, InsightsScope{QStringLiteral("romans"), std::nullopt}));
    EXPECT_EQ(graph.nodes, (QList<TopicGraphNode>{{"grace", "GRACE", 1.0}}));
    EXPECT_EQ(TestSupport::failureOf(service.build(&topicGraphName, InsightsScope{QStringLiteral("broken"), std::nullopt})), "no index");
}
