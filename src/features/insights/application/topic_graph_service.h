#pragma once

#include "features/insights/domain/insights_scope.h"
#include "services/insights/book_insights_index.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>

// A topic that weighs in a scope.
struct TopicGraphNode
{
    QString id;
    QString label;
    // The summed weights of its links in the scope.
    double weight = 0;

    bool operator==(const TopicGraphNode &) const = default;
};

// Two kept topics that tag common verses; `from` < `to`, positions in the nodes.
struct TopicGraphEdge
{
    int from = 0;
    int to = 0;
    // Distinct verses both tag, at least 1.
    int shared = 0;

    bool operator==(const TopicGraphEdge &) const = default;
};

// The topics of a book or chapter as a small weighted network.
struct TopicGraph
{
    static constexpr int kMaxNodes = 9;

    // Heaviest first.
    QList<TopicGraphNode> nodes;
    // Most shared verses first.
    QList<TopicGraphEdge> edges;
    // Every link met in the scope, of all topics.
    int linkCount = 0;

    bool isEmpty() const { return nodes.isEmpty(); }

    bool operator==(const TopicGraph &) const = default;
};

// Builds topic graphs from the books' insights indexes. Keeps no state.
class TopicGraphService
{
public:
    using NameOf = std::function<QString(const QString &topicId)>;

    // Default: BookInsightsIndex::load.
    explicit TopicGraphService(BookInsightsIndex::Loader index = {});

    static TopicGraphService &instance();

    // Fails when the index load fails.
    Task<TopicGraph> build(NameOf nameOf, InsightsScope scope) const;

    // The graph of an index already loaded: verses in chapter and verse order, ties between
    // equal weights and equal shares in the order first met.
    static TopicGraph graphOf(const BookInsightsIndex &index, const InsightsScope &scope, const NameOf &nameOf);

private:
    BookInsightsIndex::Loader m_index;
};
