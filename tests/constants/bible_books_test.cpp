/*
 * Checks the tables of Bible books and the functions that look up, group and translate them. The
 * canonical list, the book table and the citation names are separate but must agree by index,
 * since the tests walk them side by side. Book ids such as "song-of-solomon" are the key that the
 * division and Spanish-name lookups share. The lookups differ in how they treat case and unknown
 * input, and the tests fix those differences.
 */
#include "constants/bible_books.h"
#include "models/bible_models.h"

#include <gtest/gtest.h>

TEST(CanonicalBooks, SixtySixBooksBuiltFromTheIds)
{
    const auto &books = kCanonicalBooks();
    ASSERT_EQ(books.size(), 66);
    // Index 38 and 39 are the seam between the testaments. The order field counts from 1, so index
    // 38 has order 39.
    EXPECT_EQ(books[38].id, QStringLiteral("malachi"));
    EXPECT_EQ(books[38].testament, QStringLiteral("OT"));
    EXPECT_EQ(books[38].order, 39);
    EXPECT_EQ(books[39].id, QStringLiteral("matthew"));
    EXPECT_EQ(books[39].testament, QStringLiteral("NT"));
    EXPECT_EQ(books[39].order, 40);

    int songs = 0;
    int oldTestament = 0;
    for (int i = 0; i < books.size(); ++i) {
        EXPECT_EQ(books[i].order, i + 1);
        // This list carries no chapter numbers: 0 stands in every entry.
        EXPECT_EQ(books[i].chapterCount, 0);
        // The comparison adds 1 when true, which makes this a count of Old Testament books.
        oldTestament += books[i].testament == QLatin1String("OT");
        if (books[i].id == QLatin1String("song-of-solomon")) {
            ++songs;
            // This name has a capital "Of" because it is built from the id. The book table,
            // checked in the next test, spells the same book "Song of Solomon", so the two names
            // are not interchangeable.
            EXPECT_EQ(books[i].name, QStringLiteral("Song Of Solomon"));
            EXPECT_EQ(books[i].abbreviation, QStringLiteral("SS"));
        }
    }
    EXPECT_EQ(songs, 1);
    EXPECT_EQ(oldTestament, 39);

    struct Case
    {
        int index;
        const char *id;
        const char *name;
        const char *abbreviation;
    };
    // The rows mix abbreviations that are the first three letters, such as "Gen" and "Joe", with
    // ones that are not, such as "Rth", "Eza", "Ezk" and "Jn". Numbered books keep the digit and
    // two letters: "1-samuel" gives "1Sa".
    for (const Case &c : std::vector<Case>{{0, "genesis", "Genesis", "Gen"}, {7, "ruth", "Ruth", "Rth"}, {8, "1-samuel", "1 Samuel", "1Sa"},
             {14, "ezra", "Ezra", "Eza"}, {25, "ezekiel", "Ezekiel", "Ezk"}, {28, "joel", "Joel", "Joe"}, {30, "obadiah", "Obadiah", "Obd"},
             {37, "zechariah", "Zechariah", "Zch"}, {42, "john", "John", "Jn"}, {58, "james", "James", "Jam"},
             {61, "1-john", "1 John", "1Jo"}, {65, "revelation", "Revelation", "Rev"}}) {
        EXPECT_EQ(books[c.index].id, QString::fromUtf8(c.id));
        EXPECT_EQ(books[c.index].name, QString::fromUtf8(c.name));
        EXPECT_EQ(books[c.index].abbreviation, QString::fromUtf8(c.abbreviation));
    }
}

TEST(CanonicalBooks, TableAgreesWithTheFallbackListAndCitationNames)
{
    const auto &table = bibleBookTable();
    ASSERT_EQ(table.size(), 66);
    const auto &names = englishCitationNames();
    // Two more names than books. The first 66 follow the table's order, which the loop relies on
    // when it uses one index for both; the extra two come after them.
    ASSERT_EQ(names.size(), 68);
    for (int i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].id, kCanonicalBooks()[i].id);
        EXPECT_EQ(names[i].bookId, table[i].id);
        EXPECT_EQ(names[i].name, table[i].englishName);
    }
    EXPECT_EQ(table[21].englishName, QStringLiteral("Song of Solomon"));
    EXPECT_EQ(bibleBookEntry(QStringLiteral("psalms"))->englishName, QStringLiteral("Psalms"));
    // This lookup is case-sensitive, unlike divisionForBookId() below, which accepts "Acts" and
    // "REVELATION".
    EXPECT_EQ(bibleBookEntry(QStringLiteral("Psalms")), nullptr);
}

