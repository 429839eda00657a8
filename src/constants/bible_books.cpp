/*
 * Keeps the table of the 66 Bible books and everything derived from it: display names, canon
 * order, testament, division labels, and the Spanish form of book names and citations. The raw
 * rows are turned into a list of QString entries on first use, and a hash from book id to list
 * index is built from that list on its own first use. Lookups go through the hash and return
 * pointers into the list, which never changes afterwards. Unknown ids are tolerated throughout,
 * ending in null, an empty string, the fallback division or the caller's own text.
 */
#include "constants/bible_books.h"

#include <QHash>

namespace {

using D = BibleCanonDivision;

// One book as plain UTF-8 literals, from which bibleBookTable() makes the QString entries. Two
// things are not written here because they follow from a row's place in the array: the book's
// number and its testament. The rows must therefore stay in canon order, with the Old Testament
// first. Note that the Spanish abbreviation comes before the Spanish name, the reverse of the
// English pair; both are strings, so a swap compiles unnoticed.
struct Row
{
    // The lookup key, which must be unique and in lower case: divisionForBookId() lowers its
    // argument before searching, so an id with a capital could not be found that way.
    const char *id;
    const char *englishName;
    const char *abbreviation;
    D division;
    const char *spanishAbbreviation;
    const char *spanishName;
};

// clang-format off
const Row kRows[] = {
    {"genesis", "Genesis", "Gen", D::pentateuch, "Gn", "Génesis"},
    {"exodus", "Exodus", "Exo", D::pentateuch, "Éx", "Éxodo"},
    {"leviticus", "Leviticus", "Lev", D::pentateuch, "Lv", "Levítico"},
    {"numbers", "Numbers", "Num", D::pentateuch, "Nm", "Números"},
    {"deuteronomy", "Deuteronomy", "Deu", D::pentateuch, "Dt", "Deuteronomio"},
    {"joshua", "Joshua", "Jos", D::historical, "Jos", "Josué"},
    {"judges", "Judges", "Judg", D::historical, "Jue", "Jueces"},
    {"ruth", "Ruth", "Rth", D::historical, "Rt", "Rut"},
    {"1-samuel", "1 Samuel", "1Sa", D::historical, "1 S", "1 Samuel"},
    {"2-samuel", "2 Samuel", "2Sa", D::historical, "2 S", "2 Samuel"},
    {"1-kings", "1 Kings", "1Ki", D::historical, "1 R", "1 Reyes"},
    {"2-kings", "2 Kings", "2Ki", D::historical, "2 R", "2 Reyes"},
    {"1-chronicles", "1 Chronicles", "1Ch", D::historical, "1 Cr", "1 Crónicas"},
    {"2-chronicles", "2 Chronicles", "2Ch", D::historical, "2 Cr", "2 Crónicas"},
    {"ezra", "Ezra", "Eza", D::historical, "Esd", "Esdras"},
    {"nehemiah", "Nehemiah", "Neh", D::historical, "Neh", "Nehemías"},
    {"esther", "Esther", "Est", D::historical, "Est", "Ester"},
    {"job", "Job", "Job", D::wisdomPoetry, "Job", "Job"},
    {"psalms", "Psalms", "Psa", D::wisdomPoetry, "Sal", "Salmos"},
    {"proverbs", "Proverbs", "Pro", D::wisdomPoetry, "Pr", "Proverbios"},
    {"ecclesiastes", "Ecclesiastes", "Ecc", D::wisdomPoetry, "Ec", "Eclesiastés"},
    {"song-of-solomon", "Song of Solomon", "SS", D::wisdomPoetry, "Cnt", "Cantares"},
    {"isaiah", "Isaiah", "Isa", D::majorProphets, "Is", "Isaías"},
    {"jeremiah", "Jeremiah", "Jer", D::majorProphets, "Jer", "Jeremías"},
    {"lamentations", "Lamentations", "Lam", D::majorProphets, "Lm", "Lamentaciones"},
    {"ezekiel", "Ezekiel", "Ezk", D::majorProphets, "Ez", "Ezequiel"},
    {"daniel", "Daniel", "Dan", D::majorProphets, "Dn", "Daniel"},
    {"hosea", "Hosea", "Hos", D::minorProphets, "Os", "Oseas"},
    {"joel", "Joel", "Joe", D::minorProphets, "Jl", "Joel"},
    {"amos", "Amos", "Amo", D::minorProphets, "Am", "Amós"},
    {"obadiah", "Obadiah", "Obd", D::minorProphets, "Abd", "Abdías"},
    {"jonah", "Jonah", "Jon", D::minorProphets, "Jon", "Jonás"},
    {"micah", "Micah", "Mic", D::minorProphets, "Mi", "Miqueas"},
    {"nahum", "Nahum", "Nah", D::minorProphets, "Nah", "Nahúm"},
    {"habakkuk", "Habakkuk", "Hab", D::minorProphets, "Hab", "Habacuc"},
    {"zephaniah", "Zephaniah", "Zep", D::minorProphets, "Sof", "Sofonías"},
    {"haggai", "Haggai", "Hag", D::minorProphets, "Hag", "Hageo"},
    {"zechariah", "Zechariah", "Zch", D::minorProphets, "Zac", "Zacarías"},
    {"malachi", "Malachi", "Mal", D::minorProphets, "Mal", "Malaquías"},
    {"matthew", "Matthew", "Mat", D::gospelsAndActs, "Mt", "Mateo"},
    {"mark", "Mark", "Mar", D::gospelsAndActs, "Mr", "Marcos"},
    {"luke", "Luke", "Luk", D::gospelsAndActs, "Lc", "Lucas"},
    {"john", "John", "Jn", D::gospelsAndActs, "Jn", "Juan"},
    {"acts", "Acts", "Act", D::gospelsAndActs, "Hch", "Hechos"},
    {"romans", "Romans", "Rom", D::paulineEpistles, "Ro", "Romanos"},
    {"1-corinthians", "1 Corinthians", "1Co", D::paulineEpistles, "1 Co", "1 Corintios"},
    {"2-corinthians", "2 Corinthians", "2Co", D::paulineEpistles, "2 Co", "2 Corintios"},
    {"galatians", "Galatians", "Gal", D::paulineEpistles, "Gá", "Gálatas"},
    {"ephesians", "Ephesians", "Eph", D::paulineEpistles, "Ef", "Efesios"},
    {"philippians", "Philippians", "Phi", D::paulineEpistles, "Fil", "Filipenses"},
    {"colossians", "Colossians", "Col", D::paulineEpistles, "Col", "Colosenses"},
    {"1-thessalonians", "1 Thessalonians", "1Th", D::paulineEpistles, "1 Ts", "1 Tesalonicenses"},
    {"2-thessalonians", "2 Thessalonians", "2Th", D::paulineEpistles, "2 Ts", "2 Tesalonicenses"},
    {"1-timothy", "1 Timothy", "1Ti", D::paulineEpistles, "1 Ti", "1 Timoteo"},
    {"2-timothy", "2 Timothy", "2Ti", D::paulineEpistles, "2 Ti", "2 Timoteo"},
    {"titus", "Titus", "Tit", D::paulineEpistles, "Tit", "Tito"},
    {"philemon", "Philemon", "Phm", D::paulineEpistles, "Flm", "Filemón"},
    {"hebrews", "Hebrews", "Heb", D::generalEpistles, "He", "Hebreos"},
    {"james", "James", "Jam", D::generalEpistles, "Stg", "Santiago"},
    {"1-peter", "1 Peter", "1Pe", D::generalEpistles, "1 P", "1 Pedro"},
    {"2-peter", "2 Peter", "2Pe", D::generalEpistles, "2 P", "2 Pedro"},
    {"1-john", "1 John", "1Jo", D::generalEpistles, "1 Jn", "1 Juan"},
    {"2-john", "2 John", "2Jo", D::generalEpistles, "2 Jn", "2 Juan"},
    {"3-john", "3 John", "3Jo", D::generalEpistles, "3 Jn", "3 Juan"},
    {"jude", "Jude", "Jud", D::generalEpistles, "Jud", "Judas"},
    {"revelation", "Revelation", "Rev", D::generalEpistles, "Ap", "Apocalipsis"},
};
// clang-format on

constexpr int kOldTestamentBooks = 39;

// Maps each id to its zero-based index, one less than the book's order: "genesis" gives 0 and
// "revelation" 65. QHash::insert replaces an existing value, so with a repeated id the later row
// would win.
QHash<QString, int> buildPositions(const QList<BibleBookEntry> &table)
{
    QHash<QString, int> positions;
    for (int i = 0; i < table.size(); ++i) {
        positions.insert(table[i].id, i);
    }
    return positions;
}

// Building the map calls bibleBookTable(), so that function must never call back into this one:
// re-entering the initialisation of a local static is undefined behaviour. The indexes remain
// right because the table is constant once built.
const QHash<QString, int> &positions()
{
    static const QHash<QString, int> map = buildPositions(bibleBookTable());
    return map;
}

} // namespace

