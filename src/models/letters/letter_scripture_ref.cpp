/*
 * Decodes the passages a letter cites and tests whether one covers a verse. Both fromJson
 * overloads go through readScriptureRef and differ only in where the letter id comes from.
 * Decoding throws at the first bad field, so no half-filled reference is returned.
 */
#include "models/letters/letter_scripture_ref.h"

#include "models/scripture_range.h"

namespace {

std::optional<int> optionalScriptureInt(const Json &json, std::string_view key)
{
    const std::optional<qint64> value = JsonRead::optionalInt(json, key);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

LetterScriptureRef readScriptureRef(const Json &json, const std::optional<QString> &letterId)
{
    using namespace JsonRead;
    requireObject(json, "letter scripture reference");
    LetterScriptureRef ref;
    // With an id given, "letter_id" is not read at all, so it may be missing or of a wrong type
    // without a throw.
    ref.letterId = letterId ? *letterId : requiredString(json, "letter_id");
    ref.sectionId = optionalString(json, "section_id");
    // Index 0 is kept as a real paragraph, while -1 leaves the field unset.
    if (const std::optional<int> paragraph = optionalScriptureInt(json, "paragraph"); paragraph && *paragraph >= 0) {
        ref.paragraph = paragraph;
    }
    ref.bookId = requiredString(json, "book_id");
    ref.chapterStart = int(requiredInt(json, "chapter_start"));
    ref.verseStart = optionalScriptureInt(json, "verse_start");
    ref.chapterEnd = optionalScriptureInt(json, "chapter_end");
    ref.verseEnd = optionalScriptureInt(json, "verse_end");
    // Called only for the throw on a value that is not text; the results are dropped.
    optionalString(json, "ref_type");
    optionalString(json, "source");
    return ref;
}

} // namespace

LetterScriptureRef LetterScriptureRef::fromJson(const Json &json)
{
    return readScriptureRef(json, std::nullopt);
}

LetterScriptureRef LetterScriptureRef::fromJson(const Json &json, const QString &letterId)
{
    return readScriptureRef(json, letterId);
}

bool LetterScriptureRef::covers(const QString &otherBookId, int chapter, int verse) const
{
    return scriptureRangeCovers(bookId, chapterStart, verseStart, chapterEnd, verseEnd, otherBookId, chapter, verse);
}
