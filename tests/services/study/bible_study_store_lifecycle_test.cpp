// The study store's load, clear and save: what is saved, pushed and announced, and in
// which order, from the first initialize on.

#include "services/study/bible_study_store.h"

#include "data/default_topics.h"
#include "data/local_bible_study_repository.h"
#include "recording_preference_store.h"
#include "services/session/user_session.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/mint_id.h"
#include "services/study/note_document.h"
#include "services/sync/library_sync_service.h"
#include "study_samples.h"
#include "test_support.h"
#include "utils/clock.h"

#include <QFile>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// A millisecond no other test of this program mints in: the minting state is process-wide.
QDateTime lifecycleMoment(int n)
{
    // Each number is one second of its own, so ids minted under different numbers cannot share a
    // millisecond and pick up an unexpected counter suffix.
    return QDateTime(QDate(2031, 3, 1), QTime(9, 0), Qt::UTC).addMSecs(n * 1000);
}

struct LifecycleFixture
{
    explicit LifecycleFixture(int moment = 0)
        : clock(lifecycleMoment(moment))
    {
        // The session user is process-wide. It is reset here and in the destructor, so a test that
        // signs a user in does not change the preference keys of the next one.
        UserSession::setFromSupabaseUserId(std::nullopt);
        QObject::connect(&store, &BibleStudyStore::changed, [this] { events.append(QStringLiteral("changed")); });
    }
    ~LifecycleFixture() { UserSession::setFromSupabaseUserId(std::nullopt); }

    // The sync service has no backend here and logs every push it skips, so the number of those
    // lines is the number of pushes attempted.
    int pushes() const { return log.linesStartingWith(QStringLiteral("[SyncService] push SKIPPED")).size(); }
    void record(const QString &what) { events.append(what); }

    // Members are built from the top down and destroyed in reverse, and later ones hold pointers
    // to earlier ones. The paths and the log therefore come first and the store after everything
    // it uses.
    TestSupport::ScopedAppPaths paths;
    LogCapture log;
    FakeClock clock;
    RecordingPreferenceStore prefs;
    LibrarySyncService librarySync{nullptr};
    CommentaryStorageService storage{CommentaryStorageDeps{&prefs, &librarySync, nullptr, BackendReader{}}};
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, &clock, &storage, &prefs}};
    QStringList events;
};

BibleStudyStore::ReaderMarkInput lifecycleMark()
{
    BibleStudyStore::ReaderMarkInput input;
    input.bookId = QStringLiteral("john");
    input.chapter = 3;
    input.color = QStringLiteral("#FFEB3B");
    input.translationId = QStringLiteral("kjv");
    return input;
}

} // namespace

TEST(BibleStudyStoreLifecycleTest, NothingIsSavedPushedOrAnnouncedBeforeTheFirstLoad)
{
    LifecycleFixture f;
    const Markup mark = runTask(f.store.addReaderMark(lifecycleMark()));
    EXPECT_EQ(f.store.currentSnapshot().markups, QList<Markup>{mark}) << "memory holds the change";
    // Before a load the store does not know what is stored. Saving now would write a data set of
    // this one mark over whatever the preferences hold.
    EXPECT_TRUE(f.prefs.writes.isEmpty());
    EXPECT_EQ(f.pushes(), 0);
    EXPECT_TRUE(f.events.isEmpty());

    // After clear the store is empty but saves the next change whole.
    f.store.clear();
    EXPECT_TRUE(f.store.isInitialized());
    EXPECT_TRUE(f.store.currentSnapshot().markups.isEmpty());
    EXPECT_TRUE(f.prefs.writes.isEmpty()) << "clear saves nothing";
    runTask(f.store.addReaderMark(lifecycleMark()));
    EXPECT_EQ(f.prefs.batches, 1);
    EXPECT_EQ(f.pushes(), 1);
    // One signal is from clear and one from the mark added after it; the mark added before the
    // load gave none.
    EXPECT_EQ(f.events, (QStringList{"changed", "changed"}));
    // The change was a mark, yet the topics were written too: a save writes the whole data set,
    // empty lists included.
    EXPECT_EQ(f.prefs.getString(QStringLiteral("bible_topics_user_1")), QStringLiteral("[]"));
}

