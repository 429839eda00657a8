#pragma once

#include "features/study/domain/concept_graph.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_trail.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The concept map as the orbit engine shows it, and the user's place on it.

// The kinds in legend order.
const QList<ConceptKind> &conceptKinds();
// The orbit kind a concept kind is drawn as: passage → verse, topic → topic,
// ref → reference, note → note.
OrbitNodeKind conceptOrbitKind(ConceptKind kind);
// The colour the map draws the kind in, for the legend, the card's dot and the chip.
Color conceptKindColor(ConceptKind kind);
// "Passage", "Topic", "Reference", "Note".
QString conceptKindLabel(ConceptKind kind);

// The laid-out orbit of a concept graph; each orbit node's concept node is kept beside it
// by node id.
struct ConceptOrbit
{
    std::shared_ptr<OrbitGraph> graph;
    QHash<QString, ConceptNode> payloads;

    const ConceptNode *payloadOf(const QString &nodeId) const;
};

// One orbit node per concept node (the root's detail "This passage", any other's its
// sublabel), one edge per concept edge labelled by `conceptWhy`, laid out on the default
// rings seeded by the passage id, so a passage always gets the same arrangement.
ConceptOrbit toOrbitGraph(const ConceptGraph &graph, const QString &passageId);

// The orbit a concept view shows. A graph whose signature and passage equal the last ones
// keeps everything (the same orbit object, so the map keeps its camera and the trail its
// steps); any other is converted and laid out anew and clears the selection.
class ConceptOrbitModel
{
public:
    // True when a new orbit replaced the old one.
    bool show(const ConceptGraph &graph, const QString &passageId);

    std::shared_ptr<const OrbitGraph> orbit() const { return m_orbit.graph; }
    const ConceptOrbit &conceptOrbit() const { return m_orbit; }
    const QString &shape() const { return m_shape; }
    const std::optional<QString> &selectedId() const { return m_selectedId; }
    // The concept node of the selection while the orbit has it.
    const ConceptNode *selected() const;
    const OrbitTrail &trail() const { return m_trail; }

    // The node becomes the selection and the trail visits it.
    void select(const QString &nodeId);
    void clearSelection() { m_selectedId.reset(); }
    // Before each showing: a new orbit restarts the trail at its root.
    void syncTrail() { m_trail.syncWith(m_orbit.graph); }

private:
    ConceptOrbit m_orbit;
    QString m_shape;
    QString m_passageId;
    std::optional<QString> m_selectedId;
    OrbitTrail m_trail;
};

// The map frame's height for the height available (none: unbounded, read as 640):
// max(H − 76, 280) with nothing selected, H × 0.58 within 260..520 with a selection.
double conceptMapFrameHeight(std::optional<double> available, bool selected);
