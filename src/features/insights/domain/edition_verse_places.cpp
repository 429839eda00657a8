/*
 * Finds where another edition carries an English verse by looking up the book and then a key made
 * from chapter and verse. Verses without an entry keep their own numbers, so the maps need to list
 * only the exceptions.
 */
#include "features/insights/domain/edition_verse_places.h"

std::pair<int, int> hebrewEditionPlace(const OtVersification &map, const QString &bookId, int chapter, int verse)
{
    const auto book = map.books().constFind(bookId);
    if (book != map.books().constEnd()) {
        const auto place = book->constFind(versificationKey(chapter, verse));
        if (place != book->constEnd()) {
            return *place;
        }
    }
    return {chapter, verse};
}

SeptuagintPlace septuagintPlace(const LxxVersification &map, const QString &bookId, int chapter, int verse)
{
    const QString key = versificationKey(chapter, verse);
    if (map.unreliable().value(bookId).contains(key)) {
        return {SeptuagintPlace::Status::unreliable, {}};
    }
    const auto book = map.books().constFind(bookId);
    if (book != map.books().constEnd()) {
        const auto place = book->constFind(key);
        if (place != book->constEnd()) {
            // An entry without a value means the Greek lacks the verse, while a missing entry
            // means its numbers are unchanged; the two must stay distinct.
            if (!*place) {
                return {SeptuagintPlace::Status::absent, {}};
            }
            return {SeptuagintPlace::Status::at, **place};
        }
    }
    return {SeptuagintPlace::Status::at, {bookId, chapter, verse}};
}
