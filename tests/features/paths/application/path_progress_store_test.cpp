/*
 * Drives the progress store of the study paths through a user's actions and checks each result in
 * three places: the store itself, the stored preferences and the remote rows. Local writes are
 * checked right after the task has run, while remote ones arrive later and are waited for. The
 * fixture's clock supplies the timestamps, and these decide which side wins when a pull is merged.
 * Most tests therefore first let the initial pull finish through load() and only then act; the
 * merge test seeds both sides before it.
 */
#include "features/paths/application/path_progress_store.h"

#include "paths_progress_sync_fixture.h"
#include "services/preferences/kept_aside_values.h"

#include <QSignalSpy>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The base fixture is built before this class's members, so prefs, clock and streak exist when
// store takes their addresses, and they outlive it.
class PathProgressStoreTest : public PathsProgressSyncTest
{
protected:
    // The pull may still be under way when initialize() returns, so this waits until the count has
    // risen. The count is read beforehand; read afterwards, it could already include the pull and
    // the wait would run out.
    void load(PathProgressStore &target)
    {
        const qsizetype before = pulls(PathProgressStore::kCollection);
        runTask(target.initialize());
        ASSERT_TRUE(waitFor([&] { return pulls(PathProgressStore::kCollection) > before; }));
    }
    QString progressKey() const { return userKey(PathProgressStore::kProgressKey); }

    PathProgressStore store{PathProgressStoreDeps{&prefs, &clock, &streak}};
};

} // namespace

TEST_F(PathProgressStoreTest, AdvancingAndCompletingPersistBeforeTheyNotifyThenUpsert)
{
    load(store);
    std::optional<QString> storedAtNotice;
    // Reads the preferences at the moment of the signal. If the store notified before writing, the
    // captured value would be the older one and differ from the final one below.
    QObject::connect(&store, &PathProgressStore::changed, [&] { storedAtNotice = prefs.getString(progressKey()); });
    EXPECT_EQ(store.progressFor(QStringLiteral("wsc:1")), PathProgress{});

    runTask(store.advance(QStringLiteral("wsc:1"), 2, 1, 6));
    EXPECT_EQ(storedAtNotice, prefs.getString(progressKey()));
    const qint64 first = clock.nowMs();
    // The fields are completed, question, correct, total, runs, completion time and update time.
    // Advancing sets the position and score and the update time, but leaves runs and completion
    // time at 0.
    EXPECT_EQ(store.progressFor(QStringLiteral("wsc:1")), (PathProgress{false, 2, 1, 6, 0, 0, first}));
    clock.advance(1min);
    EXPECT_TRUE(runTask(store.complete(QStringLiteral("wsc:1"), 5, 6)));
    const qint64 done = clock.nowMs();
    // Completing puts the question back to 0 for the next run, raises runs to 1 and sets both
    // times to now.
    EXPECT_EQ(store.progressFor(QStringLiteral("wsc:1")), (PathProgress{true, 0, 5, 6, 1, done, done}));
    clock.advance(1min);
    runTask(store.advance(QStringLiteral("wsc:1"), 3, 2, 6));
    EXPECT_EQ(store.progressFor(QStringLiteral("wsc:1")), (PathProgress{true, 3, 2, 6, 1, done, clock.nowMs()}))
        << "a new run keeps the completion";
    EXPECT_TRUE(streak.isStepDone(PathProgressStore::pathsStreakStepId(QStringLiteral("wsc:1"))));

    // Another path the same day: the day was banked by the first.
    EXPECT_FALSE(runTask(store.complete(QStringLiteral("wsc:2"), 4, 4)));
    EXPECT_TRUE(store.completedToday());
    EXPECT_EQ(store.completedCount(QStringLiteral("wsc")), 2);
    // A set of size 0 is never complete, although two completed paths are more than none.
    EXPECT_FALSE(store.setComplete(QStringLiteral("wsc"), 0));
    EXPECT_TRUE(store.setComplete(QStringLiteral("wsc"), 2));
    // Paths 1 and 2 are done, so the first open one of the twelve is number 3.
    EXPECT_EQ(store.activeIndex(QStringLiteral("wsc"), 12), 3);

    // Compares the whole string, so key order and field names are pinned too. The second time fits
    // three fields because the clock has not moved since wsc:1 was last advanced.
    EXPECT_EQ(*prefs.getString(progressKey()),
        QStringLiteral(R"({"wsc:1":{"completed":true,"question":3,"correct":2,"total":6,"runs":1,"completedAtMs":%1,"updatedAtMs":%2},)"
                       R"("wsc:2":{"completed":true,"question":0,"correct":4,"total":4,"runs":1,"completedAtMs":%2,"updatedAtMs":%2}})")
            .arg(done)
            .arg(clock.nowMs()));
    // Waits for question 3 and not just for a row, since the earlier writes of wsc:1 may already
    // have created one.
    ASSERT_TRUE(waitFor([&] {
        return row(PathProgressStore::kCollection, QStringLiteral("wsc:1"))["data"]["question"] == 3
            && !row(PathProgressStore::kCollection, QStringLiteral("wsc:2")).is_null();
    }));
    EXPECT_EQ(rowTimeMs(PathProgressStore::kCollection, QStringLiteral("wsc:1")), clock.nowMs());

    // The next day nothing was completed yet.
    clock.advance(24h);
    EXPECT_FALSE(store.completedToday());
}

