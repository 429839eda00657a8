/*
 * Runs the study store against a repository kept in memory and checks the ids it mints, the reader
 * marks it keeps and the passages it builds from a Bible text. Every test wires the same chain by
 * pointer, from preferences to repository to store, so the objects must be declared in that order
 * to outlive the store. Time comes from a fake clock wherever ids are checked. The count behind
 * minted ids belongs to the process rather than to a store, which is why tests must keep to
 * separate moments.
 */
#include "features/study/application/bible_study_store.h"

#include "data/local_bible_study_repository.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

TEST(BibleStudyStoreTest, MintedIdsStayApartWithinOneMillisecond)
{
    // Minting is counted per millisecond for the whole process: a moment no other test uses.
    FakeClock clock(QDateTime(QDate(2030, 6, 1), QTime(8, 0), Qt::UTC));
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, &clock});
    const QString ms = QString::number(clock.nowMs());
    // The first id of a millisecond has no suffix and later ones count from 2. The count is shared
    // between prefixes, so the note minted third gets "-3" although it is the first note. One
    // millisecond later the count starts over.
    EXPECT_EQ(store.mintId("mark"), "mark-" + ms);
    EXPECT_EQ(store.mintId("mark"), "mark-" + ms + "-2");
    EXPECT_EQ(store.mintId("note"), "note-" + ms + "-3");
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(store.mintId("mark"), "mark-" + QString::number(clock.nowMs()));
}

TEST(BibleStudyStoreTest, PassagesAreFoundByTheirId)
{
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr});
    BibleStudySnapshot snapshot;
    BiblePassage passage;
    passage.id = QStringLiteral("john_3_16");
    snapshot.passages.append(passage);
    TestSupport::runTask(store.replaceData(snapshot));
    EXPECT_EQ(store.getPassageById("john_3_16"), passage);
    // The neighbouring id shares everything but its last digit, so a match by prefix or by chapter
    // would show up here.
    EXPECT_FALSE(store.getPassageById("john_3_17"));
}

namespace {

// Members are built in declaration order and each takes the address of an earlier one, so clock,
// prefs and repository must stay above the store; destruction in reverse then removes the store
// first.
struct MarkStoreFixture
{
    FakeClock clock;
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, &clock}};
    int notified = 0;

    MarkStoreFixture()
    {
        // Each fixture mints in milliseconds of its own (the minting state is process-wide).
        static int fixtures = 0;
        // The counter is static while the clock is new in each fixture: the first fixture moves on
        // one hour, the second two.
        clock.advance(std::chrono::hours(++fixtures));
        store.clear();
        // Connected after clear(), so a notification from the clearing itself is not counted.
        QObject::connect(&store, &BibleStudyStore::changed, [this] { ++notified; });
    }

    // The clock isn't moved, so all marks of one fixture fall in the same millisecond and are told
    // apart by suffix alone. The count of 36 verses is passed for every chapter and merely has to
    // come back unchanged.
    Markup add(const QString &book, int chapter, int verse)
    {
        BibleStudyStore::ReaderMarkInput input;
        input.bookId = book;
        input.chapter = chapter;
        input.chapterVerseCount = 36;
        input.color = "#E0951F";
        input.selection.verseIndex = verse;
        input.translationId = "kjv";
        return TestSupport::runTask(store.addReaderMark(input));
    }
};

} // namespace

TEST(BibleStudyStoreTest, ReaderMarksAreAddedChangedRemovedAndRestoredOnce)
{
    MarkStoreFixture f;
    const Markup first = f.add("john", 3, 16);
    const Markup second = f.add("john", 3, 17);
    f.add("john", 4, 1);
    EXPECT_EQ(first.id, "mark-" + QString::number(f.clock.nowMs()));
    EXPECT_EQ(second.id, first.id + "-2");
    EXPECT_EQ(first.createdAt, f.clock.nowMs());
    EXPECT_EQ(first.chapterVerseCount, 36);
    EXPECT_EQ(f.notified, 3);
    EXPECT_EQ(f.store.getReaderMarksForChapter("john", 3), (QList<Markup>{first, second}));

    // The copy keeps the id; the update swaps it in at the old mark's place, so it is still first
    // in the chapter.
    Markup boxed = first.copyWith({.type = MarkupType::box, .label = QStringLiteral("grace")});
    TestSupport::runTask(f.store.updateMarkup(first.id, boxed));
    EXPECT_EQ(f.store.getReaderMarksForChapter("john", 3).first(), boxed);

    TestSupport::runTask(f.store.removeMarkup(first.id));
    EXPECT_EQ(f.store.getReaderMarksForChapter("john", 3), QList<Markup>{second});
    // Restoring appends, so the mark now comes after the second one. The repeated call must find
    // its id present and add nothing.
    TestSupport::runTask(f.store.restoreMarkup(boxed));
    TestSupport::runTask(f.store.restoreMarkup(boxed));
    EXPECT_EQ(f.store.getReaderMarksForChapter("john", 3), (QList<Markup>{second, boxed}));

    // What was saved is what a reload reads.
    BibleStudyStore reloaded(BibleStudyStoreDeps{&f.repository, nullptr, &f.clock});
    // A new store on the same repository reads nothing until it is initialised. The changed type
    // and label and the order after the restore must all have been saved.
    TestSupport::runTask(reloaded.initialize());
    EXPECT_EQ(reloaded.getReaderMarksForChapter("john", 3), (QList<Markup>{second, boxed}));
}