TEST(BibleStudyStoreLifecycleTest, LoadingDropsRepeatedPassagesAndNotifiesOnce)
{
    LifecycleFixture f(1);
    BibleStudySnapshot stored = StudySamples::everyKind();
    stored.passages
        = {StudySamples::passage("john_3_16", "first"), StudySamples::passage("acts_2_1"), StudySamples::passage("john_3_16", "second")};
    f.repository.saveNow(stored);
    // The setup wrote through the same preferences, so its writes are dropped to leave only those
    // that loading makes.
    f.prefs.writes.clear();
    runTask(f.store.initialize());
    const BibleStudySnapshot loaded = f.store.currentSnapshot();
    ASSERT_EQ(loaded.passages.size(), 2);
    // Of two passages with one id the first is kept, in its place, and the later one is ignored.
    EXPECT_EQ(loaded.passages[0].text, "first");
    EXPECT_EQ(loaded.passages[1].id, "acts_2_1");
    EXPECT_EQ(loaded.notes, stored.notes);
    EXPECT_EQ(loaded.verseNoteAppearances, stored.verseNoteAppearances);
    EXPECT_EQ(f.events, QStringList{"changed"});
    // The only write is the flag that the note migration is done. Dropping the repeated passage
    // happens in memory and is not saved back by the load.
    EXPECT_EQ(f.prefs.writes, QStringList{"set study_note_one_per_passage_v1_user_1"});
    EXPECT_EQ(f.pushes(), 0);

    // Syncing is announced only when it changes.
    f.store.setSyncing(false);
    f.store.setSyncing(true);
    f.store.setSyncing(true);
    // One signal came from loading and one from the change to true. Setting the value already held
    // adds none.
    EXPECT_EQ(f.events.size(), 2);
    EXPECT_TRUE(f.store.isSyncing());
}

TEST(BibleStudyStoreLifecycleTest, MergedNotesAreAnnouncedThenSavedAndPushedOnce)
{
    LifecycleFixture f(2);
    BibleStudySnapshot stored;
    // n1 and n2 are on the same passage and get merged; n3 is on another passage and stays, which
    // leaves two notes.
    stored.notes = {StudySamples::note("n1", "one"), StudySamples::note("n2", "two"), StudySamples::note("n3", "other", 1, "acts_2_1")};
    f.repository.saveNow(stored);
    f.prefs.writes.clear();
    f.prefs.batches = 0;
    // Qt calls slots in the order they were connected, so each signal appends "changed" from the
    // fixture and then the number of batches written so far.
    QObject::connect(&f.store, &BibleStudyStore::changed, [&f] { f.record(QStringLiteral("saved=%1").arg(f.prefs.batches)); });
    runTask(f.store.initialize());
    // The merged notes are saved after initialize has returned, so the test has to wait for the
    // batch. The short pumping afterwards would bring to light a second save or signal.
    ASSERT_TRUE(TestSupport::waitFor([&f] { return f.prefs.batches == 1; }));
    TestSupport::pumpEventsFor(std::chrono::milliseconds(20));
    // The first signal shows the merged notes before they are saved, the second follows the save.
    EXPECT_EQ(f.events, (QStringList{"changed", "saved=0", "changed", "saved=1"}));
    EXPECT_EQ(f.pushes(), 1);
    ASSERT_EQ(f.store.currentSnapshot().notes.size(), 2);
    const Json savedNotes = parseJson(f.prefs.getString("bible_notes_user_1").value_or(QString()));
    ASSERT_EQ(savedNotes.size(), 2u);
    EXPECT_EQ(StudyNote::fromJson(savedNotes.at(0)), f.store.currentSnapshot().notes.first());
    // The backup of the unmerged notes is the very first write. In the other order a failure in
    // between could leave the original notes nowhere.
    EXPECT_EQ(f.prefs.writes.first(), "set bible_notes_premerge_backup_v1_user_1");

    // A later load runs no migration again.
    f.prefs.batches = 0;
    runTask(f.store.initialize());
    TestSupport::pumpEventsFor(std::chrono::milliseconds(20));
    EXPECT_EQ(f.prefs.batches, 0);
}

