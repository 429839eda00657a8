/*
 * Keeps the path walked through one map and names the node kinds and link marks its surroundings
 * show. Syncing sets the graph and puts its root first; visits then grow the path or cut it back.
 * Sync before visiting, since the limit spares whatever id stands first and a new graph discards
 * earlier visits.
 */
#include "features/topic_orbit/domain/orbit_trail.h"

#include <algorithm>

void OrbitTrail::syncWith(const std::shared_ptr<const OrbitGraph> &graph)
{
    // Compares the pointers, not the contents, so passing the same object again keeps the path.
    if (graph == m_graph) {
        return;
    }
    m_graph = graph;
    // A null graph leaves the trail empty.
    m_ids = graph ? QStringList{graph->rootId()} : QStringList();
}

void OrbitTrail::visit(const QString &id)
{
    // Going back keeps the id itself: with A, B, C, D, visiting B leaves A, B. Visiting the last
    // id changes nothing, and no id appears twice.
    if (const qsizetype at = m_ids.indexOf(id); at >= 0) {
        m_ids.resize(at + 1);
        return;
    }
    m_ids.append(id);
    if (m_ids.size() > kLimit) {
        // Removal starts at index 1 to keep the root. A thirteenth id makes the count 13 - 12 = 1,
        // so only the second entry goes.
        m_ids.remove(1, m_ids.size() - kLimit);
    }
}

QString orbitKindLabel(OrbitNodeKind kind)
{
    switch (kind) {
    case OrbitNodeKind::verse:
        return QStringLiteral("This verse");
    case OrbitNodeKind::passage:
        return QStringLiteral("Passage");
    case OrbitNodeKind::topic:
        return QStringLiteral("Topic");
    case OrbitNodeKind::related:
        return QStringLiteral("Related topic");
    case OrbitNodeKind::letter:
        return QStringLiteral("Church letter");
    case OrbitNodeKind::hymn:
        return QStringLiteral("Hymn");
    case OrbitNodeKind::reference:
        return QStringLiteral("Reference");
    case OrbitNodeKind::note:
        return QStringLiteral("Note");
    case OrbitNodeKind::hebrew:
        return QStringLiteral("Hebrew word");
    case OrbitNodeKind::greek:
        return QStringLiteral("Greek word");
    case OrbitNodeKind::rendering:
        return QStringLiteral("English rendering");
    case OrbitNodeKind::collocate:
        return QStringLiteral("Nearby word");
    case OrbitNodeKind::dimension:
        return QStringLiteral("Connection");
    case OrbitNodeKind::phrase:
        return QStringLiteral("Phrase");
    }
    // A kind that no case matches has an empty name.
    return QString();
}

QString orbitLegendLabel(OrbitNodeKind kind)
{
    return kind == OrbitNodeKind::verse ? QStringLiteral("Verse") : orbitKindLabel(kind);
}

std::vector<OrbitNodeKind> orbitGraphKinds(const OrbitGraph &graph)
{
    std::vector<OrbitNodeKind> kinds;
    for (const OrbitNode &node : graph.nodes()) {
        if (std::find(kinds.begin(), kinds.end(), node.kind) == kinds.end()) {
            kinds.push_back(node.kind);
        }
    }
    return kinds;
}

bool orbitGraphHasAiTagged(const OrbitGraph &graph)
{
    return std::any_of(graph.edges().begin(), graph.edges().end(), [](const OrbitEdge &edge) { return edge.aiTagged; });
}
