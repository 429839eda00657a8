#include "book_codes.h"

#include "constants/bible_books.h"

#include <QHash>

namespace {

struct Codes
{
    const char *osis;
    const char *usfm;
};

// In the order of the canon table.
const Codes kCanonCodes[] = {
    {"Gen", "GEN"}, {"Exod", "EXO"}, {"Lev", "LEV"}, {"Num", "NUM"}, {"Deut", "DEU"},
    {"Josh", "JOS"}, {"Judg", "JDG"}, {"Ruth", "RUT"}, {"1Sam", "1SA"}, {"2Sam", "2SA"},
    {"1Kgs", "1KI"}, {"2Kgs", "2KI"}, {"1Chr", "1CH"}, {"2Chr", "2CH"}, {"Ezra", "EZR"},
    {"Neh", "NEH"}, {"Esth", "EST"}, {"Job", "JOB"}, {"Ps", "PSA"}, {"Prov", "PRO"},
    {"Eccl", "ECC"}, {"Song", "SNG"}, {"Isa", "ISA"}, {"Jer", "JER"}, {"Lam", "LAM"},
    {"Ezek", "EZK"}, {"Dan", "DAN"}, {"Hos", "HOS"}, {"Joel", "JOL"}, {"Amos", "AMO"},
    {"Obad", "OBA"}, {"Jonah", "JON"}, {"Mic", "MIC"}, {"Nah", "NAM"}, {"Hab", "HAB"},
    {"Zeph", "ZEP"}, {"Hag", "HAG"}, {"Zech", "ZEC"}, {"Mal", "MAL"},
    {"Matt", "MAT"}, {"Mark", "MRK"}, {"Luke", "LUK"}, {"John", "JHN"}, {"Acts", "ACT"},
    {"Rom", "ROM"}, {"1Cor", "1CO"}, {"2Cor", "2CO"}, {"Gal", "GAL"}, {"Eph", "EPH"},
    {"Phil", "PHP"}, {"Col", "COL"}, {"1Thess", "1TH"}, {"2Thess", "2TH"}, {"1Tim", "1TI"},
    {"2Tim", "2TI"}, {"Titus", "TIT"}, {"Phlm", "PHM"}, {"Heb", "HEB"}, {"Jas", "JAS"},
    {"1Pet", "1PE"}, {"2Pet", "2PE"}, {"1John", "1JN"}, {"2John", "2JN"}, {"3John", "3JN"},
    {"Jude", "JUD"}, {"Rev", "REV"},
};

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

QList<SourceBook> buildCanon()
{
    const QList<BibleBookEntry> &table = bibleBookTable();
    static_assert(sizeof(kCanonCodes) / sizeof(kCanonCodes[0]) == 66);
    QList<SourceBook> books;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const BibleBookEntry &entry = table[i];
        SourceBook book;
        book.id = entry.id;
        book.name = entry.englishName;
        book.abbreviation = entry.abbreviation;
        book.testament = entry.testament;
        book.order = entry.order;
        book.osis = QString::fromLatin1(kCanonCodes[i].osis);
        book.usfm = QString::fromLatin1(kCanonCodes[i].usfm);
        books.append(book);
    }
    return books;
}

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
        book.order = ++order;
        book.osis = QString::fromLatin1(extra.osis);
        book.usfm = QString::fromLatin1(extra.usfm);
        book.deuterocanonical = true;
        books.append(book);
    }
    return books;
}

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
