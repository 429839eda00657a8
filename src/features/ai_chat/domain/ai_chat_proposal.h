#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// A connection of two passages that the assistant proposes with a reply: link them,
// optionally write a note on the first and tag topics on it. Every text is trimmed.
struct AiChatProposal
{
    QString from; // the first passage's reference, in canonical form
    QString to; // the second passage's
    QString referenceType = QStringLiteral("related"); // the link's kind as the server names it
    QString reason;
    QString noteTitle;
    QString noteContent;
    QStringList topics; // at most 4 names, none empty

    static constexpr int kMaxTopics = 4;
    // A proposal over more verses than this on either side is not offered.
    static constexpr int kMaxVerses = 6;
    // The span of a reference too wide or unreadable to count.
    static constexpr int kUncountedSpan = 999;

    // "from", "to", "reference_type", "reason", "note_title", "note_content" and
    // "topics": absent texts take their defaults, "from" and "to" are put in canonical
    // form; topics are the list's elements in their text form, trimmed, empty ones
    // dropped, the first 4 kept (none unless a list). A text member of another type
    // throws JsonDecodeError.
    static AiChatProposal fromJson(const Json &json);
    // All seven keys, always.
    Json toJson() const;

    // The reply without its first proposal block (which the feature proposal's extraction
    // has not taken), trimmed, and the proposal it holds: none unless the block decodes to
    // an object whose "from" and "to" are set and cover at most 6 verses each. Defined with
    // the block grammar (features/ai_chat/application/assistant_directives.cpp).
    static std::pair<QString, std::optional<AiChatProposal>> extract(const QString &reply);

    // "Jude 3" → "Jude 1:3" for the one-chapter books (Obadiah, Philemon, 2 John, 3 John,
    // Jude) written with a verse or range but no chapter; any other text stays as trimmed.
    static QString canonicalRef(const QString &reference);
    // How many verses a reference covers; 999 for a range across chapters, a whole
    // chapter or text that does not read as a reference.
    static int verseSpan(const QString &reference);

    bool operator==(const AiChatProposal &) const = default;
};
