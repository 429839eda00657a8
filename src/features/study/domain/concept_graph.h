#pragma once

#include <QList>
#include <QString>

#include <optional>

class BibleStudyStore;

// The concept map of a study passage: a tree around the passage of the topics the user
// tagged it with, the passages linked to it (hung under a topic the linked passage also
// carries, else under the passage with up to two topics of its own) and the user's notes.
// It is built afresh from the study store on every change and holds no state.

// In legend order.
enum class ConceptKind {
    passage,
    topic,
    ref,
    note,
};

struct ConceptNode
{
    // Unique within one graph: the chain of parents from the root ("p:<passage>",
    // "t:<topic>", "r:<link>@t:<topic>", "n:<note>@r:<link>@t:<topic>",
    // "t:<topic>@r:<link>@p:<passage>").
    QString id;
    // The stored item behind the node: passage, topic, link or note id.
    QString refId;
    QString label;
    // The link type's label for a reference, "Note" for a note; none otherwise.
    std::optional<QString> sublabel;
    ConceptKind kind = ConceptKind::passage;
    // The linked passage of a reference, the passage a note belongs to.
    std::optional<QString> passageId;
    // A topic's description.
    std::optional<QString> detail;

    bool operator==(const ConceptNode &) const = default;
};

// Directed from parent to child.
struct ConceptEdge
{
    ConceptNode from;
    ConceptNode to;

    bool operator==(const ConceptEdge &) const = default;
};

// A tree: every node but the root came with exactly one edge from its parent.
struct ConceptGraph
{
    ConceptNode root;
    // In the order added, root first.
    QList<ConceptNode> nodes;
    QList<ConceptEdge> edges;
};

// Reads only; an item that cannot be found is left out. A passage id the store lacks
// still gets a root (labelled with the id) and whatever names that id.
ConceptGraph buildConceptGraph(const BibleStudyStore &store, const QString &passageId);

// The sentence that explains an edge, by the kinds of its ends ("You tagged John 3:16
// with Grace"); empty for pairs the map does not explain.
QString conceptWhy(const ConceptNode &parent, const ConceptNode &child);

// The graph's signature: every node's id, label and sublabel, then every edge's ends.
// Equal signatures draw the same map.
QString shapeOf(const ConceptGraph &graph);

// The topic a node hangs under: the parent of the first edge into the node, when that
// parent is a topic.
std::optional<ConceptNode> topicAbove(const ConceptGraph &graph, const ConceptNode &node);