TEST(BibleStudyStoreLifecycleTest, AFailedSaveAfterTheMergeIsLoggedAndTheStoreGoesOn)
{
    LifecycleFixture f(3);
    BibleStudySnapshot stored;
    stored.notes = {StudySamples::note("n1", "one"), StudySamples::note("n2", "two")};
    f.repository.saveNow(stored);
    // Only the notes key fails, so the backup can still be written and the failure hits just the
    // save of the merged notes.
    f.prefs.failWrite = [](const QString &key) { return key == QStringLiteral("bible_notes_user_1"); };
    runTask(f.store.initialize());
    ASSERT_TRUE(
        TestSupport::waitFor([&f] { return !f.log.lines().filter(QStringLiteral("BibleStudyStore merged notes save")).isEmpty(); }));
    EXPECT_EQ(f.store.currentSnapshot().notes.size(), 1);
    EXPECT_EQ(f.pushes(), 0);
    f.prefs.failWrite = nullptr;
    // The merge stayed in memory after the failed save, so the next change, although only a mark,
    // writes the merged note along with it.
    runTask(f.store.addReaderMark(lifecycleMark()));
    EXPECT_EQ(StudyNote::fromJson(parseJson(f.prefs.getString("bible_notes_user_1").value_or(QString())).at(0)).id, "n1");
}

TEST(BibleStudyStoreLifecycleTest, AFailedLoadChangesNothing)
{
    LifecycleFixture f(4);
    f.repository.saveNow(StudySamples::everyKind());
    runTask(f.store.initialize());
    const BibleStudySnapshot before = f.store.currentSnapshot();
    f.prefs.setString(QStringLiteral("bible_markups_user_1"), QString());
    f.events.clear();
    EXPECT_ANY_THROW(runTask(f.store.initialize()));
    // Equality of the whole snapshot shows that the load replaces nothing until it has read
    // everything; a load that stopped halfway would leave a mixture of old and new lists.
    EXPECT_EQ(f.store.currentSnapshot(), before);
    EXPECT_TRUE(f.events.isEmpty());
}

// A new user's unreadable data is kept before clear and the next change write over it.
TEST(BibleStudyStoreLifecycleTest, TheValuesOfAFailedReloadAreKeptBeforeTheyAreSavedOver)
{
    LifecycleFixture f(5);
    runTask(f.store.initialize());
    // Changing the user only changes the keys, which now end in "_user_7". The store still holds
    // the previous user's data until it loads again.
    UserSession::setFromSupabaseUserId(QStringLiteral("7"));
    const QString malformed = QStringLiteral("[{\"id\":\"n1\",\"passageId\":");
    f.prefs.setString(QStringLiteral("bible_notes_user_7"), malformed);
    EXPECT_ANY_THROW(runTask(f.store.initialize()));
    // Clearing lets the store save again after the failed load, so the mark below overwrites the
    // notes key. The backup has to exist before that.
    f.store.clear();
    runTask(f.store.addReaderMark(lifecycleMark()));

    const Json backup = parseJsonObject(f.prefs.getString(QStringLiteral("bible_unreadable_backup_v1_user_7")).value_or(QString()));
    // The backup is an object from preference key to the raw text found there, kept unparsed
    // because it could not be parsed.
    EXPECT_EQ(backup, (Json{{"bible_notes_user_7", ss(malformed)}}));
    EXPECT_EQ(f.store.currentSnapshot().markups.size(), 1);
    EXPECT_EQ(f.log.lines().filter(QStringLiteral("bible_unreadable_backup_v1_user_7")).size(), 1);
}

