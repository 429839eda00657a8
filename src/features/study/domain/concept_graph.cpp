/*
 * Builds a study passage's concept map as a tree from the study store, and answers questions about
 * the finished tree. buildConceptGraph first collects the passage's topics and its links without
 * duplicates, then adds nodes in three passes: topics with the linked passages that share them,
 * linked passages that share none, and the passage's own notes. The builder records each child
 * together with the edge from its parent, so the parent must exist first. conceptWhy, shapeOf and
 * topicAbove work from nodes and edges alone and never read the store.
 */
#include "features/study/domain/concept_graph.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/domain/reference_diagram_layout.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// A link kept for the map, with the passage at its other end and that passage's topics.
struct ConceptLinkedPassage
{
    ReferenceLink link;
    BiblePassage passage;
    QList<Topic> topics;

    bool carries(const QString &topicId) const
    {
        return std::any_of(topics.cbegin(), topics.cend(), [&](const Topic &topic) { return topic.id == topicId; });
    }
};

// One build's node and edge lists with the notes already placed.
class ConceptGraphBuilder
{
public:
    explicit ConceptGraphBuilder(ConceptNode root)
    {
        m_graph.root = root;
        m_graph.nodes.append(std::move(root));
    }

    // The returned reference points into the node list, and the next add may move that list's
    // storage. Callers that go on adding below the new node therefore keep a copy of it.
    const ConceptNode &add(const ConceptNode &parent, ConceptNode child)
    {
        // The edge copies the child before the child is moved into the node list; in the other
        // order the edge would hold an emptied node.
        m_graph.edges.append(ConceptEdge{parent, child});
        m_graph.nodes.append(std::move(child));
        return m_graph.nodes.constLast();
    }

    ConceptNode topicNode(const Topic &topic, const QString &id) const
    {
        ConceptNode node;
        node.id = id;
        node.refId = topic.id;
        node.label = topic.name;
        node.kind = ConceptKind::topic;
        node.detail = topic.description;
        return node;
    }

    ConceptNode refNode(const ConceptLinkedPassage &linked, const QString &parentId) const
    {
        ConceptNode node;
        // The parent's id is part of the id because one link can hang under several topics: link 7
        // under topics a and b gives "r:7@t:a" and "r:7@t:b", while refId stays 7 in both.
        node.id = QStringLiteral("r:") + linked.link.id + QLatin1Char('@') + parentId;
        node.refId = linked.link.id;
        node.label = formatReferenceShort(linked.passage);
        node.sublabel = referenceTypeLabel(linked.link.type);
        node.kind = ConceptKind::ref;
        node.passageId = linked.passage.id;
        return node;
    }

    // A note goes under the first parent that reaches it; two notes of one passage alike in
    // title and content are one node.
    void addNote(const StudyNote &note, const ConceptNode &parent)
    {
        const QString key = note.passageId + QLatin1Char('|') + note.title + QLatin1Char('|') + note.content;
        if (m_noteKeys.contains(key)) {
            return;
        }
        m_noteKeys.insert(key);
        ConceptNode node;
        node.id = QStringLiteral("n:") + note.id + QLatin1Char('@') + parent.id;
        node.refId = note.id;
        node.label = note.title.isEmpty() ? QStringLiteral("Note") : note.title;
        node.sublabel = QStringLiteral("Note");
        node.kind = ConceptKind::note;
        node.passageId = note.passageId;
        add(parent, std::move(node));
    }

    // Empties the builder, so it has to be the last call on it.
    ConceptGraph take() { return std::move(m_graph); }

private:
    ConceptGraph m_graph;
    QSet<QString> m_noteKeys;
};

