/*
 * Composes the title, body and link shown for one concept-map node. conceptNodeDetails branches on
 * the node's kind, takes the label, sublabel and description from the node itself, and looks up
 * passages, link notes and note texts in the store at the time of the call. The body is appended
 * in reading order, and missing items are passed over or replaced by a fixed text.
 */
#include "features/study/domain/concept_node_details.h"

#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "shared/navigation/route_locations.h"

namespace {

// An absent id and an id the store lacks both leave the body unchanged, so callers pass optional
// ids without checking them.
void conceptAddPassageBlock(QList<ConceptBodyPiece> &body, const BibleStudyStore &store, const std::optional<QString> &passageId)
{
    if (!passageId) {
        return;
    }
    const std::optional<BiblePassage> passage = store.getPassageById(*passageId);
    if (!passage) {
        return;
    }
    body.append(ConceptBodyPiece{ConceptBodyPiece::Kind::passage, formatReference(*passage), passage->text.trimmed()});
}

ConceptBodyPiece conceptText(const QString &text)
{
    return ConceptBodyPiece{ConceptBodyPiece::Kind::text, QString(), text};
}

} // namespace

QString conceptMapRoute(const QString &passageId)
{
    return diagramLocation(passageId, QStringLiteral("concept"));
}

ConceptDetails conceptNodeDetails(
    const BibleStudyStore &store, const ConceptNode &node, const QString &passageId, const std::optional<ConceptNode> &topicAbove)
{
    ConceptDetails details;
    switch (node.kind) {
    case ConceptKind::passage:
        details.title = node.label;
        // buildConceptGraph sets the root's refId to the passage id and leaves its passageId
        // unset, so refId is the one to look up.
        conceptAddPassageBlock(details.body, store, node.refId);
        break;
    case ConceptKind::topic: {
        details.title = node.label;
        // Trimming comes first so that a description of nothing but spaces also gets the fallback
        // sentence.
        const QString description = node.detail.value_or(QString()).trimmed();
        details.body.append(conceptText(description.isEmpty() ? QStringLiteral("A topic connected to this passage.") : description));
        // The route needs refId, not id: a topic below a reference has an id such as "t:5@r:7@p:1"
        // but still opens "/topics/5".
        details.route = QStringLiteral("/topics/") + node.refId;
        details.linkLabel = QStringLiteral("Open topic");
        break;
    }
    case ConceptKind::ref: {
        details.title = topicAbove ? QStringLiteral("Under topic: ") + topicAbove->label : QStringLiteral("Connection");
        if (node.sublabel) {
            details.body.append(ConceptBodyPiece{ConceptBodyPiece::Kind::chip, QString(), *node.sublabel});
        }
        // The node holds only the link's id, so the link is searched for among those of passageId,
        // the passage the map is built around. If it is no longer there, just its note is left
        // out.
        for (const ReferenceLink &link : store.getReferencesForPassage(passageId)) {
            if (link.id == node.refId) {
                const QString note = link.note.value_or(QString()).trimmed();
                if (!note.isEmpty()) {
                    details.body.append(conceptText(note));
                }
                break;
            }
        }
        conceptAddPassageBlock(details.body, store, passageId);
        conceptAddPassageBlock(details.body, store, node.passageId);
        details.route = conceptMapRoute(node.passageId.value_or(QString()));
        details.linkLabel = QStringLiteral("Open ") + node.label + QStringLiteral(" map");
        break;
    }
    case ConceptKind::note: {
        details.title = node.label;
        // Stays in place only when no stored note has the id; a note that is found replaces it
        // even if its plain text is empty.
        QString text = QStringLiteral("Note");
        for (const StudyNote &note : store.getNotesForPassage(node.passageId.value_or(QString()))) {
            if (note.id == node.refId) {
                text = plainTextProjection(note.content);
                break;
            }
        }
        details.body.append(conceptText(text));
        details.route = conceptMapRoute(node.passageId.value_or(QString()));
        details.linkLabel = QStringLiteral("Open passage map");
        break;
    }
    }
    return details;
}