TEST(BibleStudyStoreLifecycleTest, ReloadingKeepsTheInstalledCommentaries)
{
    LifecycleFixture f(6);
    QFile file(f.paths.root() + QStringLiteral("/mhcc.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"meta":{"category":"Puritans","author":"Matthew Henry"},"entries":{"Psalms":{"23":{"1":[{"t":"A shepherd."}]}}}})");
    // Closed before the install so that the buffered text is on disk when the file is read.
    file.close();
    CommentaryManifestEntry entry;
    entry.id = QStringLiteral("mhcc");
    entry.author = QStringLiteral("Matthew Henry");
    entry.category = QStringLiteral("Puritans");
    entry.dataPath = file.fileName();
    runTask(f.storage.install(entry));

    runTask(f.store.initialize());
    // Loading the study data does not bring the commentaries along; they are hydrated in a step of
    // their own.
    EXPECT_FALSE(f.store.commentariesHydrated());
    f.events.clear();
    runTask(f.store.hydrateCommentaries());
    EXPECT_TRUE(f.store.commentariesHydrated());
    EXPECT_FALSE(f.store.commentariesLoading());
    EXPECT_EQ(f.events, (QStringList{"changed", "changed"})) << "the loaded list, then the end of hydration";
    ASSERT_EQ(f.store.commentaries().size(), 1);

    f.events.clear();
    runTask(f.store.hydrateCommentaries());
    EXPECT_TRUE(f.events.isEmpty()) << "a second hydration does nothing";
    runTask(f.store.hydrateHymnLibrary());
    runTask(f.store.initialize());
    EXPECT_TRUE(f.store.hymnLibrary());
    // Reloading and clearing replace the user's study data only. The hymn library and the
    // commentaries are not part of it and survive both.
    f.store.clear();
    EXPECT_TRUE(f.store.hymnLibrary());
    EXPECT_EQ(f.store.commentaries().size(), 1);
    EXPECT_EQ(f.store.getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).size(), 1);

    // A list a storage listener filled is only marked hydrated.
    BibleStudyStore other{BibleStudyStoreDeps{&f.repository, nullptr, &f.clock, &f.storage, &f.prefs}};
    // The reload fills the list without marking it hydrated. Hydration then has only the flag to
    // set, which it does without a signal, and the listener is connected late enough to see just
    // that step.
    runTask(other.reloadCommentariesFromStorage());
    int notified = 0;
    QObject::connect(&other, &BibleStudyStore::changed, [&notified] { ++notified; });
    runTask(other.hydrateCommentaries());
    EXPECT_TRUE(other.commentariesHydrated());
    EXPECT_EQ(notified, 0);
}

TEST(BibleStudyStoreLifecycleTest, MintedIdsShareOneCounterAcrossPrefixesAndStores)
{
    // This is a second clock set to the same instant as the fixture's below, so the ids collide by
    // time and not because they share a clock object.
    FakeClock clock(lifecycleMoment(7));
    const QString ms = QString::number(clock.nowMs());
    // The first id of a millisecond has no suffix; the next two get "-2" and "-3" whatever their
    // prefix or caller. A new millisecond starts without a suffix again.
    EXPECT_EQ(mintId("vnote", clock), "vnote-" + ms);
    LifecycleFixture f(7);
    EXPECT_EQ(f.store.mintId("vapp"), "vapp-" + ms + "-2") << "another store, another prefix, the same millisecond";
    EXPECT_EQ(mintId("ref", clock), "ref-" + ms + "-3");
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(mintId("topic", clock), "topic-" + QString::number(clock.nowMs()));
}
