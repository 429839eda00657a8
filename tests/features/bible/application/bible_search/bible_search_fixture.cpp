/*
 * Turns short lists of books and verses into the JSON files of a translation, either stored in a
 * fake asset source or fed straight to the index builder. Both ways go through bookJson, so a test
 * that loads assets and one that builds an index in place see book files of the same shape.
 */
#include "bible_search_fixture.h"

namespace BibleSearchFixture {

QList<Book> canonSample()
{
    return {
        {QStringLiteral("genesis"), QStringLiteral("Genesis"), QStringLiteral("OT"), 50},
        {QStringLiteral("psalms"), QStringLiteral("Psalms"), QStringLiteral("OT"), 150},
        {QStringLiteral("john"), QStringLiteral("John"), QStringLiteral("NT"), 21},
        {QStringLiteral("1-john"), QStringLiteral("1 John"), QStringLiteral("NT"), 5},
        {QStringLiteral("jude"), QStringLiteral("Jude"), QStringLiteral("NT"), 1},
        {QStringLiteral("revelation"), QStringLiteral("Revelation"), QStringLiteral("NT"), 22},
    };
}

Json indexJson(const QString &translationId, const QList<Book> &books)
{
    Json list = Json::array();
    int order = 1;
    for (const Book &book : books) {
        // The order is the position in the given list, not in the whole Bible: in canonSample John
        // gets 3. The abbreviation is the first three characters, so "1 John" becomes "1 J".
        list.push_back(Json{{"id", ss(book.id)}, {"name", ss(book.name)}, {"abbreviation", ss(book.name.left(3))},
            {"testament", ss(book.testament)}, {"order", order++}, {"chapterCount", book.chapterCount}});
    }
    return Json{{"id", ss(translationId)}, {"translation", ss(translationId.toUpper())}, {"books", list}};
}

Json bookJson(const QString &bookId, const QList<Verse> &verses)
{
    Json chapters = Json::array();
    for (const Verse &verse : verses) {
        // A chapter opens whenever the number differs from the last one, so verses must come
        // grouped by chapter: chapters 1, 2, 1 would give three entries, with 1 twice. The empty()
        // test comes first because back() needs an element.
        if (chapters.empty() || chapters.back()["number"] != verse.chapter) {
            chapters.push_back(Json{{"number", verse.chapter}, {"verses", Json::array()}});
        }
        chapters.back()["verses"].push_back(Json{{"number", verse.verse}, {"text", ss(verse.text)}});
    }
    return Json{{"id", ss(bookId)}, {"name", ss(bookId)}, {"translation", "KJV"}, {"chapters", chapters}};
}

void addTranslation(
    FakeAssetSource &assets, const QString &translationId, const QList<Book> &books, const QList<QPair<QString, QList<Verse>>> &bookFiles)
{
    const QString root = QStringLiteral("assets/bible/translations/%1/").arg(translationId);
    assets.add(root + QStringLiteral("index.json"), toJsonBytes(indexJson(translationId, books)));
    for (const auto &[bookId, verses] : bookFiles) {
        assets.add(root + QStringLiteral("books/%1.json").arg(bookId), toJsonBytes(bookJson(bookId, verses)));
    }
}

BibleSearchIndex buildIndex(const QList<QPair<BibleSearchBook, QList<Verse>>> &books, const QString &translationId)
{
    BibleSearchIndexInput input;
    input.translationId = translationId;
    for (const auto &[book, verses] : books) {
        input.books.append(book);
        if (verses.isEmpty()) {
            // An empty entry still has to be added, because books and rawBooks are matched by
            // position and a gap would pair later books with the wrong file.
            input.rawBooks.append(BibleSearchRawBook());
        } else {
            input.rawBooks.append(BibleSearchRawBook(std::in_place_type<QByteArray>, toJsonBytes(bookJson(book.id, verses))));
        }
    }
    return buildBibleSearchIndex(input);
}

} // namespace BibleSearchFixture
