// What the study store answers for a passage, a topic, a verse or a chapter, over data
// loaded through its repository.

#include "services/study/bible_study_store.h"

#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/study_note_migration.h"
#include "services/study/verse_range_key.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Builds a passage with one BibleVerse per number from first to last, so it is consistent whether
// a query reads its reference or its verses. Without last it is a single verse and the reference
// keeps an empty end: "John", 3, 16 gives one verse with the id "john_3_16-16" when the passage id
// is "john_3_16".
BiblePassage queryPassage(const QString &id, const QString &book, int chapter, int first, std::optional<int> last = std::nullopt)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{book, chapter, first, last};
    for (int verse = first; verse <= last.value_or(first); ++verse) {
        passage.verses.append(BibleVerse{id + '-' + QString::number(verse), BibleReference{book, chapter, verse, std::nullopt}, "text"});
    }
    return passage;
}

// The type is set over whatever the sample holds, so two links built here with the same ends
// differ only in id unless the caller passes another type. The tests on repeated links rest on
// that.
ReferenceLink queryLink(const QString &id, const QString &from, const QString &to, ReferenceType type = ReferenceType::parallel)
{
    ReferenceLink link = StudySamples::reference(id, from, to);
    link.type = type;
    return link;
}

// Holds a store together with what it points to. The store keeps addresses of prefs and
// repository, so both must stay declared before it: they are then built first and destroyed last.
struct QueryStoreFixture
{
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs}};

    // Call it once, before the first query. The flag and the data both have to be in place before
    // initialize() runs; with the merge still open, a test that stores two notes for one passage
    // could not count on finding both.
    void load(const BibleStudySnapshot &data)
    {
        // Older data may hold several notes of one passage: the one-time merge has run.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        runTask(store.initialize());
    }
};

// Keeps list order and repeats, so one comparison of ids checks which passages came back, how
// often and in what order.
QStringList passageIdsOf(const QList<BiblePassage> &passages)
{
    QStringList ids;
    for (const BiblePassage &passage : passages) {
        ids.append(passage.id);
    }
    return ids;
}

template<typename T>
QStringList queryIdsOf(const QList<T> &records)
{
    QStringList ids;
    for (const T &record : records) {
        ids.append(record.id);
    }
    return ids;
}

} // namespace

