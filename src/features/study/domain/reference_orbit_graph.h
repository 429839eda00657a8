#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_trail.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class BibleStudyStore;

// A study passage's links as an orbit map: the passage at the centre ("p:" + its id), one
// node per link whose far passage is stored ("r:" + the link id), and the links the far
// passages have among themselves as extra edges. The map only draws the graph; what the
// card shows of a reference node is kept beside it by node id.

// What the card of a reference node reads.
struct ReferenceOrbitPayload
{
    ReferenceLink link;
    BiblePassage passage;
    QString typeLabel;
    Color color;
};

struct ReferenceOrbitGraph
{
    std::shared_ptr<OrbitGraph> graph;
    QHash<QString, ReferenceOrbitPayload> payloads;

    // The reference nodes: every node but the centre.
    int referenceCount() const;
    const ReferenceOrbitPayload *payloadOf(const QString &nodeId) const;
};

// The graph, not yet laid out. Far passages linked to each other get an edge between every
// node of the one and every node of the other, labelled "You linked these as " and the
// type's label, by the first such link met; none goes back to the workspace passage.
ReferenceOrbitGraph buildReferenceOrbitGraph(const QString &passageId, const QList<ReferenceLink> &references, const BibleStudyStore &store);

// What the map and its card show, as one text: per node "id=label|detail|note", then per
// kept edge "from>to|label", joined by ";". Equal texts look the same.
QString referenceOrbitShape(const ReferenceOrbitGraph &graph);

// The centre card's sentence: "<n> connected references · tap a pill to see why it links
// here.".
QString referenceOrbitCentreSentence(int referenceCount);

// The map a reference orbit shows and the user's place on it. A rebuild whose signature
// equals the last one keeps everything (the same graph object, so the map keeps its
// camera); any other lays the new graph out, seeded by the passage id, and clears the
// selection. The trail restarts at the root of each new graph.
class ReferenceOrbitModel
{
public:
    // True when a new graph replaced the old one.
    bool rebuild(const QString &passageId, const QList<ReferenceLink> &references, const BibleStudyStore &store);

    std::shared_ptr<const OrbitGraph> orbit() const { return m_orbit.graph; }
    const ReferenceOrbitGraph &graph() const { return m_orbit; }
    const QString &shape() const { return m_shape; }
    const std::optional<QString> &selectedId() const { return m_selectedId; }
    // The selected node while the orbit has it.
    const OrbitNode *selectedNode() const;
    const OrbitTrail &trail() const { return m_trail; }

    // The node becomes the selection and the trail visits it.
    void select(const QString &nodeId);
    void clearSelection() { m_selectedId.reset(); }
    // Before each showing: a new graph restarts the trail at its root.
    void syncTrail() { m_trail.syncWith(m_orbit.graph); }

private:
    ReferenceOrbitGraph m_orbit;
    QString m_shape;
    std::optional<QString> m_selectedId;
    OrbitTrail m_trail;
};
