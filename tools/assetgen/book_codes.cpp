/*
 * Builds two static book lists and looks books up in them by OSIS name, USFM code or id. The canon
 * list joins the project's book table to the OSIS names by position, and the full list copies it
 * and appends the deuterocanonical books. Each list is built on first use and not changed
 * afterwards, so the pointers the lookups return stay valid while the program runs.
 */
#include "book_codes.h"

#include "constants/bible_books.h"
#include "constants/usfm_codes.h"

#include <QHash>

namespace {

// OSIS names of SWORD modules, in the order of the canon table.
const char *const kCanonOsis[] = {
    "Gen",
    "Exod",
    "Lev",
    "Num",
    "Deut",
    "Josh",
    "Judg",
    "Ruth",
    "1Sam",
    "2Sam",
    "1Kgs",
    "2Kgs",
    "1Chr",
    "2Chr",
    "Ezra",
    "Neh",
    "Esth",
    "Job",
    "Ps",
    "Prov",
    "Eccl",
    "Song",
    "Isa",
    "Jer",
    "Lam",
    "Ezek",
    "Dan",
    "Hos",
    "Joel",
    "Amos",
    "Obad",
    "Jonah",
    "Mic",
    "Nah",
    "Hab",
    "Zeph",
    "Hag",
    "Zech",
    "Mal",
    "Matt",
    "Mark",
    "Luke",
    "John",
    "Acts",
    "Rom",
    "1Cor",
    "2Cor",
    "Gal",
    "Eph",
    "Phil",
    "Col",
    "1Thess",
    "2Thess",
    "1Tim",
    "2Tim",
    "Titus",
    "Phlm",
    "Heb",
    "Jas",
    "1Pet",
    "2Pet",
    "1John",
    "2John",
    "3John",
    "Jude",
    "Rev",
};

// The initialisers of kDeuterocanonical are positional and all fields are strings, so a swapped
// pair of fields would still compile.
struct Extra
{
    const char *id;
    const char *name;
    const char *abbreviation;
    const char *osis;
    const char *usfm;
};

// The deuterocanonical books under the ids the word-study book-code table gives them.
const Extra kDeuterocanonical[] = {
    {"tobit", "Tobit", "Tob", "Tob", "TOB"},
    {"judith", "Judith", "Jdt", "Jdt", "JDT"},
    {"wisdom", "Wisdom", "Wis", "Wis", "WIS"},
    {"sirach", "Sirach", "Sir", "Sir", "SIR"},
    {"baruch", "Baruch", "Bar", "Bar", "BAR"},
    {"1-maccabees", "1 Maccabees", "1Ma", "1Macc", "1MA"},
    {"2-maccabees", "2 Maccabees", "2Ma", "2Macc", "2MA"},
};

// Row i of the table takes kCanonOsis[i], so that array has to keep the table's order. A book
// without a USFM code keeps an empty one.
QList<SourceBook> buildCanon()
{
    const QList<BibleBookEntry> &table = bibleBookTable();
    static_assert(sizeof(kCanonOsis) / sizeof(kCanonOsis[0]) == 66);
    QList<SourceBook> books;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const BibleBookEntry &entry = table[i];
        SourceBook book;
        book.id = entry.id;
        book.name = entry.englishName;
        book.abbreviation = entry.abbreviation;
        book.testament = entry.testament;
        book.order = entry.order;
        book.osis = QString::fromLatin1(kCanonOsis[i]);
        book.usfm = usfmCodeForBookId(entry.id).value_or(QString());
        books.append(book);
    }
    return books;
}

// Starts from a copy of the canon list, so canonBooks() itself is not extended.
QList<SourceBook> buildAll()
{
    QList<SourceBook> books = BookCodes::canonBooks();
    int order = int(books.size());
    for (const Extra &extra : kDeuterocanonical) {
        SourceBook book;
        book.id = QString::fromLatin1(extra.id);
        book.name = QString::fromLatin1(extra.name);
        book.abbreviation = QString::fromLatin1(extra.abbreviation);
        book.testament = QStringLiteral("OT");
        // Raised before use: after 66 canon books Tobit gets 67 and 2 Maccabees, the seventh
        // extra, 73.
        book.order = ++order;
        book.osis = QString::fromLatin1(extra.osis);
        book.usfm = QString::fromLatin1(extra.usfm);
        book.deuterocanonical = true;
        books.append(book);
    }
    return books;
}

// Linear scan in list order: the first book whose key equals the value exactly, case included,
// wins, and nullptr means no match. The key is a callable, so one loop serves the three lookups.
template<typename Key>
const SourceBook *find(Key key, const QString &value)
{
    for (const SourceBook &book : BookCodes::allBooks()) {
        if (key(book) == value) {
            return &book;
        }
    }
    return nullptr;
}

} // namespace

namespace BookCodes {

const QList<SourceBook> &canonBooks()
{
    static const QList<SourceBook> books = buildCanon();
    return books;
}

// Building this list calls canonBooks(), so the canon list is ready first whichever of the two is
// asked for.
const QList<SourceBook> &allBooks()
{
    static const QList<SourceBook> books = buildAll();
    return books;
}

const SourceBook *byOsis(const QString &osis)
{
    return find([](const SourceBook &b) { return b.osis; }, osis);
}

const SourceBook *byUsfm(const QString &usfm)
{
    return find([](const SourceBook &b) { return b.usfm; }, usfm);
}

const SourceBook *byId(const QString &id)
{
    return find([](const SourceBook &b) { return b.id; }, id);
}

} // namespace BookCodes
