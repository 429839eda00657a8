/*
 * Decodes a study pack, checking its format first so that another format is refused before any
 * record is read. Records go through the fromJson of their own type, and an exception from one of
 * them discards the whole pack rather than leaving part of it.
 */
#include "models/study_pack.h"

#include "utils/errors.h"

namespace {

// T needs a static fromJson that takes a Json object. The order of the list is kept.
template<typename T>
QList<T> studyPackList(const Json &json, std::string_view key)
{
    QList<T> records;
    const Json *list = JsonRead::optionalList(json, key);
    if (!list) {
        return records;
    }
    records.reserve(qsizetype(list->size()));
    for (const Json &element : *list) {
        records.append(T::fromJson(JsonRead::requireObject(element, key)));
    }
    return records;
}

} // namespace

bool StudyPack::isEmpty() const
{
    return passages.isEmpty() && references.isEmpty() && notes.isEmpty() && markups.isEmpty() && passageTopics.isEmpty();
}

StudyPack StudyPack::fromJson(const Json &json)
{
    const std::optional<QString> format = JsonRead::optionalString(JsonRead::requireObject(json, "study pack"), "format");
    // An absent format is an empty optional, which is unequal to any text, so it fails here too.
    if (format != QStringLiteral("study-pack-v1")) {
        throw FormatError(QStringLiteral("Unsupported study pack format: ") + format.value_or(QStringLiteral("(missing)")));
    }
    StudyPack pack;
    pack.passages = studyPackList<BiblePassage>(json, "passages");
    pack.references = studyPackList<ReferenceLink>(json, "references");
    pack.notes = studyPackList<StudyNote>(json, "notes");
    pack.markups = studyPackList<Markup>(json, "markups");
    if (const Json *topics = JsonRead::optionalObject(json, "passageTopics")) {
        for (auto it = topics->begin(); it != topics->end(); ++it) {
            if (!it->is_array()) {
                continue;
            }
            QStringList ids;
            for (const Json &id : *it) {
                if (id.is_string()) {
                    ids.append(qs(id.get<std::string>()));
                }
            }
            // Stored even when ids is empty, so such a passage still makes isEmpty() false.
            pack.passageTopics.insert(qs(it.key()), std::move(ids));
        }
    }
    return pack;
}
