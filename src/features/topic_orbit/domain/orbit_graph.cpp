/*
 * Builds a map's id index and its cleaned edge list once, then answers lookups from them. The
 * constructor must fill the index before it reads the edges, since each edge is checked against
 * it. Node lookups go through the index, while edgeBetween walks the edge list. The kind text and
 * the seed hash stand apart and use no graph state.
 */
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QSet>

#include <cstdint>

QString orbitNodeKindText(OrbitNodeKind kind)
{
    const char *name = "topic";
    // Has no default case, so a compiler can warn when a new kind lacks a name; a value outside
    // the enum falls back to "topic".
    switch (kind) {
    case OrbitNodeKind::topic:
        name = "topic";
        break;
    case OrbitNodeKind::related:
        name = "related";
        break;
    case OrbitNodeKind::passage:
        name = "passage";
        break;
    case OrbitNodeKind::verse:
        name = "verse";
        break;
    case OrbitNodeKind::hymn:
        name = "hymn";
        break;
    case OrbitNodeKind::letter:
        name = "letter";
        break;
    case OrbitNodeKind::phrase:
        name = "phrase";
        break;
    case OrbitNodeKind::reference:
        name = "reference";
        break;
    case OrbitNodeKind::rendering:
        name = "rendering";
        break;
    case OrbitNodeKind::dimension:
        name = "dimension";
        break;
    case OrbitNodeKind::collocate:
        name = "collocate";
        break;
    case OrbitNodeKind::greek:
        name = "greek";
        break;
    case OrbitNodeKind::hebrew:
        name = "hebrew";
        break;
    case OrbitNodeKind::note:
        name = "note";
        break;
    }
    return QStringLiteral("OrbitNodeKind.") + QLatin1String(name);
}

OrbitNode::OrbitNode(
    QString id, OrbitNodeKind kind, QString label, QString detail, OrbitPayload payload, std::optional<Color> color, Vec3 position)
    : id(std::move(id))
    , kind(kind)
    , label(std::move(label))
    , detail(std::move(detail))
    , payload(std::move(payload))
    , color(color)
    , position(position)
{ }

OrbitGraph::OrbitGraph(QString rootId, std::vector<OrbitNode> nodes, std::vector<OrbitEdge> edges)
    : m_rootId(std::move(rootId))
    , m_nodes(std::move(nodes))
{
    m_byId.reserve(qsizetype(m_nodes.size()));
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        // Stores positions rather than pointers; they stay right because no node is added, removed
        // or reordered after construction.
        m_byId.insert(m_nodes[i].id, qsizetype(i));
    }
    // Keyed by the two ids in code-unit order, so that a→b and b→a share one key. A pair
    // rather than "lesser|greater" text: ids holding a bar ("a|b" with "c", "a" with
    // "b|c") would otherwise share a key and drop a real edge.
    QSet<std::pair<QString, QString>> pairs;
    m_edges.reserve(edges.size());
    for (OrbitEdge &edge : edges) {
        if (edge.from == edge.to || !m_byId.contains(edge.from) || !m_byId.contains(edge.to)) {
            continue;
        }
        auto key = edge.from < edge.to ? std::make_pair(edge.from, edge.to) : std::make_pair(edge.to, edge.from);
        if (pairs.contains(key)) {
            continue;
        }
        // The key holds its own copies of the ids, so moving it away leaves the edge whole for the
        // move below.
        pairs.insert(std::move(key));
        m_edges.push_back(std::move(edge));
    }
}

const OrbitNode *OrbitGraph::byId(const QString &id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &m_nodes[std::size_t(*it)];
}

const OrbitNode &OrbitGraph::root() const
{
    if (const OrbitNode *node = byId(m_rootId)) {
        return *node;
    }
    // A static, because the function returns a reference; every graph without a root node shares
    // it.
    static const OrbitNode missing(QString(), OrbitNodeKind::topic, QString(), QString());
    return missing;
}

const OrbitEdge *OrbitGraph::edgeBetween(const QString &a, const QString &b) const
{
    // The constructor keeps at most one edge per pair, so the first match is the only one.
    for (const OrbitEdge &edge : m_edges) {
        if ((edge.from == a && edge.to == b) || (edge.from == b && edge.to == a)) {
            return &edge;
        }
    }
    return nullptr;
}

int stableSeed(const QString &text)
{
    std::uint64_t h = 7;
    for (const QChar c : text) {
        // Masking at each step keeps h below 2^31, so the product cannot overflow 64 bits and the
        // final cast to int is never negative. "a" gives 7·31 + 97 = 314, and "ab" gives 314·31 +
        // 98 = 9832.
        h = (h * 31 + c.unicode()) & 0x7FFFFFFFULL;
    }
    return h == 0 ? 1 : int(h);
}
