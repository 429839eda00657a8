#pragma once

#include "features/study/domain/concept_graph.h"

#include <QList>
#include <QString>

#include <optional>

class BibleStudyStore;

// What the card and the sheet of a concept-map node say, apart from the views that show it.

struct ConceptBodyPiece
{
    enum class Kind {
        // A passage's full reference (`title`) over its trimmed text (`text`).
        passage,
        // Secondary text.
        text,
        // The link type's pill (`text`).
        chip,
    };

    Kind kind = Kind::text;
    QString title;
    QString text;

    bool operator==(const ConceptBodyPiece &) const = default;
};

struct ConceptDetails
{
    QString title;
    QList<ConceptBodyPiece> body;
    std::optional<QString> linkLabel;
    // Pushed above the workspace by the card's or the sheet's open link.
    std::optional<QString> route;
};

// By the node's kind: the passage with its text and no link; a topic with its description
// (or "A topic connected to this passage.") and "/topics/<id>"; a reference titled by the
// topic it hangs under ("Under topic: Grace", else "Connection") with its type, the link's
// note and both passages, opening the linked passage's concept map; a note with its plain
// text (or "Note" when the note is gone), opening its passage's concept map. A passage the
// store lacks shows nothing in its place.
ConceptDetails conceptNodeDetails(
    const BibleStudyStore &store, const ConceptNode &node, const QString &passageId, const std::optional<ConceptNode> &topicAbove);

// "/diagram/<id>?mode=concept".
QString conceptMapRoute(const QString &passageId);