// A key is book|chapter|first|last. The book is trimmed and lowercased, and a run of spaces, tabs,
// underscores or hyphens becomes one hyphen. A missing end repeats the first verse, so 1 John 1:9
// gives "1-john|1|9|9" and equals a range written 9 to 9.
TEST(VerseRangeKeyTest, BooksWrittenAsNamesOrIdsGiveOneKey)
{
    struct Case
    {
        QString book;
        int chapter;
        int first;
        std::optional<int> last;
        QString key;
    };
    const QList<Case> cases = {
        {"1 John", 1, 9, std::nullopt, "1-john|1|9|9"},
        {"1-john", 1, 9, 10, "1-john|1|9|10"},
        {"1_john", 1, 9, std::nullopt, "1-john|1|9|9"},
        {" John ", 3, 16, 18, "john|3|16|18"},
        {"Song  of Songs", 2, 1, std::nullopt, "song-of-songs|2|1|1"},
        {"song_ _of\tsongs", 2, 1, std::nullopt, "song-of-songs|2|1|1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(verseRangeKey(c.book, c.chapter, c.first, c.last), c.key) << c.book.toStdString();
    }
    // The key comes from the passage's reference, not from its id, which has underscores where the
    // key has bars.
    EXPECT_EQ(passageRangeKey(queryPassage("1-john_1_9", "1 John", 1, 9)), "1-john|1|9|9");

    const PassageRangeKeyLookup lookup({queryPassage("a", "John", 3, 16), queryPassage("a", "John", 3, 17)});
    EXPECT_EQ(lookup.keyOf("a"), "john|3|17|17") << "a later passage of the id replaces the earlier";
    // An id without a passage still gets a key of its own, the id behind "id:", a form that
    // differs from the book|chapter|first|last keys.
    EXPECT_EQ(lookup.keyOf("gone"), "id:gone");
}

// Results follow the order of the stored lists, not the order in which links between passages and
// topics were entered. Each group of data below is arranged so that the two orders differ or an
// entry has to be left out.
TEST(BibleStudyStoreQueriesTest, PassageQueriesKeepStoredOrder)
{
    QueryStoreFixture f;
    BibleStudySnapshot data;
    data.passages
        = {queryPassage("john_3_16", "John", 3, 16), queryPassage("rom_5_8", "Romans", 5, 8), queryPassage("gen_1_1", "Genesis", 1, 1)};
    data.topics = {StudySamples::topic("faith"), StudySamples::topic("grace"), StudySamples::topic("hope")};
    data.topics[1].passageCount = 7;
    // The passage names grace before faith and also a topic that is not stored. The topic list
    // holds faith first, so the answer is faith, grace, with "gone" skipped.
    data.passageTopics.insert("rom_5_8", {"grace", "gone", "faith"});
    data.passageTopics.insert("john_3_16", {"grace"});
    // n1 and n2 share passage and time 5, which makes the single-note query settle a tie; n3 is
    // later but belongs to another passage and must not win.
    data.notes = {StudySamples::note("n1", "first", 5, "john_3_16"), StudySamples::note("n2", "same time", 5, "john_3_16"),
        StudySamples::note("n3", "other", 9, "rom_5_8")};
    data.verseNotes = {StudySamples::verseNote("v1", "x"), StudySamples::verseNote("v2", "y")};
    data.verseNoteAppearances
        = {StudySamples::appearance("a1", "v2"), StudySamples::appearance("a2", "v1"), StudySamples::appearance("a3", "v2")};
    f.load(data);

    EXPECT_EQ(f.store.getPassageById("rom_5_8")->reference.book, "Romans");
    EXPECT_FALSE(f.store.getPassageById("acts_2_1"));
    EXPECT_EQ(queryIdsOf(f.store.getNotesForPassage("john_3_16")), (QStringList{"n1", "n2"}));
    EXPECT_EQ(f.store.getNoteForPassage("john_3_16")->id, "n1") << "of equal times the earlier stored";
    EXPECT_FALSE(f.store.getNoteForPassage("gen_1_1"));
    EXPECT_EQ(queryIdsOf(f.store.getTopicsForPassage("rom_5_8")), (QStringList{"faith", "grace"}))
        << "topic order, the missing one left out";
    EXPECT_TRUE(f.store.getTopicsForPassage("gen_1_1").isEmpty());
    // rom_5_8 was linked to grace first, yet john_3_16 leads because it comes first among the
    // stored passages.
    EXPECT_EQ(passageIdsOf(f.store.getPassagesForTopic("grace")), (QStringList{"john_3_16", "rom_5_8"}));
    EXPECT_EQ(f.store.getPassageCountForTopic("grace"), 2) << "counted live, not the stored 7";
    EXPECT_EQ(f.store.getPassageCountForTopic("hope"), 0);
    EXPECT_EQ(f.store.getVerseNoteById("v2")->content, "y");
    EXPECT_EQ(queryIdsOf(f.store.getAllAppearancesForNote("v2")), (QStringList{"a1", "a3"}));
}

// A link repeats another when it joins the same two ends, in either direction, with the same type
// and the same verse note. For "a", r2 is r1 turned round and drops out; r3 differs in type, r5 in
// its verse note and r6 in its other end, so they stay; r4 does not touch "a". No passages are
// loaded, so the query has to work from the ids in the links alone.
TEST(BibleStudyStoreQueriesTest, ReferencesOfAPassageDropOnlyTrueRepeats)
{
    QueryStoreFixture f;
    BibleStudySnapshot data;
    ReferenceLink withVerseNote = queryLink("r5", "a", "b");
    withVerseNote.fromVerseNoteId = "vnote-1";
    data.references = {queryLink("r1", "a", "b"), queryLink("r2", "b", "a"), queryLink("r3", "a", "b", ReferenceType::contrast),
        queryLink("r4", "c", "d"), withVerseNote, queryLink("r6", "c", "a")};
    f.load(data);
    EXPECT_EQ(queryIdsOf(f.store.getReferencesForPassage("a")), (QStringList{"r1", "r3", "r5", "r6"}));
    EXPECT_TRUE(f.store.getReferencesForPassage("z").isEmpty());
}

// Passage lookup ignores case and takes "1-john" for "1 John". Note lookup ignores case only, so
// the hyphenated id finds the passages but no notes. Neither drops a leading space, although
// verseRangeKey does.
TEST(BibleStudyStoreQueriesTest, VerseQueriesCompareBooksEachTheirOwnWay)
{
    QueryStoreFixture f;
    BibleStudySnapshot data;
    // The first two passages overlap at verse 5. The other two share that verse number but differ
    // in book or chapter, so they show up if either check is lost.
    data.passages = {queryPassage("1-john_1_3-7", "1 John", 1, 3, 7), queryPassage("1-john_1_5", "1 John", 1, 5),
        queryPassage("john_1_5", "John", 1, 5), queryPassage("1-john_2_5", "1 John", 2, 5)};
    data.topics = {StudySamples::topic("light"), StudySamples::topic("love")};
    data.passageTopics.insert("1-john_1_5", {"love", "light"});
    data.passageTopics.insert("1-john_1_3-7", {"light"});
    data.notes = {StudySamples::note("n-range", "x", 1, "1-john_1_3-7"), StudySamples::note("n-john", "x", 1, "john_1_5")};
    f.load(data);

    struct Case
    {
        QString book;
        int verse;
        QStringList passages;
        QStringList notes;
    };
    // Verse 5 lies in 3-7 and in the single verse, 3 and 6 only in the range, and 8 in neither.
    // n-range hangs on the range passage, so it is found for verse 3 as well as for 5.
    const QList<Case> cases = {
        {"1-john", 5, {"1-john_1_3-7", "1-john_1_5"}, {}},
        {"1 John", 5, {"1-john_1_3-7", "1-john_1_5"}, {"n-range"}},
        {"1 JOHN", 3, {"1-john_1_3-7"}, {"n-range"}},
        {"1 john", 8, {}, {}},
        {"1-John", 6, {"1-john_1_3-7"}, {}},
        {"john", 5, {"john_1_5"}, {"n-john"}},
        {" John", 5, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book.toStdString() + " 1:" + std::to_string(c.verse));
        EXPECT_EQ(passageIdsOf(f.store.getPassagesContainingVerse(c.book, 1, c.verse)), c.passages);
        EXPECT_EQ(queryIdsOf(f.store.getNotesForVerse(c.book, 1, c.verse)), c.notes);
    }
    // The range passage comes first and gives light; the single verse then adds love, and its own
    // light is already taken.
    EXPECT_EQ(queryIdsOf(f.store.getTopicsForVerse("1-john", 1, 5)), (QStringList{"light", "love"}))
        << "each topic once, passage by passage";
}

// Starting from the passages that hold the verse, each link leads to the passage at its other end,
// and a range already reached is not listed again, even through a link of another type.
TEST(BibleStudyStoreQueriesTest, ReferencesOfAVerseGiveEachOtherRangeOnce)
{
    QueryStoreFixture f;
    BibleStudySnapshot data;
    // rom_5_8 and romans_5_8 are two ids for one range: their books differ only in case, so both
    // have the key "romans|5|8|8".
    data.passages
        = {queryPassage("john_3_16", "John", 3, 16), queryPassage("rom_5_8", "Romans", 5, 8), queryPassage("romans_5_8", "romans", 5, 8),
            queryPassage("john_3_16-17", "John", 3, 16, 17), queryPassage("gen_1_1", "Genesis", 1, 1)};
    // For John 3:16, r-unstored ends at a passage that is not stored and is skipped, r1 reaches
    // Romans 5:8, and r2 reaches the same range again and is dropped. r3 arrives from Genesis, r4
    // has the verse at both ends, and r5 has it at neither. That leaves r1, r3 and r4.
    data.references = {queryLink("r-unstored", "john_3_16", "acts_2_1"), queryLink("r1", "john_3_16", "rom_5_8"),
        queryLink("r2", "john_3_16", "romans_5_8", ReferenceType::contrast), queryLink("r3", "gen_1_1", "john_3_16"),
        queryLink("r4", "john_3_16-17", "john_3_16"), queryLink("r5", "gen_1_1", "rom_5_8")};
    f.load(data);

    const QList<LinkedPassage> linked = f.store.getReferencesForVerse("john", 3, 16);
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(linked.size(), 3);
    EXPECT_EQ(linked[0].link.id, "r1");
    EXPECT_EQ(linked[0].passage.id, "rom_5_8");
    EXPECT_TRUE(linked[0].outgoing);
    EXPECT_EQ(linked[1].link.id, "r3");
    EXPECT_EQ(linked[1].passage.id, "gen_1_1");
    EXPECT_FALSE(linked[1].outgoing);
    EXPECT_EQ(linked[2].link.id, "r4") << "both ends hold the verse: outgoing, to its to end";
    EXPECT_EQ(linked[2].passage.id, "john_3_16");
    EXPECT_TRUE(linked[2].outgoing);
    EXPECT_TRUE(f.store.getReferencesForVerse("john", 3, 18).isEmpty()) << "links exist, but no passage holds the verse";
}

TEST(BibleStudyStoreQueriesTest, VerseNotesAndMarksOfAVerseOrChapter)
{
    QueryStoreFixture f;
    BibleStudySnapshot data;
    data.verseNotes = {StudySamples::verseNote("v1", "one"), StudySamples::verseNote("v2", "two")};
    // a1 matches although its book is in capitals, a-missing has no stored note and is left out,
    // a2 matches through the second of its two verses, and a3 is in another chapter. The result
    // keeps the order of appearances, so v2 comes before v1.
    data.verseNoteAppearances = {VerseNoteAppearance{"a1", "v2", {VerseRef{"JOHN", 3, 16}}, 1},
        VerseNoteAppearance{"a-missing", "gone", {VerseRef{"john", 3, 16}}, 1},
        VerseNoteAppearance{"a2", "v1", {VerseRef{"john", 3, 15}, VerseRef{"john", 3, 16}}, 1},
        VerseNoteAppearance{"a3", "v1", {VerseRef{"john", 4, 16}}, 1}};
    Markup upper = StudySamples::highlight("m2");
    upper.bookId = "John";
    // m2 differs from m1 in the case of its book id and m3 in its chapter, so only m1 may answer
    // for "john" 3. Unlike the appearances above, marks do not match across case.
    data.markups = {StudySamples::highlight("m1"), upper, StudySamples::highlight("m3")};
    data.markups[2].chapter = 4;
    f.load(data);

    const QList<VerseNoteOnVerse> notes = f.store.getVerseNoteAppearancesForVerse("john", 3, 16);
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].note.id, "v2");
    EXPECT_EQ(notes[0].appearance.id, "a1");
    EXPECT_EQ(notes[1].appearance.id, "a2");
    EXPECT_TRUE(f.store.getVerseNoteAppearancesForVerse("john", 3, 17).isEmpty());
    EXPECT_EQ(queryIdsOf(f.store.getReaderMarksForChapter("john", 3)), QStringList{"m1"}) << "book ids compared with case";
}