// An absent id and an empty one give the same key part.
QString conceptOptionalKey(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

ConceptGraph buildConceptGraph(const BibleStudyStore &store, const QString &passageId)
{
    const std::optional<BiblePassage> passage = store.getPassageById(passageId);
    ConceptNode root;
    root.id = QStringLiteral("p:") + passageId;
    root.refId = passageId;
    root.label = passage ? formatReferenceShort(*passage) : passageId;
    root.kind = ConceptKind::passage;
    ConceptGraphBuilder builder(root);

    const QList<Topic> topics = store.getTopicsForPassage(passageId);
    QSet<QString> topicIds;
    for (const Topic &topic : topics) {
        topicIds.insert(topic.id);
    }

    std::vector<ConceptLinkedPassage> linked;
    QSet<QString> linkKeys;
    for (const ReferenceLink &link : store.getReferencesForPassage(passageId)) {
        const QString otherId = referenceOtherPassageId(passageId, link);
        std::optional<BiblePassage> other = store.getPassageById(otherId);
        if (!other) {
            continue;
        }
        // Links to the same passage merge only when their type and both verse note ids agree too.
        // Two that differ just in their note text become one node, the first in store order; two
        // of different types stay separate.
        const QString key = otherId + QLatin1Char('|') + referenceTypeName(link.type) + QLatin1Char('|')
            + conceptOptionalKey(link.fromVerseNoteId) + QLatin1Char('|') + conceptOptionalKey(link.toVerseNoteId);
        if (linkKeys.contains(key)) {
            continue;
        }
        linkKeys.insert(key);
        // The topics are fetched once here, and both passes below use this copy.
        linked.push_back(ConceptLinkedPassage{link, std::move(*other), store.getTopicsForPassage(otherId)});
    }

    // A linked passage is repeated under every topic it shares: with topics a and b in common it
    // gets two reference nodes.
    for (const Topic &topic : topics) {
        const ConceptNode topicNode = builder.add(root, builder.topicNode(topic, QStringLiteral("t:") + topic.id));
        for (const ConceptLinkedPassage &entry : linked) {
            if (!entry.carries(topic.id)) {
                continue;
            }
            const ConceptNode refNode = builder.add(topicNode, builder.refNode(entry, topicNode.id));
            const QList<StudyNote> notes = store.getNotesForPassage(entry.passage.id);
            // Only the linked passage's first note is offered. When the passage appears again
            // under a later topic, addNote finds the key already placed, so that second reference
            // node gets no note.
            if (!notes.isEmpty()) {
                builder.addNote(notes.constFirst(), refNode);
            }
        }
    }

    // Takes the links the first pass left out, including those whose passage has no topics at all,
    // so every kept link ends up on the map.
    for (const ConceptLinkedPassage &entry : linked) {
        const bool shares = std::any_of(entry.topics.cbegin(), entry.topics.cend(), [&](const Topic &t) { return topicIds.contains(t.id); });
        if (shares) {
            continue;
        }
        const ConceptNode refNode = builder.add(root, builder.refNode(entry, root.id));
        // Five topics give two nodes, one gives one and none gives none. The reference's id is
        // appended because the same topic may hang under several references, as in "t:5@r:7@p:1"
        // and "t:5@r:8@p:1".
        for (qsizetype i = 0; i < std::min<qsizetype>(2, entry.topics.size()); ++i) {
            const Topic &topic = entry.topics.at(i);
            builder.add(refNode, builder.topicNode(topic, QStringLiteral("t:") + topic.id + QLatin1Char('@') + refNode.id));
        }
    }

    // Here every note of the passage is offered, not just the first.
    for (const StudyNote &note : store.getNotesForPassage(passageId)) {
        builder.addNote(note, root);
    }
    return builder.take();
}

QString conceptWhy(const ConceptNode &parent, const ConceptNode &child)
{
    // Tested before the parent's kind, so it covers notes under the passage and under a reference
    // alike.
    if (child.kind == ConceptKind::note) {
        return QStringLiteral("Your note on ") + parent.label;
    }
    if (parent.kind == ConceptKind::passage && child.kind == ConceptKind::topic) {
        return QStringLiteral("You tagged ") + parent.label + QStringLiteral(" with ") + child.label;
    }
    if (parent.kind == ConceptKind::passage && child.kind == ConceptKind::ref) {
        return QStringLiteral("You linked ") + child.label + QStringLiteral(" to this study");
    }
    if (parent.kind == ConceptKind::topic && child.kind == ConceptKind::ref) {
        return child.label + QStringLiteral(" is also tagged ") + parent.label;
    }
    if (parent.kind == ConceptKind::ref && child.kind == ConceptKind::topic) {
        return parent.label + QStringLiteral(" is tagged ") + child.label;
    }
    return QString();
}

// Passage 1 labelled "John 3:16" with the single topic 5, "Grace", reads "p:1=John
// 3:16|∅;t:5=Grace|∅;p:1>t:5".
QString shapeOf(const ConceptGraph &graph)
{
    // A character no label holds stands for an absent sublabel, so "none" and "" differ.
    static const QString kAbsent = QStringLiteral("\u2205");
    QStringList entries;
    entries.reserve(graph.nodes.size() + graph.edges.size());
    for (const ConceptNode &node : graph.nodes) {
        entries.append(node.id + QLatin1Char('=') + node.label + QLatin1Char('|') + node.sublabel.value_or(kAbsent));
    }
    for (const ConceptEdge &edge : graph.edges) {
        entries.append(edge.from.id + QLatin1Char('>') + edge.to.id);
    }
    return entries.join(QLatin1Char(';'));
}

std::optional<ConceptNode> topicAbove(const ConceptGraph &graph, const ConceptNode &node)
{
    for (const ConceptEdge &edge : graph.edges) {
        // A node has one incoming edge, so the first match decides. The search goes one step up
        // only: a note below a reference gives nullopt even if that reference hangs under a topic,
        // and the root matches no edge.
        if (edge.to.id == node.id) {
            if (edge.from.kind == ConceptKind::topic) {
                return edge.from;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}
