/*
 * Finds the topics whose name contains the query, ignoring case, and ranks them up to a fixed
 * limit. The returned pointers refer to the cloud's own nodes, so the cloud must outlive them.
 */
#include "features/topics/application/topics_map_search_rules.h"

#include <algorithm>

std::vector<const TopicCloudNode *> topicsMapSearchRank(const TopicCloud &cloud, const QString &query)
{
    const QString needle = query.toLower();
    struct Candidate
    {
        const TopicCloudNode *node;
        bool starts;
    };
    std::vector<Candidate> candidates;
    for (const TopicCloudNode &node : cloud.nodes()) {
        const QString name = node.name.toLower();
        // An empty query matches every name as a prefix, which leaves the verse count alone to
        // decide the order.
        if (name.contains(needle)) {
            candidates.push_back({&node, name.startsWith(needle)});
        }
    }
    const auto end = candidates.begin() + std::min<std::ptrdiff_t>(kTopicsMapSearchMaxResults, std::ssize(candidates));
    std::partial_sort(candidates.begin(), end, candidates.end(), [](const Candidate &a, const Candidate &b) {
        // For "gra", Grace with 5 verses comes before Migration with 50; the count decides only
        // within the same group.
        if (a.starts != b.starts) {
            return a.starts;
        }
        return a.node->verseCount > b.node->verseCount;
    });
    std::vector<const TopicCloudNode *> ranked;
    ranked.reserve(std::size_t(end - candidates.begin()));
    for (auto it = candidates.begin(); it != end; ++it) {
        ranked.push_back(it->node);
    }
    return ranked;
}

QString topicsMapSearchEmptyText(const QString &query)
{
    return QStringLiteral("No topic on the map matches \u201C") + query + QStringLiteral("\u201D.");
}