TEST(BookDivisions, LookupIgnoresCaseAndUnknownIsOther)
{
    struct Case
    {
        const char *id;
        BibleCanonDivision division;
    };
    for (const Case &c : std::vector<Case>{{"genesis", BibleCanonDivision::pentateuch}, {"esther", BibleCanonDivision::historical},
             {"song-of-solomon", BibleCanonDivision::wisdomPoetry}, {"daniel", BibleCanonDivision::majorProphets},
             {"malachi", BibleCanonDivision::minorProphets}, {"Acts", BibleCanonDivision::gospelsAndActs},
             {"philemon", BibleCanonDivision::paulineEpistles}, {"Revelation", BibleCanonDivision::generalEpistles},
             {"REVELATION", BibleCanonDivision::generalEpistles}, {"tobit", BibleCanonDivision::other}, {"", BibleCanonDivision::other}}) {
        EXPECT_EQ(divisionForBookId(QString::fromUtf8(c.id)), c.division) << c.id;
    }
    EXPECT_EQ(label(BibleCanonDivision::wisdomPoetry), QStringLiteral("Wisdom & Poetry"));
    EXPECT_EQ(label(BibleCanonDivision::other), QStringLiteral("Other"));
    // Group 0 is the Old Testament, 1 the New Testament, and 2 takes books that belong to neither.
    EXPECT_EQ(testamentGroup(BibleCanonDivision::minorProphets), 0);
    EXPECT_EQ(testamentGroup(BibleCanonDivision::generalEpistles), 1);
    EXPECT_EQ(testamentGroup(BibleCanonDivision::other), 2);
    EXPECT_EQ(enumeratorName(BibleCanonDivision::wisdomPoetry), QStringLiteral("wisdomPoetry"));
    EXPECT_EQ(enumeratorName(BibleCanonDivision::gospelsAndActs), QStringLiteral("gospelsAndActs"));
    EXPECT_EQ(enumeratorName(BibleCanonDivision::other), QStringLiteral("other"));
}

TEST(BookNames, SpanishNamesAndAbbreviations)
{
    EXPECT_EQ(bookAbbrIn(StudyLanguage::es, QStringLiteral("galatians")), QStringLiteral("Gá"));
    // English has no abbreviations here, so the result is an empty string, the same as for an
    // unknown book in Spanish. A caller cannot tell the two apart.
    EXPECT_EQ(bookAbbrIn(StudyLanguage::en, QStringLiteral("galatians")), QString());
    EXPECT_EQ(bookAbbrIn(StudyLanguage::es, QStringLiteral("tobit")), QString());
    // The third argument is the fallback. Spanish ignores it for a known book, while English and
    // unknown books return it unchanged.
    EXPECT_EQ(bookNameIn(StudyLanguage::es, QStringLiteral("revelation"), QStringLiteral("Revelation")), QStringLiteral("Apocalipsis"));
    EXPECT_EQ(bookNameIn(StudyLanguage::en, QStringLiteral("revelation"), QStringLiteral("Revelation")), QStringLiteral("Revelation"));
    EXPECT_EQ(bookNameIn(StudyLanguage::es, QStringLiteral("tobit"), QStringLiteral("Tobit")), QStringLiteral("Tobit"));

    EXPECT_EQ(StudyLanguage::fromCode(QStringLiteral("es")), StudyLanguage::es);
    // Only the exact code "es" selects Spanish. Upper case, a region suffix or another language
    // falls back to English.
    for (const char *code : {"en", "ES", "es-MX", "", "fr"}) {
        EXPECT_EQ(StudyLanguage::fromCode(QString::fromUtf8(code)), StudyLanguage::en) << code;
    }
    EXPECT_EQ(StudyLanguage(StudyLanguage::es).code(), QStringLiteral("es"));
}

TEST(LocalizeCitation, ReplacesTheLongestLeadingBookName)
{
    struct Case
    {
        const char *citation;
        const char *expected;
    };
    // A name counts only if a space or the end follows it, so "John3:16" and "Johnny 3" stay as
    // they are. Outer spaces are trimmed when a name is replaced, but " Tobit 1 " has no match and
    // comes back with its spaces.
    for (const Case &c : std::vector<Case>{{"Psalms 23", "Salmos 23"}, {"Psalm 23", "Salmo 23"}, {"Psalm", "Salmo"},
             {"1 John 4:8", "1 Juan 4:8"}, {"John 3:16", "Juan 3:16"}, {"  John 3:16  ", "Juan 3:16"},
             {"Song of Songs 2:1", "Cantares 2:1"}, {"Song of Solomon 1:1", "Cantares 1:1"}, {"Genesis", "Génesis"},
             {"John3:16", "John3:16"}, {"Johnny 3", "Johnny 3"}, {" Tobit 1 ", " Tobit 1 "}, {"", ""}}) {
        EXPECT_EQ(localizeCitation(QString::fromUtf8(c.citation), StudyLanguage::es), QString::fromUtf8(c.expected)) << c.citation;
    }
    EXPECT_EQ(localizeCitation(QStringLiteral(" John 3:16 "), StudyLanguage::en), QStringLiteral(" John 3:16 "));
}