TEST_F(PathProgressStoreTest, ChoosingAndResettingASet)
{
    load(store);
    runTask(store.complete(QStringLiteral("wsc:1"), 3, 3));
    runTask(store.advance(QStringLiteral("wsc:2"), 1, 1, 3));
    runTask(store.complete(QStringLiteral("heidelberg:1"), 3, 3));
    // This id shares the letters of "wsc" but belongs to another set. It guards against a reset
    // that matches by prefix without the colon.
    runTask(store.advance(QStringLiteral("wscx:1"), 1, 1, 3));
    // The row has to be there before the reset, so that the check for a missing tombstone further
    // down looks at a real row.
    ASSERT_TRUE(waitFor([&] { return !row(PathProgressStore::kCollection, QStringLiteral("wscx:1")).is_null(); }));

    // Attached after the setup, so the count starts at 0 and covers only the choices and resets.
    QSignalSpy notified(&store, &PathProgressStore::changed);
    runTask(store.chooseSet(QStringLiteral("heidelberg")));
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(prefs.getString(userKey(PathProgressStore::kSetKey)), QStringLiteral("heidelberg"));
    runTask(store.chooseSet(QStringLiteral("heidelberg")));
    EXPECT_EQ(notified.count(), 1) << "the chosen set again does nothing";

    // A set without entries changes nothing, so no notice is sent.
    runTask(store.resetSet(QStringLiteral("nothing-here")));
    EXPECT_EQ(notified.count(), 1);
    // Copied before the reset, because the expected result is worked out from the old state.
    const PathProgressMap before = store.progress();
    runTask(store.resetSet(QStringLiteral("wsc")));
    EXPECT_EQ(notified.count(), 2);
    EXPECT_EQ(store.progress(), PathProgressStore::withoutSet(before, QStringLiteral("wsc")).kept) << "the reset is the split's";
    QStringList left;
    for (const auto &[id, progress] : store.entries()) {
        left.append(id);
    }
    EXPECT_EQ(left, QStringList({"heidelberg:1", "wscx:1"}));
    // The opening quote and the colon are part of the search, so "wscx:1" does not match.
    EXPECT_FALSE(prefs.getString(progressKey())->contains(QStringLiteral("\"wsc:")));
    EXPECT_EQ(store.selectedSetId(), QStringLiteral("heidelberg"));
    // The reset reaches the remote side as a deletion time on each row. The rows stay, so other
    // devices can learn of it.
    ASSERT_TRUE(waitFor([&] {
        return !row(PathProgressStore::kCollection, QStringLiteral("wsc:1"))["deleted_at"].is_null()
            && !row(PathProgressStore::kCollection, QStringLiteral("wsc:2"))["deleted_at"].is_null();
    }));
    EXPECT_TRUE(row(PathProgressStore::kCollection, QStringLiteral("wscx:1"))["deleted_at"].is_null());

    // A restart reads the chosen set as plain text.
    PathProgressStore restarted{PathProgressStoreDeps{&prefs, &clock, &streak}};
    runTask(restarted.initialize());
    EXPECT_EQ(restarted.selectedSetId(), QStringLiteral("heidelberg"));
    EXPECT_EQ(restarted.progress(), store.progress());
}

TEST_F(PathProgressStoreTest, StoredProgressThatDoesNotReadWholeIsKeptAsideAndDropped)
{
    // One bad entry condemns the whole value: in the third case wsc:1 is readable, yet nothing is
    // loaded. An empty object counts as a valid entry with default fields, so the last case loads
    // two.
    const struct
    {
        const char *stored;
        bool keptAside;
        qsizetype entries;
    } cases[] = {
        {"not json", true, 0},
        {"[]", true, 0},
        {R"({"wsc:1":{"completed":true},"wsc:2":5})", true, 0},
        {"", false, 0},
        {R"({"wsc:1":{"completed":true},"wsc:2":{}})", false, 2},
    };
    for (const auto &c : cases) {
        // Each case has its own preferences, so a copy kept aside in one cannot show up in the
        // next.
        MemoryPreferenceStore own;
        own.setString(progressKey(), QString::fromUtf8(c.stored));
        PathProgressStore reading{PathProgressStoreDeps{&own, &clock, &streak}};
        runTask(reading.initialize());
        EXPECT_TRUE(reading.isInitialized());
        EXPECT_EQ(reading.progress().size(), c.entries) << c.stored;
        EXPECT_EQ(own.getString(KeptAsideValues::copyKey(progressKey(), 1)),
            c.keptAside ? std::optional<QString>(QString::fromUtf8(c.stored)) : std::nullopt)
            << c.stored;
        // This write replaces the stored progress, after which the copy is the only place the
        // unreadable text survives. For readable values it also shows that writing makes no copy.
        runTask(reading.advance(QStringLiteral("wsc:3"), 1, 1, 2));
        EXPECT_EQ(own.getString(KeptAsideValues::copyKey(progressKey(), 1)).has_value(), c.keptAside) << "kept after the write";
    }
}

