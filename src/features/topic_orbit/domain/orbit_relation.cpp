/*
 * Describes how one node was reached from another, by joining the ids of a trail with the nodes
 * and links of a graph. One function answers for the end of the trail, one for a given pair of
 * ids, and the last turns the whole trail into steps, asking a callback for the text between
 * neighbours.
 */
#include "features/topic_orbit/domain/orbit_relation.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/domain/orbit_trail.h"

std::optional<OrbitRelation> orbitTrailRelation(const OrbitGraph &graph, const OrbitTrail &trail, const QString &nodeId)
{
    const QStringList &ids = trail.ids();
    // The size test comes first because the step before the last is read below.
    if (ids.size() < 2 || ids.last() != nodeId) {
        return std::nullopt;
    }
    const QString &previous = ids.at(ids.size() - 2);
    const OrbitNode *from = graph.byId(previous);
    const OrbitEdge *edge = graph.edgeBetween(previous, nodeId);
    if (!from || !edge) {
        return std::nullopt;
    }
    // The node is copied into the result, and a link without a label gives an empty string.
    return OrbitRelation{*from, edge->label.value_or(QString())};
}

std::optional<QString> orbitStepRelation(const OrbitGraph &graph, const QString &fromId, const QString &toId)
{
    const OrbitNode *from = graph.byId(fromId);
    const OrbitEdge *edge = graph.edgeBetween(fromId, toId);
    if (!from || !edge) {
        return std::nullopt;
    }
    QString text = QStringLiteral("from ") + from->label;
    if (edge->label && !edge->label->isEmpty()) {
        text += QStringLiteral(", ") + *edge->label;
    }
    return text;
}

QString OrbitTrailStep::accessibleName() const
{
    QString name = current ? label + QStringLiteral(", current") : QStringLiteral("Return to ") + label;
    if (relation) {
        name += QStringLiteral(", ") + *relation;
    }
    return name;
}

std::vector<OrbitTrailStep> orbitTrailSteps(const OrbitGraph &graph, const OrbitTrail &trail, const OrbitStepRelationFn &relation)
{
    // Missing ids are dropped before steps are paired, so with A, X, C and no node for X, the
    // relation asked for is that from A to C. The minimum of two and the current mark also go by
    // the nodes left.
    std::vector<const OrbitNode *> nodes;
    for (const QString &id : trail.ids()) {
        if (const OrbitNode *node = graph.byId(id)) {
            nodes.push_back(node);
        }
    }
    std::vector<OrbitTrailStep> steps;
    if (nodes.size() < 2) {
        return steps;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        OrbitTrailStep step{nodes[i]->id, nodes[i]->label, orbitNodeColor(*nodes[i]), std::nullopt, i + 1 == nodes.size()};
        // The first step has nothing before it, and an empty callback must not be called, as
        // std::function would throw.
        if (i > 0 && relation) {
            step.relation = relation(nodes[i - 1]->id, nodes[i]->id);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}
