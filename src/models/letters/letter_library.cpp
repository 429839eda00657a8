/*
 * Reads the letters of a collection document into a LetterLibrary and looks up portraits in it by
 * letter id. parseLetterPayloadInto adds to the library it is given, so several documents can be
 * read one after another into the same one. The lists grow in reading order, while the hashes are
 * keyed by letter id.
 */
#include "models/letters/letter_library.h"

std::optional<QString> LetterLibrary::portraitPathForLetter(const QString &letterId) const
{
    const auto found = portraitsByLetter.constFind(letterId);
    if (found == portraitsByLetter.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QStringList letterTopicIdsOf(const Json &letter)
{
    QStringList ids;
    const Json &topics = JsonRead::memberOrNull(letter, "topics");
    if (!topics.is_array()) {
        return ids;
    }
    for (const Json &topic : topics) {
        if (topic.is_string() && !topic.get_ref<const std::string &>().empty()) {
            ids.append(qs(topic.get_ref<const std::string &>()));
        }
    }
    return ids;
}

void parseLetterPayloadInto(const Json &document, LetterLibrary &library, const std::optional<QString> &portrait,
    QHash<QString, LetterBody> *bodies, QHash<QString, Json> *rawCache)
{
    const Json &letters = JsonRead::memberOrNull(document, "letters");
    if (!letters.is_array()) {
        return;
    }
    const bool withPortrait = portrait && !portrait->isEmpty();
    for (const Json &element : letters) {
        // A null id counts as missing and skips the element, but a number gets past this test and
        // makes requiredString throw.
        if (!element.is_object() || JsonRead::isNullOrMissing(element, "id")) {
            continue;
        }
        const QString id = JsonRead::requiredString(element, "id");
        // Cache and portrait are filled before the letter is decoded, so a letter that throws
        // below may already have entries here.
        if (rawCache) {
            rawCache->insert(id, element);
        }
        if (withPortrait) {
            library.portraitsByLetter.insert(id, *portrait);
        }
        // A repeated id adds a second letter to the list, while an insert into a hash replaces the
        // earlier value.
        library.letters.append(Letter::fromDocumentJson(element));
        const Json &refs = JsonRead::memberOrNull(element, "scripture_refs");
        if (refs.is_array()) {
            for (const Json &ref : refs) {
                if (ref.is_object()) {
                    library.scriptureRefs.append(LetterScriptureRef::fromJson(ref, id));
                }
            }
        }
        QStringList topics = letterTopicIdsOf(element);
        if (!topics.isEmpty()) {
            library.topicsByLetter.insert(id, std::move(topics));
        }
        if (bodies) {
            if (const Json &body = JsonRead::memberOrNull(element, "body"); body.is_object()) {
                bodies->insert(id, LetterBody::fromJson(body));
            }
        }
    }
}
