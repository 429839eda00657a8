/*
 * Turns a concept graph into the laid-out orbit the map draws, and tracks what is selected on it.
 * ConceptOrbitModel::show compares signatures and calls toOrbitGraph only for a changed graph or
 * another passage. Orbit nodes and payloads share the concept node's id, which is how selected
 * gets from a chosen id back to its concept node.
 */
#include "features/study/domain/concept_orbit.h"

#include "features/topic_orbit/domain/orbit_layout.h"
#include "features/topic_orbit/domain/orbit_node_color.h"

#include <algorithm>
#include <vector>

const QList<ConceptKind> &conceptKinds()
{
    static const QList<ConceptKind> kinds{ConceptKind::passage, ConceptKind::topic, ConceptKind::ref, ConceptKind::note};
    return kinds;
}

OrbitNodeKind conceptOrbitKind(ConceptKind kind)
{
    switch (kind) {
    case ConceptKind::passage:
        return OrbitNodeKind::verse;
    case ConceptKind::topic:
        return OrbitNodeKind::topic;
    case ConceptKind::ref:
        return OrbitNodeKind::reference;
    case ConceptKind::note:
        return OrbitNodeKind::note;
    }
    // Reached only by a value outside the enum, since each kind returns above.
    return OrbitNodeKind::topic;
}

Color conceptKindColor(ConceptKind kind)
{
    return orbitKindColor(conceptOrbitKind(kind));
}

QString conceptKindLabel(ConceptKind kind)
{
    switch (kind) {
    case ConceptKind::passage:
        return QStringLiteral("Passage");
    case ConceptKind::topic:
        return QStringLiteral("Topic");
    case ConceptKind::ref:
        return QStringLiteral("Reference");
    case ConceptKind::note:
        return QStringLiteral("Note");
    }
    return QString();
}

// The pointer refers into the hash, so it must not be kept once the payloads change, as when show
// replaces the orbit. An unknown id gives null.
const ConceptNode *ConceptOrbit::payloadOf(const QString &nodeId) const
{
    const auto it = payloads.constFind(nodeId);
    return it == payloads.constEnd() ? nullptr : &it.value();
}

ConceptOrbit toOrbitGraph(const ConceptGraph &graph, const QString &passageId)
{
    ConceptOrbit result;
    std::vector<OrbitNode> nodes;
    nodes.reserve(std::size_t(graph.nodes.size()));
    for (const ConceptNode &node : graph.nodes) {
        const QString detail = node.id == graph.root.id ? QStringLiteral("This passage") : node.sublabel.value_or(QString());
        nodes.emplace_back(node.id, conceptOrbitKind(node.kind), node.label, detail);
        result.payloads.insert(node.id, node);
    }
    std::vector<OrbitEdge> edges;
    edges.reserve(std::size_t(graph.edges.size()));
    for (const ConceptEdge &edge : graph.edges) {
        edges.emplace_back(edge.from.id, edge.to.id, false, conceptWhy(edge.from, edge.to));
    }
    result.graph = std::make_shared<OrbitGraph>(graph.root.id, std::move(nodes), std::move(edges));
    layoutOrbitGraph(*result.graph, stableSeed(passageId));
    return result;
}

bool ConceptOrbitModel::show(const ConceptGraph &graph, const QString &passageId)
{
    QString shape = shapeOf(graph);
    // The test for a graph makes the first call build one whatever the signature is.
    if (m_orbit.graph && shape == m_shape && passageId == m_passageId) {
        return false;
    }
    m_orbit = toOrbitGraph(graph, passageId);
    m_shape = std::move(shape);
    m_passageId = passageId;
    // The selected id belonged to the replaced graph. The trail is left as it is here and catches
    // up in syncTrail or select.
    m_selectedId.reset();
    return true;
}

const ConceptNode *ConceptOrbitModel::selected() const
{
    // select accepts an id without checking it, so the orbit is asked here whether it has the
    // node.
    if (!m_selectedId || !m_orbit.graph || !m_orbit.graph->byId(*m_selectedId)) {
        return nullptr;
    }
    return m_orbit.payloadOf(*m_selectedId);
}

void ConceptOrbitModel::select(const QString &nodeId)
{
    m_selectedId = nodeId;
    // The sync must come before the visit: a trail still on an older orbit restarts here, and in
    // the other order that restart would drop the step just made.
    m_trail.syncWith(m_orbit.graph);
    m_trail.visit(nodeId);
}

// Unselected, 640 gives 564, while 300 gives 224 and is raised to 280, so the frame can be taller
// than a small available height. Selected, 640 gives 371.2, 1000 gives 580 and is cut to 520, and
// 400 gives 232 and is raised to 260.
double conceptMapFrameHeight(std::optional<double> available, bool selected)
{
    const double height = available.value_or(640.0);
    if (selected) {
        return std::clamp(height * 0.58, 260.0, 520.0);
    }
    return std::max(height - 76.0, 280.0);
}