// Gives the English text for display. The switch has no default, which lets compilers warn when a
// new enumerator is left out; D::other, or a value outside the enumeration, falls through to the
// last return.
QString label(BibleCanonDivision division)
{
    switch (division) {
    case D::pentateuch:
        return QStringLiteral("Pentateuch");
    case D::historical:
        return QStringLiteral("Historical");
    case D::wisdomPoetry:
        return QStringLiteral("Wisdom & Poetry");
    case D::majorProphets:
        return QStringLiteral("Major Prophets");
    case D::minorProphets:
        return QStringLiteral("Minor Prophets");
    case D::gospelsAndActs:
        return QStringLiteral("Gospels and Acts");
    case D::paulineEpistles:
        return QStringLiteral("Pauline Epistles");
    case D::generalEpistles:
        return QStringLiteral("General Epistles");
    case D::other:
        break;
    }
    return QStringLiteral("Other");
}

// Gives the enumerator's own spelling, as opposed to the readable text from label():
// "wisdomPoetry" here, "Wisdom & Poetry" there. Renaming an enumerator does not change these
// strings by itself.
QString enumeratorName(BibleCanonDivision division)
{
    switch (division) {
    case D::pentateuch:
        return QStringLiteral("pentateuch");
    case D::historical:
        return QStringLiteral("historical");
    case D::wisdomPoetry:
        return QStringLiteral("wisdomPoetry");
    case D::majorProphets:
        return QStringLiteral("majorProphets");
    case D::minorProphets:
        return QStringLiteral("minorProphets");
    case D::gospelsAndActs:
        return QStringLiteral("gospelsAndActs");
    case D::paulineEpistles:
        return QStringLiteral("paulineEpistles");
    case D::generalEpistles:
        return QStringLiteral("generalEpistles");
    case D::other:
        break;
    }
    return QStringLiteral("other");
}

