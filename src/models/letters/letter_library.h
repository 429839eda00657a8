#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_scripture_ref.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The letters one load produced, in the order their documents and letters were read,
// with the passages they cite, their topics and their collections' portraits.
struct LetterLibrary
{
    QList<Letter> letters;
    QList<LetterScriptureRef> scriptureRefs;
    // Letter id → its topic ids, never an empty list.
    QHash<QString, QStringList> topicsByLetter;
    // Letter id → its collection's portrait: a local file path or a URL.
    QHash<QString, QString> portraitsByLetter;

    bool isEmpty() const { return letters.isEmpty(); }
    std::optional<QString> portraitPathForLetter(const QString &letterId) const;

    bool operator==(const LetterLibrary &) const = default;
};

// Reads a collection document ({"letters": [...], "meta": {...}}) into `library`: each
// letter object with an id, its references, its non-empty topic ids and, when `portrait`
// is a non-empty text, that portrait. `bodies` and `rawCache`, when given, receive each
// letter's body and its whole object by letter id. A "letters" that is no list reads
// nothing; elements that are no object or have no id are skipped. A letter that
// Letter::fromDocumentJson rejects (a non-text id included) throws, and what was read
// before it stays in `library`.
void parseLetterPayloadInto(const Json &document, LetterLibrary &library, const std::optional<QString> &portrait,
    QHash<QString, LetterBody> *bodies = nullptr, QHash<QString, Json> *rawCache = nullptr);

// The texts of a letter object's "topics" list that are not empty, in order; others
// (numbers, "") are dropped.
QStringList letterTopicIdsOf(const Json &letter);
