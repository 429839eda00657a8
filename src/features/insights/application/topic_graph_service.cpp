/*
 * Turns the verse-to-topic links of a scope into a ranked network. build awaits the index and
 * hands it to graphOf, which tallies weight and distinct verses per topic, sorts and trims the
 * tallies, and then derives nodes and edges from the same list. Sorting and trimming must come
 * first, because edges refer to topics by position.
 */
#include "features/insights/application/topic_graph_service.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

struct TopicGraphTally
{
    QString id;
    double weight = 0;
    QSet<int> verses;
};

} // namespace

TopicGraphService::TopicGraphService(BookInsightsIndex::Loader index)
    : m_index(std::move(index))
{
    if (!m_index) {
        m_index = &BookInsightsIndex::load;
    }
}

TopicGraphService &TopicGraphService::instance()
{
    static TopicGraphService service;
    return service;
}

Task<TopicGraph> TopicGraphService::build(NameOf nameOf, InsightsScope scope) const
{
    auto loading = m_index(scope.bookId);
    const BookInsightsIndex::Ptr index = co_await loading;
    co_return index ? graphOf(*index, scope, nameOf) : TopicGraph{};
}

TopicGraph TopicGraphService::graphOf(const BookInsightsIndex &index, const InsightsScope &scope, const NameOf &nameOf)
{
    QList<TopicGraphTally> topics;
    QHash<QString, qsizetype> positions;
    int links = 0;
    for (const InsightsVerse &verse : index.verses(scope.chapter)) {
        // Chapter 1 verse 5 and chapter 2 verse 5 stay apart.
        const int key = verse.chapter * 1000 + verse.verse;
        for (const VerseTopicLink &link : index.linksFor(verse.chapter, verse.verse)) {
            auto found = positions.constFind(link.topicId);
            if (found == positions.constEnd()) {
                found = positions.insert(link.topicId, topics.size());
                topics.append(TopicGraphTally{link.topicId, 0, {}});
            }
            // Taken after the append above, which may reallocate the list. Two links from one
            // verse to the same topic add both weights, but the set holds that verse once.
            TopicGraphTally &tally = topics[found.value()];
            tally.weight += link.weight();
            tally.verses.insert(key);
            ++links;
        }
    }
    if (links == 0) {
        return TopicGraph{};
    }
    std::stable_sort(topics.begin(), topics.end(), [](const TopicGraphTally &a, const TopicGraphTally &b) { return a.weight > b.weight; });
    // Trimming leaves linkCount alone: it was counted over all topics, including those cut here.
    if (topics.size() > TopicGraph::kMaxNodes) {
        topics.resize(TopicGraph::kMaxNodes);
    }
    TopicGraph graph;
    graph.linkCount = links;
    for (const TopicGraphTally &tally : topics) {
        graph.nodes.append(TopicGraphNode{tally.id, nameOf ? nameOf(tally.id) : tally.id, tally.weight});
    }
    for (int i = 0; i < topics.size(); ++i) {
        for (int j = i + 1; j < topics.size(); ++j) {
            // intersect changes the set it is called on, so a copy is intersected and the tally
            // stays whole for later pairs. Verses {1005, 1007} and {1007, 2005} give shared = 1.
            const int shared = int(QSet<int>(topics.at(i).verses).intersect(topics.at(j).verses).size());
            if (shared > 0) {
                graph.edges.append(TopicGraphEdge{i, j, shared});
            }
        }
    }
    std::stable_sort(
        graph.edges.begin(), graph.edges.end(), [](const TopicGraphEdge &a, const TopicGraphEdge &b) { return a.shared > b.shared; });
    return graph;
}
