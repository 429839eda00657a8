/*
 * Converts a note's verses and their record to and from JSON, with each verse going through
 * `VerseRef`'s own conversion. A verse that cannot be read therefore fails the whole appearance.
 */
#include "models/verse_note_appearance.h"

using namespace JsonRead;

VerseRef VerseRef::fromJson(const Json &json)
{
    requireObject(json, "verse");
    return VerseRef{requiredString(json, "bookId"), int(requiredInt(json, "chapter")), int(requiredInt(json, "verse"))};
}

Json VerseRef::toJson() const
{
    return Json{{"bookId", ss(bookId)}, {"chapter", chapter}, {"verse", verse}};
}

size_t qHash(const VerseRef &ref, size_t seed)
{
    // Hashes the same three fields that equality compares, since `QHash` needs equal keys to have
    // equal hashes.
    return qHashMulti(seed, ref.bookId, ref.chapter, ref.verse);
}

VerseNoteAppearance VerseNoteAppearance::fromJson(const Json &json)
{
    requireObject(json, "verse note appearance");
    VerseNoteAppearance appearance;
    appearance.id = requiredString(json, "id");
    appearance.noteId = requiredString(json, "noteId");
    // Verses keep their stored order and duplicates; an empty list gives an appearance without
    // verses.
    for (const Json &verse : requiredList(json, "verses")) {
        appearance.verses.append(VerseRef::fromJson(verse));
    }
    appearance.createdAt = requiredInt(json, "createdAt");
    return appearance;
}

Json VerseNoteAppearance::toJson() const
{
    Json list = Json::array();
    for (const VerseRef &verse : verses) {
        list.push_back(verse.toJson());
    }
    return Json{{"id", ss(id)}, {"noteId", ss(noteId)}, {"verses", list}, {"createdAt", createdAt}};
}