TEST_F(PathProgressStoreTest, APullMergesAndPushesOnlyNewerEntriesInOneBatch)
{
    // Stored before load() so that initialize() reads it and the pull has something to merge with.
    prefs.setString(progressKey(),
        QStringLiteral(R"({"wsc:1":{"completed":true,"runs":1,"updatedAtMs":5000},"wsc:2":{"question":2,"updatedAtMs":3000},)"
                       R"("wsc:3":{"question":1,"updatedAtMs":1000},"wsc:4":{"question":1,"updatedAtMs":0}})"));
    seedRow(PathProgressStore::kCollection, QStringLiteral("wsc:1"), PathProgress{false, 1, 0, 0, 0, 0, 4000}.toJson(), 4000);
    seedRow(PathProgressStore::kCollection, QStringLiteral("wsc:2"), PathProgress{true, 0, 3, 3, 2, 2500, 3000}.toJson(), 3000);
    // Reset on another device after wsc:3 last changed here.
    seedRow(PathProgressStore::kCollection, QStringLiteral("wsc:3"), PathProgress{}.toJson(), 2000, true);
    seedRow(PathProgressStore::kCollection, QStringLiteral("wsc:9"), PathProgress{true, 0, 1, 1, 1, 900, 900}.toJson(), 900);
    // Cleared after the seeding, so the count below covers only what the store itself sends.
    emulator.clearRequestLog();
    load(store);
    ASSERT_TRUE(waitFor([&] { return rowPosts() == 1; }));
    // Leaves time for a second post to turn up, which is why the count is checked again below.
    TestSupport::pumpEventsFor(50ms);
    // Both sides are stamped 3000. The merged entry keeps question 2 from here and takes the
    // completion, score and runs from the row.
    EXPECT_EQ(store.progressFor(QStringLiteral("wsc:2")), (PathProgress{true, 2, 3, 3, 2, 2500, 3000}));
    EXPECT_EQ(store.progressFor(QStringLiteral("wsc:3")), (PathProgress{false, 1, 0, 0, 0, 0, 1000})) << "a tombstone keeps the entry";
    EXPECT_TRUE(store.progressFor(QStringLiteral("wsc:9")).completed);
    EXPECT_TRUE(prefs.getString(progressKey())->contains("wsc:9"));

    // wsc:1 is newer than its row and wsc:4 has none; wsc:2 is equal and wsc:3 older than
    // its tombstone.
    EXPECT_EQ(rowPosts(), 1);
    EXPECT_EQ(row(PathProgressStore::kCollection, QStringLiteral("wsc:1"))["data"]["completed"], true);
    // An entry that has no row is pushed even when its update time is 0.
    EXPECT_EQ(rowTimeMs(PathProgressStore::kCollection, QStringLiteral("wsc:4")), 0);
    EXPECT_FALSE(row(PathProgressStore::kCollection, QStringLiteral("wsc:3"))["deleted_at"].is_null());
    // The row still has its own question 0, so a merge at equal times changes only the local side.
    EXPECT_EQ(row(PathProgressStore::kCollection, QStringLiteral("wsc:2"))["data"]["question"], 0);
    EXPECT_EQ(UserRowSyncRefresh::namesForTesting(), QStringList({PathProgressStore::kCollection}));

    // Changed again, it goes out and revives the row.
    clock.advance(1min);
    runTask(store.advance(QStringLiteral("wsc:3"), 2, 1, 4));
    ASSERT_TRUE(waitFor([&] { return row(PathProgressStore::kCollection, QStringLiteral("wsc:3"))["deleted_at"].is_null(); }));
}

TEST_F(PathProgressStoreTest, APullThatReturnsAfterAUserSwitchIsDropped)
{
    load(store);
    // Seeded after the first pull, so only the sync below could bring this entry in.
    seedRow(PathProgressStore::kCollection, QStringLiteral("wsc:1"), PathProgress{true, 0, 1, 1, 1, 900, 900}.toJson(), 900);
    slowNextFetch();
    // Started without waiting, so that the user changes while the slowed fetch is still out.
    auto syncing = TestSupport::start(store.syncFromRemote());
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    ASSERT_TRUE(TestSupport::waitUntilReady(syncing, 5s));
    EXPECT_TRUE(store.progress().isEmpty());
    // The late rows must not be stored under the new user's key either, where they would pass for
    // that user's progress.
    EXPECT_FALSE(prefs.contains(QStringLiteral("study_paths_progress_user_someone-else")));
}