// Returns 0 for Old Testament divisions, 1 for New Testament ones and 2 for the rest, so ascending
// order puts unknown books last. It goes by division, while the table's "OT" and "NT" go by row
// position; a book's division and its place in the table have to agree.
int testamentGroup(BibleCanonDivision division)
{
    switch (division) {
    case D::pentateuch:
    case D::historical:
    case D::wisdomPoetry:
    case D::majorProphets:
    case D::minorProphets:
        return 0;
    case D::gospelsAndActs:
    case D::paulineEpistles:
    case D::generalEpistles:
        return 1;
    case D::other:
        break;
    }
    return 2;
}

const QList<BibleBookEntry> &bibleBookTable()
{
    static const QList<BibleBookEntry> table = [] {
        QList<BibleBookEntry> list;
        // Counts from 1, because it is raised before use. Malachi gets 39 and is still "OT";
        // Matthew gets 40 and is the first "NT". Inserting a row renumbers all that follow, and
        // one added to the Old Testament also needs kOldTestamentBooks raised.
        int order = 0;
        for (const Row &row : kRows) {
            ++order;
            list.append(BibleBookEntry{
                QString::fromUtf8(row.id),
                QString::fromUtf8(row.englishName),
                QString::fromUtf8(row.abbreviation),
                row.division,
                QString::fromUtf8(row.spanishAbbreviation),
                QString::fromUtf8(row.spanishName),
                order <= kOldTestamentBooks ? QStringLiteral("OT") : QStringLiteral("NT"),
                order,
            });
        }
        return list;
    }();
    return table;
}

