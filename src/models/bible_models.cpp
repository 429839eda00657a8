/*
 * Decodes Scripture records from JSON, writes references, verses and passages back, and builds the
 * fallback book list. Each fromJson first checks that it has an object, then fills a local record
 * and returns it only when every field has been read. Containers decode their children through the
 * child's own fromJson (book to chapter to verse, index to book entry, passage to verse to
 * reference). Nothing here catches, so an exception from the deepest child leaves the outermost
 * call too and no half-filled record gets out.
 */
#include "models/bible_models.h"

#include "constants/bible_books.h"

#include <QStringList>

using namespace JsonRead;

namespace {

// "1-samuel" → "1 Samuel", "song-of-solomon" → "Song Of Solomon".
QString nameFromId(const QString &id)
{
    // Splitting keeps empty parts, so a doubled hyphen gives a doubled space; the check below
    // keeps part[0] off an empty string. A leading digit has no upper case and stays as it is.
    QStringList parts = id.split(QLatin1Char('-'));
    for (QString &part : parts) {
        if (!part.isEmpty()) {
            part[0] = part[0].toUpper();
        }
    }
    return parts.join(QLatin1Char(' '));
}

// The explicit null keeps the key in the written object, and optionalInt reads it back as no
// value.
Json optionalToJson(const std::optional<int> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

BibleReference BibleReference::fromJson(const Json &json)
{
    requireObject(json, "reference");
    BibleReference reference;
    reference.book = requiredString(json, "book");
    reference.chapter = int(requiredInt(json, "chapter"));
    reference.verseStart = int(requiredInt(json, "verseStart"));
    if (const auto end = optionalInt(json, "verseEnd")) {
        reference.verseEnd = int(*end);
    }
    return reference;
}

Json BibleReference::toJson() const
{
    Json json = Json::object();
    // The keys must stay the same as those fromJson reads, or stored references stop decoding.
    json["book"] = ss(book);
    json["chapter"] = chapter;
    json["verseStart"] = verseStart;
    json["verseEnd"] = optionalToJson(verseEnd);
    return json;
}

BibleVerse BibleVerse::fromJson(const Json &json)
{
    requireObject(json, "verse");
    BibleVerse verse;
    verse.id = requiredString(json, "id");
    verse.reference = BibleReference::fromJson(requiredObject(json, "reference"));
    verse.text = requiredString(json, "text");
    return verse;
}

Json BibleVerse::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["reference"] = reference.toJson();
    json["text"] = ss(text);
    return json;
}

BiblePassage BiblePassage::fromJson(const Json &json)
{
    requireObject(json, "passage");
    BiblePassage passage;
    passage.id = requiredString(json, "id");
    // The passage and each of its verses carry a full reference of their own; neither is worked
    // out from the other.
    passage.reference = BibleReference::fromJson(requiredObject(json, "reference"));
    passage.text = requiredString(json, "text");
    const Json &verses = requiredList(json, "verses");
    passage.verses.reserve(qsizetype(verses.size()));
    for (const Json &verse : verses) {
        passage.verses.append(BibleVerse::fromJson(verse));
    }
    // Since toJson writes the field every time, a passage stored without it carries the default
    // explicitly once it is saved again.
    passage.translationId = stringOr(json, "translationId", QStringLiteral("kjv"));
    return passage;
}

Json BiblePassage::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["reference"] = reference.toJson();
    json["text"] = ss(text);
    Json list = Json::array();
    for (const BibleVerse &verse : verses) {
        list.push_back(verse.toJson());
    }
    json["verses"] = std::move(list);
    json["translationId"] = ss(translationId);
    return json;
}

BibleBookMeta BibleBookMeta::fromJson(const Json &json)
{
    requireObject(json, "books");
    BibleBookMeta book;
    book.id = requiredString(json, "id");
    book.name = requiredString(json, "name");
    // From here on the keys are optional: an entry with only an id and a name still decodes, with
    // testament "OT" and both numbers 0.
    book.abbreviation = stringOr(json, "abbreviation", QString());
    book.testament = stringOr(json, "testament", QStringLiteral("OT"));
    book.order = int(intOr(json, "order", 0));
    book.chapterCount = int(intOr(json, "chapterCount", 0));
    return book;
}

BibleIndex BibleIndex::fromJson(const Json &json)
{
    requireObject(json, "index");
    BibleIndex index;
    index.id = requiredString(json, "id");
    // The value is dropped; the call stands for the exception it throws when the key is missing.
    requiredString(json, "translation");
    const Json &books = requiredList(json, "books");
    index.books.reserve(qsizetype(books.size()));
    for (const Json &book : books) {
        index.books.append(BibleBookMeta::fromJson(book));
    }
    return index;
}

// newId only names the result; the filter is fixed to "NT" and does not depend on it. The match is
// exact, so an entry that took the default "OT" is left out. Books keep their sequence and their
// `order` values, which are not renumbered from the start of the shorter list.
BibleIndex BibleIndex::forTestament(const QString &newId) const
{
    BibleIndex index;
    index.id = newId;
    for (const BibleBookMeta &book : books) {
        if (book.testament == QLatin1String("NT")) {
            index.books.append(book);
        }
    }
    return index;
}

BibleVerseData BibleVerseData::fromJson(const Json &json)
{
    requireObject(json, "verses");
    BibleVerseData verse;
    verse.number = int(requiredInt(json, "number"));
    verse.text = requiredString(json, "text");
    verse.note = optionalString(json, "note");
    return verse;
}

// Verses stay in file order and `number` comes from the JSON, not from the position, so look a
// verse up by its number and not by its index.
BibleChapterData BibleChapterData::fromJson(const Json &json)
{
    requireObject(json, "chapters");
    BibleChapterData chapter;
    chapter.number = int(requiredInt(json, "number"));
    const Json &verses = requiredList(json, "verses");
    chapter.verses.reserve(qsizetype(verses.size()));
    for (const Json &verse : verses) {
        chapter.verses.append(BibleVerseData::fromJson(verse));
    }
    return chapter;
}

BibleBookData BibleBookData::fromJson(const Json &json)
{
    requireObject(json, "book");
    BibleBookData book;
    book.id = requiredString(json, "id");
    // Both calls only check that the key is there; their results are not kept.
    requiredString(json, "name");
    requiredString(json, "translation");
    const Json &chapters = requiredList(json, "chapters");
    book.chapters.reserve(qsizetype(chapters.size()));
    for (const Json &chapter : chapters) {
        book.chapters.append(BibleChapterData::fromJson(chapter));
    }
    return book;
}

const QList<BibleBookMeta> &kCanonicalBooks()
{
    // Built once, on the first call, and shared from then on, so the returned reference stays
    // valid while the program runs. The sequence is that of bibleBookTable().
    static const QList<BibleBookMeta> books = [] {
        QList<BibleBookMeta> list;
        for (const BibleBookEntry &entry : bibleBookTable()) {
            BibleBookMeta meta;
            meta.id = entry.id;
            meta.name = nameFromId(entry.id);
            meta.abbreviation = entry.abbreviation;
            meta.testament = entry.testament;
            meta.order = entry.order;
            meta.chapterCount = 0;
            list.append(meta);
        }
        return list;
    }();
    return books;
}