namespace {

// One translation's text: John 3 in memory, chapter 4 only through the asynchronous read.
class PassageText final : public BibleTextSource
{
public:
    // Governs both the loaded check and the index, which throws when this is false. loadBibleData
    // doesn't set it, so a text marked as not loaded stays that way.
    bool loaded = true;
    BibleIndex index;

    PassageText()
    {
        BibleBookMeta john;
        john.id = "john";
        john.name = "John";
        index.books.append(john);
    }
    QCoro::Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return loaded; }
    const BibleIndex &getBibleIndex(const QString &id) const override
    {
        if (!loaded) {
            throw StateError("Bible index not loaded for " + id);
        }
        return index;
    }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    QCoro::Task<QList<BibleVerseData>> getChapterVerses(QString, int chapter, QString) override
    {
        // Thrown inside the coroutine, so the error reaches the caller when the task is awaited,
        // not at the call.
        if (chapter != 4) {
            throw StateError("no chapter");
        }
        co_return QList<BibleVerseData>{{1, "When therefore the Lord knew"}};
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int chapter, const QString &) const override
    {
        if (chapter != 3) {
            // No value means "not in memory", unlike an empty list, and sends the store on to the
            // asynchronous read.
            return std::nullopt;
        }
        return QList<BibleVerseData>{{16, "For God so loved the world,"}, {17, "For God sent not his Son"}, {18, "He that believeth"}};
    }
};

} // namespace

TEST(BibleStudyStoreTest, PassagesForARangeAreStoredOnceFromTheText)
{
    MarkStoreFixture f;
    PassageText text;
    EXPECT_EQ(TestSupport::runTask(f.store.ensurePassageForRange("john", 3, 16, 17, "kjv", &text)), QString("john_3_16-17"));
    const std::optional<BiblePassage> passage = f.store.getPassageById("john_3_16-17");
    ASSERT_TRUE(passage);
    EXPECT_EQ(passage->text, "For God so loved the world, For God sent not his Son");
    EXPECT_EQ(passage->reference, (BibleReference{"John", 3, 16, 17}));
    ASSERT_EQ(passage->verses.size(), 2);
    // A verse's id is the passage's id, a hyphen and the verse number: "john_3_16-17" and 17.
    EXPECT_EQ(passage->verses[1].id, "john_3_16-17-17");
    // Asked again, the stored one answers and nothing is added.
    EXPECT_EQ(TestSupport::runTask(f.store.ensurePassageForRange("john", 3, 16, 17, "kjv", &text)), QString("john_3_16-17"));
    EXPECT_EQ(f.store.currentSnapshot().passages.size(), 1);
    // One verse, through the chapter read.
    EXPECT_EQ(TestSupport::runTask(f.store.ensurePassageForRange("john", 4, 1, 1, "kjv", &text)), QString("john_4_1"));

    struct Refused
    {
        const char *name;
        QString book;
        int chapter;
        int first;
        int last;
    };
    // The chapter 3 rows are answered from memory or turned down before that; only chapter 5 gets
    // as far as the asynchronous read, whose exception must come back as no value.
    const QList<Refused> refused = {
        {"malformed book", "../john", 3, 16, 16},
        {"reversed range", "john", 3, 17, 16},
        {"no such verses", "john", 3, 40, 41},
        {"chapter that fails to load", "john", 5, 1, 2},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TestSupport::runTask(f.store.ensurePassageForRange(r.book, r.chapter, r.first, r.last, "kjv", &text)), std::nullopt);
    }
    text.loaded = false;
    // Verse 18 is in the text and not yet stored as a passage, so only the unloaded text can
    // explain the refusal.
    EXPECT_EQ(TestSupport::runTask(f.store.ensurePassageForRange("john", 3, 18, 18, "kjv", &text)), std::nullopt);
    // The two are john_3_16-17 and john_4_1; a refused range leaves nothing behind.
    EXPECT_EQ(f.store.currentSnapshot().passages.size(), 2);
}