// The id must match exactly, case included: "genesis" is found, "Genesis" gives null. The pointer
// leads into the static table and is not owned by the caller.
const BibleBookEntry *bibleBookEntry(const QString &bookId)
{
    const auto it = positions().constFind(bookId);
    return it == positions().constEnd() ? nullptr : &bibleBookTable()[*it];
}

const QList<BookCitationName> &englishCitationNames()
{
    static const QList<BookCitationName> names = [] {
        QList<BookCitationName> list;
        for (const BibleBookEntry &entry : bibleBookTable()) {
            list.append({entry.englishName, entry.id});
        }
        // Two further names for books already in the list. The singular is needed because a single
        // psalm is cited as "Psalm 23", which the table's "Psalms" does not match.
        list.append({QStringLiteral("Psalm"), QStringLiteral("psalms")});
        list.append({QStringLiteral("Song of Songs"), QStringLiteral("song-of-solomon")});
        return list;
    }();
    return names;
}

// Lowers the id first, unlike the other lookups here, so "Genesis" works. Spaces are not turned
// into hyphens: "1 Samuel" becomes "1 samuel", misses "1-samuel" and yields D::other.
BibleCanonDivision divisionForBookId(const QString &bookId)
{
    const BibleBookEntry *entry = bibleBookEntry(bookId.toLower());
    return entry ? entry->division : D::other;
}

// Falls back to the English name passed in, both for other languages and for an id the table
// lacks, so a caller gets back at least what it supplied.
QString bookNameIn(StudyLanguage language, const QString &bookId, const QString &englishName)
{
    if (language == StudyLanguage::es) {
        if (const BibleBookEntry *entry = bibleBookEntry(bookId)) {
            return entry->spanishName;
        }
    }
    return englishName;
}

// An empty string means there is no Spanish abbreviation to use, either because another language
// is set or because the id is unknown. The table's English abbreviation is not returned, so the
// caller must have its own.
QString bookAbbrIn(StudyLanguage language, const QString &bookId)
{
    if (language != StudyLanguage::es) {
        return QString();
    }
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    return entry ? entry->spanishAbbreviation : QString();
}

// Replaces the book name at the start and leaves the rest alone: "John 3:16" becomes "Juan 3:16".
// In "John 3:16; Mark 1:1" the second name stays English. Any language other than English takes
// the Spanish path. Matching is case-sensitive.
QString localizeCitation(const QString &citation, StudyLanguage language)
{
    if (language == StudyLanguage::en) {
        return citation;
    }
    const QString text = citation.trimmed();
    const BookCitationName *found = nullptr;
    for (const BookCitationName &candidate : englishCitationNames()) {
        // A name must be the whole text or be followed by a space, so "Psalm" does not match
        // "Psalms 1" and "John" does not match "Johnny 3". The size test comes before at(), which
        // must not be given an index past the end.
        const bool matches = text == candidate.name
            || (text.startsWith(candidate.name) && text.size() > candidate.name.size()
                && text.at(candidate.name.size()) == QLatin1Char(' '));
        // Prefers the longest match, which matters once one name followed by a space begins
        // another. No two names in the present list do so.
        if (matches && (!found || candidate.name.size() > found->name.size())) {
            found = &candidate;
        }
    }
    if (!found) {
        // Returns the citation as it came, outer spaces included, whereas a translated one is
        // built from the trimmed text.
        return citation;
    }
    QString replacement;
    // The table holds the plural "Salmos", which suits "Psalms", so the singular is handled apart:
    // "Psalm 23:1" becomes "Salmo 23:1".
    if (found->name == QLatin1String("Psalm")) {
        replacement = QStringLiteral("Salmo");
    } else {
        const BibleBookEntry *entry = bibleBookEntry(found->bookId);
        replacement = entry && !entry->spanishName.isEmpty() ? entry->spanishName : found->name;
    }
    // The remainder starts with the space after the name, so none is added: "Song of Songs 2:1"
    // gives "Cantares" plus " 2:1". For a bare book name the remainder is empty.
    return replacement + text.mid(found->name.size());
}
