#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

// A connection of two passages that the assistant proposes at the end of a reply: link
// them, optionally write a note on the first and tag topics on it. Every text is trimmed.
//
// Stand-in: the value and its reading of the reply block's object; the extraction from
// the reply (markers, canonical references, verse spans) comes with the assistant.
struct AiChatProposal
{
    QString from; // the first passage's reference text
    QString to; // the second passage's
    QString referenceType = QStringLiteral("related"); // the link's kind as the server names it
    QString reason;
    QString noteTitle;
    QString noteContent;
    QStringList topics; // at most 4 names, none empty

    static constexpr int kMaxTopics = 4;

    // "from", "to", "reference_type", "reason", "note_title", "note_content" and
    // "topics": absent or non-text fields take their defaults; topics are the list's
    // elements in their text form, trimmed, empty ones dropped, the first 4 kept.
    static AiChatProposal fromJson(const Json &json);

    bool operator==(const AiChatProposal &) const = default;
};
