/*
 * Turns a passage's links into an orbit graph and keeps the current one for as long as its text
 * form stays the same. The build makes the centre and its reference nodes first, then the edges
 * among far passages. The model's rebuild compares the new graph's text with the last one, and
 * only on a difference lays the graph out and swaps it in. The trail is not touched there: it
 * catches up at the next select or syncTrail.
 */
#include "features/study/domain/reference_orbit_graph.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/domain/reference_diagram_layout.h"
#include "features/topic_orbit/domain/orbit_layout.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"

#include <vector>

namespace {

// The prefixes keep node ids apart even when a passage and a link have the same id.
const QString kRefOrbitCentrePrefix = QStringLiteral("p:");
const QString kRefOrbitNodePrefix = QStringLiteral("r:");

// Far passage ids with the node ids of their links, in the order first met.
struct RefOrbitGroups
{
    // QHash iterates in no dependable order, so this list fixes the order in which edges are
    // built, and referenceOrbitShape depends on that order.
    QStringList order;
    QHash<QString, QStringList> nodes;

    void add(const QString &passageId, const QString &nodeId)
    {
        if (!nodes.contains(passageId)) {
            order.append(passageId);
        }
        nodes[passageId].append(nodeId);
    }
};

} // namespace

int ReferenceOrbitGraph::referenceCount() const
{
    // The centre is added by every build, even when its passage is not stored, so one node is
    // taken off.
    return graph ? int(graph->nodes().size()) - 1 : 0;
}

const ReferenceOrbitPayload *ReferenceOrbitGraph::payloadOf(const QString &nodeId) const
{
    // The pointer leads into the hash and holds only until the payloads change or the graph is
    // replaced. The centre has no payload and gives null.
    const auto it = payloads.constFind(nodeId);
    return it == payloads.constEnd() ? nullptr : &it.value();
}

ReferenceOrbitGraph buildReferenceOrbitGraph(const QString &passageId, const QList<ReferenceLink> &references, const BibleStudyStore &store)
{
    ReferenceOrbitGraph result;
    const QString rootId = kRefOrbitCentrePrefix + passageId;
    const std::optional<BiblePassage> centre = store.getPassageById(passageId);
    std::vector<OrbitNode> nodes;
    std::vector<OrbitEdge> edges;
    nodes.emplace_back(rootId, OrbitNodeKind::passage, centre ? formatReferenceShort(*centre) : passageId, QStringLiteral("This passage"));

    RefOrbitGroups groups;
    for (const ReferenceLink &link : references) {
        const QString farId = referenceOtherPassageId(passageId, link);
        const std::optional<BiblePassage> far = store.getPassageById(farId);
        if (!far) {
            continue;
        }
        const QString nodeId = kRefOrbitNodePrefix + link.id;
        const QString typeLabel = referenceTypeLabel(link.type);
        nodes.emplace_back(nodeId, OrbitNodeKind::reference, referenceTargetLabel(passageId, link, store), typeLabel);
        result.payloads.insert(nodeId, ReferenceOrbitPayload{link, *far, typeLabel, referenceTypeDisplayColor(link.type)});
        edges.emplace_back(rootId, nodeId, false, QStringLiteral("Linked as ") + typeLabel);
        groups.add(farId, nodeId);
    }

    // Needs the groups complete, since a far passage can be linked to one that was met later in
    // the first pass.
    for (const QString &farId : std::as_const(groups.order)) {
        const QStringList &fromNodes = groups.nodes.value(farId);
        for (const ReferenceLink &link : store.getReferencesForPassage(farId)) {
            const QString otherId = referenceOtherPassageId(farId, link);
            // Links back to the centre are already drawn by the first pass, and a passage without
            // a node has nothing to attach an edge to.
            if (otherId == passageId || !groups.nodes.contains(otherId)) {
                continue;
            }
            const QString label = QStringLiteral("You linked these as ") + referenceTypeLabel(link.type);
            // Several links can lead to one far passage, each with its own node: two nodes on one
            // side and three on the other give six edges.
            for (const QString &from : fromNodes) {
                for (const QString &to : groups.nodes.value(otherId)) {
                    edges.emplace_back(from, to, false, label);
                }
            }
        }
    }
    result.graph = std::make_shared<OrbitGraph>(rootId, std::move(nodes), std::move(edges));
    return result;
}

QString referenceOrbitShape(const ReferenceOrbitGraph &graph)
{
    if (!graph.graph) {
        return QString();
    }
    QStringList entries;
    for (const OrbitNode &node : graph.graph->nodes()) {
        const ReferenceOrbitPayload *payload = graph.payloadOf(node.id);
        // The centre's note part stays empty, as does that of a link without a note.
        const QString note = payload ? payload->link.note.value_or(QString()) : QString();
        entries.append(node.id + QLatin1Char('=') + node.label + QLatin1Char('|') + node.detail + QLatin1Char('|') + note);
    }
    for (const OrbitEdge &edge : graph.graph->edges()) {
        // The rebuild decides by this text alone, so a change in something it leaves out does not
        // replace the graph.
        entries.append(edge.from + QLatin1Char('>') + edge.to + QLatin1Char('|') + edge.label.value_or(QString()));
    }
    return entries.join(QLatin1Char(';'));
}

QString referenceOrbitCentreSentence(int referenceCount)
{
    return QString::number(referenceCount) + QStringLiteral(" connected references · tap a pill to see why it links here.");
}

bool ReferenceOrbitModel::rebuild(const QString &passageId, const QList<ReferenceLink> &references, const BibleStudyStore &store)
{
    ReferenceOrbitGraph next = buildReferenceOrbitGraph(passageId, references, store);
    QString shape = referenceOrbitShape(next);
    // The null test lets the first build through. On a match the new graph is dropped, so node
    // positions, selection and payloads stay as they were.
    if (m_orbit.graph && shape == m_shape) {
        return false;
    }
    // The layout is finished before the swap, so orbit() does not hand out a graph that is still
    // without one.
    layoutOrbitGraph(*next.graph, stableSeed(passageId));
    m_orbit = std::move(next);
    m_shape = std::move(shape);
    // The old id may name no node in the new graph.
    m_selectedId.reset();
    return true;
}

const OrbitNode *ReferenceOrbitModel::selectedNode() const
{
    return m_selectedId && m_orbit.graph ? m_orbit.graph->byId(*m_selectedId) : nullptr;
}

void ReferenceOrbitModel::select(const QString &nodeId)
{
    m_selectedId = nodeId;
    // Must come before the visit, so that after a rebuild the node is added to the new graph's
    // trail and not to the old one's.
    m_trail.syncWith(m_orbit.graph);
    m_trail.visit(nodeId);
}
