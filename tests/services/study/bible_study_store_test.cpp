/*
 * Exercises id minting, passage lookup and the life of a reader mark on a BibleStudyStore that
 * works over a local repository and in-memory preferences. A fake clock fixes the time, which the
 * expected ids and creation times are built from. Because minting state is shared by the whole
 * process, tests that check ids need moments of their own. The mark test changes data through
 * store tasks run to their end and then opens a second store on the same repository to see what
 * was saved.
 */
#include "services/study/bible_study_store.h"

#include "data/local_bible_study_repository.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

// The count belongs to the millisecond, not to the prefix: two marks and then a note give no
// suffix, "-2" and "-3". The next millisecond starts again without a suffix.
TEST(BibleStudyStoreTest, MintedIdsStayApartWithinOneMillisecond)
{
    // Minting is counted per millisecond for the whole process: a moment no other test uses.
    FakeClock clock(QDateTime(QDate(2030, 6, 1), QTime(8, 0), Qt::UTC));
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, &clock});
    const QString ms = QString::number(clock.nowMs());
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
    // Saved before initialize(), which is when the store reads the repository.
    repository.saveNow(snapshot);
    TestSupport::runTask(store.initialize());
    EXPECT_EQ(store.getPassageById("john_3_16"), passage);
    EXPECT_FALSE(store.getPassageById("john_3_17"));
}

namespace {

// The store points to the repository and the clock, and the repository to prefs, so the members
// must keep this order.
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
        clock.advance(std::chrono::hours(++fixtures));
        // Cleared before the connection is made, so nothing emitted here can reach notified, which
        // has to be exactly 3 after three adds.
        store.clear();
        QObject::connect(&store, &BibleStudyStore::changed, [this] { ++notified; });
    }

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
    // Minted in the same millisecond and counted in notified, but it is in chapter 4 and must stay
    // out of the chapter 3 lists.
    f.add("john", 4, 1);
    EXPECT_EQ(first.id, "mark-" + QString::number(f.clock.nowMs()));
    EXPECT_EQ(second.id, first.id + "-2");
    EXPECT_EQ(first.createdAt, f.clock.nowMs());
    EXPECT_EQ(first.chapterVerseCount, 36);
    EXPECT_EQ(f.notified, 3);
    EXPECT_EQ(f.store.getReaderMarksForChapter("john", 3), (QList<Markup>{first, second}));

    // Only type and label change; the id stays that of first, so the later removal by first.id
    // still finds the mark.
    Markup boxed = first.copyWith({.type = MarkupType::box, .label = QStringLiteral("grace")});
    TestSupport::runTask(f.store.updateMarkup(first.id, boxed));
    EXPECT_EQ(f.store.getReaderMarksForChapter("john", 3).first(), boxed);

    TestSupport::runTask(f.store.removeMarkup(first.id));
    EXPECT_EQ(f.store.getReaderMarksForChapter("john", 3), QList<Markup>{second});
    TestSupport::runTask(f.store.restoreMarkup(boxed));
    // The second restore must change nothing, since the mark is already back. A restored mark goes
    // to the end, so second now comes before boxed.
    TestSupport::runTask(f.store.restoreMarkup(boxed));
    EXPECT_EQ(f.store.getReaderMarksForChapter("john", 3), (QList<Markup>{second, boxed}));

    // What was saved is what a reload reads.
    BibleStudyStore reloaded(BibleStudyStoreDeps{&f.repository, nullptr, &f.clock});
    TestSupport::runTask(reloaded.initialize());
    EXPECT_EQ(reloaded.getReaderMarksForChapter("john", 3), (QList<Markup>{second, boxed}));
}
