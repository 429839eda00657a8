/*
 * Exercises the path from JSON hymn rows to a filtered library: HymnRow::read decodes one row,
 * HymnLibrary::fromRows merges a list of them, and traditionsFor queries the result. Verse
 * coverage, installed hymnal files, author traditions and the JSON form of a personal reference
 * are checked beside that path. The tests share no state, so they can run in any order. Many
 * expectations fix exact ids and list positions, so a change in numbering or merge order fails
 * here.
 */
#include "models/hymns/author_traditions.h"
#include "models/hymns/hymn_library.h"
#include "models/hymns/hymn_row.h"
#include "models/hymns/personal_hymn_ref.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;

namespace {

// Optional parts given as std::nullopt stay unset, so a case can tell a missing verse or end
// chapter from a number.
HymnScriptureRef hymnRefOf(int chapterStart, std::optional<int> verseStart, std::optional<int> chapterEnd, std::optional<int> verseEnd)
{
    HymnScriptureRef ref;
    ref.bookId = QStringLiteral("John");
    ref.chapterStart = chapterStart;
    ref.verseStart = verseStart;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    return ref;
}

// Keeps the array's order and also its elements that are not objects, because the library test
// relies on fromRows itself to skip those.
QList<Json> hymnRowsOf(const char *list)
{
    QList<Json> rows;
    for (const Json &row : json(list)) {
        rows.append(row);
    }
    return rows;
}

} // namespace

TEST(HymnScriptureRef, CoversItsRange)
{
    struct Case
    {
        const char *what;
        HymnScriptureRef ref;
        const char *book;
        int chapter;
        int verse;
        bool covered;
    };
    // With no verse given the whole chapter counts, and no upper verse limit is applied: even
    // 3:999 is covered.
    const HymnScriptureRef chapterOnly = hymnRefOf(3, std::nullopt, std::nullopt, std::nullopt);
    const HymnScriptureRef oneVerse = hymnRefOf(3, 16, std::nullopt, std::nullopt);
    // An end chapter without an end verse reuses the start verse as the last one. The range is
    // therefore 3:16 to 4:16, which takes in 3:36 and 4:1 but not 4:17.
    const HymnScriptureRef intoNextChapter = hymnRefOf(3, 16, 4, std::nullopt);
    const Case cases[] = {
        {"chapter only, first verse", chapterOnly, "John", 3, 1, true},
        {"chapter only, verse 999", chapterOnly, "John", 3, 999, true},
        {"chapter only, next chapter", chapterOnly, "John", 4, 1, false},
        {"3:16 alone", oneVerse, "John", 3, 16, true},
        {"3:16 alone, 3:15", oneVerse, "John", 3, 15, false},
        {"3:16 alone, 3:17", oneVerse, "John", 3, 17, false},
        {"to chapter 4, 3:36", intoNextChapter, "John", 3, 36, true},
        {"to chapter 4, 3:15", intoNextChapter, "John", 3, 15, false},
        {"to chapter 4, 4:1", intoNextChapter, "John", 4, 1, true},
        {"to chapter 4, 4:16", intoNextChapter, "John", 4, 16, true},
        {"to chapter 4, 4:17", intoNextChapter, "John", 4, 17, false},
        {"book in another case", oneVerse, "jOHN", 3, 16, true},
        {"book that is a prefix", oneVerse, "Joh", 3, 16, false},
        {"book the id is a prefix of", oneVerse, "Johnny", 3, 16, false},
    };
    for (const Case &c : cases) {
        // Book ids are compared whole and without regard to case: "jOHN" matches "John", while
        // "Joh" and "Johnny" do not.
        EXPECT_EQ(c.ref.covers(QLatin1String(c.book), c.chapter, c.verse), c.covered) << c.what;
    }
}

