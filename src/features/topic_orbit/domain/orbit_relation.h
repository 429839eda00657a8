#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class OrbitTrail;

// How the user reached a node: the node stepped from and the label of the link between
// the two (empty when the link has none).
struct OrbitRelation
{
    OrbitNode from;
    QString edgeLabel;
};

// The relation of the node at the end of the trail to the step before it; none when the
// trail is shorter than two, ends elsewhere, or the step before has no node or no link.
std::optional<OrbitRelation> orbitTrailRelation(const OrbitGraph &graph, const OrbitTrail &trail, const QString &nodeId);

// "from <label>" and, when the link between the two has a label, ", <label>"; none when
// the first node or the link is missing.
std::optional<QString> orbitStepRelation(const OrbitGraph &graph, const QString &fromId, const QString &toId);

// What a map panel hands its host's card builder for the selected node.
struct OrbitCardScope
{
    OrbitNode node;
    std::optional<OrbitRelation> relation;
    // Clears the host's selection.
    std::function<void()> close;
    // Asks the map to fly to a node, which selects it in turn.
    std::function<void(const QString &)> focus;
};

// One step of a trail bar.
struct OrbitTrailStep
{
    QString id;
    QString label;
    Color color;
    std::optional<QString> relation;
    bool current = false;

    // "<label>, current" or "Return to <label>", then ", " and the relation when present.
    QString accessibleName() const;
};

using OrbitStepRelationFn = std::function<std::optional<QString>(const QString &fromId, const QString &toId)>;

// The trail as its bar shows it: ids the graph lacks dropped, each later step with the
// relation from the step before it, the last one current; nothing for fewer than two.
std::vector<OrbitTrailStep> orbitTrailSteps(const OrbitGraph &graph, const OrbitTrail &trail, const OrbitStepRelationFn &relation);