TEST(HymnRow, ReadsFieldsDefaultsAndKinds)
{
    // Only the id is given, so every other value seen below is a default.
    const HymnRow bare = HymnRow::read(json(R"({"id":"h1"})"));
    EXPECT_EQ(bare.hymn.title, QStringLiteral("(untitled)"));
    EXPECT_EQ(bare.hymn.kind, HymnKind::hymn);
    EXPECT_EQ(bare.hymn.version, 1);
    // Without a hymnal code, hymn number or tune code in the row, these three parts stay unset
    // instead of holding empty records.
    EXPECT_FALSE(bare.hymnal || bare.appearance || bare.tune);

    struct KindCase
    {
        const char *wire;
        HymnKind kind;
    };
    // Kind names match by exact case, and a name that is not recognised falls back to hymn without
    // failing: "Psalm" and "carol" both end there.
    for (const KindCase &c : {KindCase{"psalm", HymnKind::psalm}, KindCase{"Psalm", HymnKind::hymn},
             KindCase{"canticle", HymnKind::canticle}, KindCase{"doxology", HymnKind::doxology}, KindCase{"carol", HymnKind::hymn}}) {
        Json row = json(R"({"id":"h1"})");
        row["kind"] = c.wire;
        EXPECT_EQ(HymnRow::read(row).hymn.kind, c.kind) << c.wire;
    }
    // The display name carries the enum's type name as a prefix, unlike the wire form "psalm".
    EXPECT_EQ(hymnKindName(HymnKind::psalm), QStringLiteral("HymnKind.psalm"));
    EXPECT_EQ(hymnPlatformName(hymnPlatformFromWire(QStringLiteral("apple_music"))), QStringLiteral("HymnPlatform.appleMusic"));

    // Gives a hymnal code but no hymnal name or tradition, and a tune code but no tune name, so
    // the fallbacks for those can be checked. The unknown key "extra" must not disturb the read.
    const HymnRow full = HymnRow::read(json(R"({"id":"h2","title":"T","first_line":"F","author":"A","year_written":1850,"meter":"CM",
        "psalm_number":23,"version":3,"lyrics":"L","score_url":"s","hymnal_short_code":"oh","hymnal_year":2005,"hymn_number":"12a",
        "tune_short_code":"t1","tune_composer":"C","tune_year":1700,"audio_url_piano":"p.mp3","extra":{"ignored":true}})"));
    EXPECT_EQ(full.hymn.yearWritten, 1850);
    EXPECT_EQ(full.hymn.psalmNumber, 23);
    EXPECT_EQ(full.hymn.version, 3);
    // The lines below dereference all three, so the test has to stop here if one is unset.
    ASSERT_TRUE(full.hymnal && full.appearance && full.tune);
    // The short code stands in for the missing name, both here and for the tune.
    EXPECT_EQ(full.hymnal->name, QStringLiteral("oh"));
    EXPECT_EQ(full.hymnal->tradition, QStringLiteral("unknown"));
    EXPECT_EQ(full.tune->name, QStringLiteral("t1"));
    EXPECT_EQ(full.appearance->hymnNumber, QStringLiteral("12a"));
    EXPECT_EQ(full.appearance->audioUrlPiano, QStringLiteral("p.mp3"));
    // The piano recording does not fill in for the general one; each audio key is read by itself.
    EXPECT_FALSE(full.appearance->audioUrl);
}

TEST(HymnRow, MistypedValuesFailTheRow)
{
    // A hymn number is text, as in "12a", so "12" is accepted here while the bare number 12 fails
    // below.
    EXPECT_NO_THROW(HymnRow::read(json(R"({"id":"h","hymn_number":"12"})")));
    // An explicit null counts as a missing key for these two.
    EXPECT_NO_THROW(HymnRow::read(json(R"({"id":"h","hymn_number":null,"title":null})")));
    // Each row has one fault. 1850.0 is refused although its value is whole, because JSON parses
    // it as a floating-point number. In the last row the fault sits inside a scripture element,
    // and it still fails the whole row.
    for (const char *row : {R"({"id":"h","hymn_number":12})", R"({"id":7})", R"({"title":"no id"})", R"({"id":"h","version":"2"})",
             R"({"id":"h","year_written":1850.0})", R"({"id":"h","tune_composer":3})", R"({"id":"h","audio_url":false})",
             R"({"id":"h","hymn_scripture_index":[{"book_id":"JHN","chapter_start":"3"}]})"}) {
        EXPECT_THROW(HymnRow::read(json(row)), JsonDecodeError) << row;
        // One bad row makes the library build throw as well; it is not skipped the way an element
        // that is not an object is.
        EXPECT_THROW(HymnLibrary::fromRows({json(row)}), JsonDecodeError) << row;
    }
}

TEST(HymnRow, ScriptureElementsAndLinks)
{
    // The second argument, 4, is the first number used for generated reference ids. Of the six
    // elements three are kept: one lacks a chapter, one is a string and one lacks a book.
    const HymnRow row = HymnRow::read(json(R"({"id":"h","hymn_scripture_index":[
        {"book_id":"PSA","chapter_start":23,"verse_start":1,"verse_end":3},
        {"book_id":"PSA","verse_start":4},
        "not an object",
        {"chapter_start":5},
        {"book_id":"JHN","chapter_start":3,"id":"own","ref_type":"allusion","source":"x"},
        {"book_id":"JHN","chapter_start":14}],
        "hymn_external_links":[{"platform":"youtube","url":"https://y","hymn_id":"other","notes":"n","sort_order":2},
        {"url":""},{"platform":"spotify"},5,{"url":"https://z","platform":"vimeo"}]})"),
        4);
    ASSERT_EQ(row.scriptureRefs.size(), 3);
    EXPECT_EQ(row.scriptureRefs[0].id, QStringLiteral("h-4"));
    EXPECT_EQ(row.scriptureRefs[0].refType, QStringLiteral("primary"));
    // A reference with its own id keeps it but still uses up number 5, which is why the next
    // generated id ends in 6.
    EXPECT_EQ(row.scriptureRefs[1].id, QStringLiteral("own"));
    EXPECT_EQ(row.scriptureRefs[1].refType, QStringLiteral("allusion"));
    // The skipped elements used no number.
    EXPECT_EQ(row.scriptureRefs[2].id, QStringLiteral("h-6"));
    // Links with an empty or missing url are dropped, as is the bare number 5.
    ASSERT_EQ(row.externalLinks.size(), 2);
    // The row's own id replaces the "other" that the link states.
    EXPECT_EQ(row.externalLinks[0].hymnId, QStringLiteral("h"));
    EXPECT_EQ(row.externalLinks[0].platform, HymnPlatform::youtube);
    EXPECT_EQ(row.externalLinks[0].sortOrder, 2);
    // A platform that is not recognised keeps its link and is filed under other.
    EXPECT_EQ(row.externalLinks[1].platform, HymnPlatform::other);

    // A value of the wrong shape in place of either list reads as an empty list, whereas a
    // mistyped field inside an element throws.
    const HymnRow nonLists = HymnRow::read(json(R"({"id":"h","hymn_scripture_index":{"book_id":"JHN"},"hymn_external_links":"x"})"));
    EXPECT_TRUE(nonLists.scriptureRefs.isEmpty() && nonLists.externalLinks.isEmpty());
}

TEST(HymnLibrary, BuildsAndFiltersRows)
{
    // Covers a repeated hymn (a), a row without a hymnal (b), a hymnal named twice (h1), a tune
    // shared by a dropped and a kept row (t2), and an element that is not an object.
    const HymnLibrary library = HymnLibrary::fromRows(hymnRowsOf(R"([
        {"id":"a","title":"First","hymnal_short_code":"h1","hymnal_name":"Hymnal One","hymnal_tradition":"reformed",
         "tune_short_code":"t1","tune_name":"Tune One","hymn_scripture_index":[{"book_id":"PSA","chapter_start":23}]},
        "skipped",
        {"id":"b","title":"Not in a hymnal","tune_short_code":"t2","hymn_scripture_index":[{"book_id":"PSA","chapter_start":1}],
         "hymn_external_links":[{"url":"https://b"}]},
        {"id":"a","title":"Second","hymnal_short_code":"h2","hymnal_tradition":"Unknown","hymn_number":"5"},
        {"id":"c","hymnal_short_code":"h1","hymnal_name":"Renamed","hymnal_tradition":"unknown","tune_short_code":"t2",
         "hymn_scripture_index":[{"book_id":"JHN","chapter_start":3}]},
        {"id":"d","hymnal_short_code":"h3","hymnal_tradition":"unknown"}])"));
    ASSERT_EQ(library.hymns.size(), 3);
    // One hymn for two rows, with the later row's fields in the first place.
    EXPECT_EQ(library.hymns[0].id, QStringLiteral("a"));
    EXPECT_EQ(library.hymns[0].title, QStringLiteral("Second"));
    EXPECT_EQ(library.hymns[1].id, QStringLiteral("c"));
    // Each kept row adds an appearance, so the repeated hymn has two: a in h1, a in h2, c in h1
    // and d in h3.
    ASSERT_EQ(library.appearances.size(), 4);
    EXPECT_EQ(library.appearances[1].hymnalShortCode, QStringLiteral("h2"));
    ASSERT_EQ(library.hymnalSources.size(), 3);
    // For hymnals the first row wins, so "Renamed" from c's row is ignored. This is the reverse of
    // hymns, where the later row wins.
    EXPECT_EQ(library.hymnalSources[0].name, QStringLiteral("Hymnal One"));
    EXPECT_EQ(library.hymnalSources[1].name, QStringLiteral("h2"));
    // "t2" is kept through the appearance of c, not dropped with b.
    ASSERT_EQ(library.tunes.size(), 2);
    EXPECT_EQ(library.tunes[1].name, QStringLiteral("t2"));
    ASSERT_EQ(library.scriptureRefs.size(), 2);
    // Numbering runs across the whole list from 0. The reference from a's first row survives
    // although the second row replaced the hymn's fields.
    EXPECT_EQ(library.scriptureRefs[0].id, QStringLiteral("a-0"));
    // b's reference took number 1 before the filter dropped it.
    EXPECT_EQ(library.scriptureRefs[1].id, QStringLiteral("c-2"));
    EXPECT_TRUE(library.externalLinks.isEmpty());

    // Traditions follow the order of the hymn's appearances. "Unknown" with a capital is kept,
    // since only the exact lower-case word is left out.
    EXPECT_EQ(library.traditionsFor(QStringLiteral("a")), QStringList({QStringLiteral("reformed"), QStringLiteral("Unknown")}));
    // The first row naming h1 fixed its tradition; an exact "unknown" counts for nothing.
    EXPECT_EQ(library.traditionsFor(QStringLiteral("c")), QStringList({QStringLiteral("reformed")}));
    // A hymn with no known tradition and an id that is not in the library give the same empty
    // answer.
    EXPECT_TRUE(library.traditionsFor(QStringLiteral("d")).isEmpty());
    EXPECT_TRUE(library.traditionsFor(QStringLiteral("missing")).isEmpty());

    EXPECT_TRUE(HymnLibrary::fromRows({}).isEmpty());
    // A tune alone does not keep a row: without a hymnal, both the hymn and its tune are dropped.
    const HymnLibrary onlyTune = HymnLibrary::fromRows(hymnRowsOf(R"([{"id":"x","tune_short_code":"t"}])"));
    EXPECT_TRUE(onlyTune.tunes.isEmpty() && onlyTune.hymns.isEmpty());
}

TEST(HymnLibrary, AuthorTraditionsJoinHymnalOnes)
{
    EXPECT_TRUE(authorTraditions(std::nullopt).isEmpty());
    EXPECT_TRUE(authorTraditions(QStringLiteral("   ")).isEmpty());
    // The author is matched despite mixed case and the trailing years.
    EXPECT_EQ(authorTraditions(QStringLiteral("Charles WESLEY (1707-1788)")),
        QStringList({QStringLiteral("methodist"), QStringLiteral("anglican")}));
    // The name is in "surname, first name" order here and still matches. "methodist" comes from
    // both the hymnal and the author but is listed once; "anglican" comes from the author alone.
    const HymnLibrary library = HymnLibrary::fromRows(
        hymnRowsOf(R"([{"id":"w","author":"Wesley, Charles","hymnal_short_code":"m","hymnal_tradition":"methodist"}])"));
    EXPECT_EQ(library.traditionsFor(QStringLiteral("w")), QStringList({QStringLiteral("methodist"), QStringLiteral("anglican")}));
}

TEST(HymnRow, InstalledFileRows)
{
    // A file whose "hymns" is not a list, is missing, or whose root is not an object gives no rows
    // and does not throw.
    EXPECT_TRUE(hymnRowsOfHymnalFile(json(R"({"hymns":{"id":"a"}})")).isEmpty());
    EXPECT_TRUE(hymnRowsOfHymnalFile(json(R"({"meta":1})")).isEmpty());
    EXPECT_TRUE(hymnRowsOfHymnalFile(json(R"([{"id":"a"}])")).isEmpty());
    // Only objects are kept, so 3 and null go. The object with a numeric id stays in the list, and
    // hymnRowId then reports no id for it.
    const QList<Json> rows = hymnRowsOfHymnalFile(json(R"({"name":"x","hymns":[{"id":"a"},3,null,{"id":5}]})"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(hymnRowId(rows[0]), QStringLiteral("a"));
    EXPECT_FALSE(hymnRowId(rows[1]));
}

TEST(PersonalHymnRef, RoundTripsItsJson)
{
    PersonalHymnRef ref{QStringLiteral("r1"), QStringLiteral("h"), QStringLiteral("PSA"), 23, 1, 23, 6,
        QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::LocalTime)};
    const Json written = ref.toJson();
    // Comparing bytes fixes the key order as well as the values. The local time is written with
    // milliseconds and no zone suffix.
    EXPECT_EQ(toJsonBytes(written),
        QByteArrayLiteral(R"({"id":"r1","hymnId":"h","bookId":"PSA","chapterStart":23,"verseStart":1,"chapterEnd":23,"verseEnd":6,)"
                          R"("createdAt":"2026-03-04T05:06:07.890"})"));
    EXPECT_EQ(PersonalHymnRef::fromJson(written), ref);
    // The faults in turn are a missing verseEnd, a chapterStart given as text and a date that
    // cannot be parsed.
    for (const char *bad :
        {R"({"id":"r1","hymnId":"h","bookId":"PSA","chapterStart":23,"verseStart":1,"chapterEnd":23,"createdAt":"2026-03-04T05:06:07"})",
            R"({"id":"r1","hymnId":"h","bookId":"PSA","chapterStart":"23","verseStart":1,"chapterEnd":23,"verseEnd":6,"createdAt":"2026-03-04T05:06:07"})",
            R"({"id":"r1","hymnId":"h","bookId":"PSA","chapterStart":23,"verseStart":1,"chapterEnd":23,"verseEnd":6,"createdAt":"yesterday"})"}) {
        EXPECT_THROW(PersonalHymnRef::fromJson(json(bad)), JsonDecodeError) << bad;
    }
}
