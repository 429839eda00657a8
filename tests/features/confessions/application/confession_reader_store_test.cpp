// The confession reader's per-user memory: saved sections and documents, recent
// sections, reading places, and the pull that merges the saved ones with the server's
// rows, over a memory preference store and a scripted row sync.

#include "features/confessions/application/confession_reader_store.h"

#include "confession_row_sync_fixture.h"
#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/session/namespace_migrations.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// A live row has an empty last field. The payload is an empty object, since a bookmark is fully
// described by its id.
SyncedRow readerLiveRow(const char *id, qint64 atMs)
{
    return SyncedRow{QString::fromUtf8(id), Json::object(), QDateTime::fromMSecsSinceEpoch(atMs), std::nullopt};
}

// The last field carries a time here, and that is what marks the row as a tombstone. Both times
// are the same instant.
SyncedRow readerDeletedRow(const char *id, qint64 atMs)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(atMs);
    return SyncedRow{QString::fromUtf8(id), Json::object(), at, at};
}

class ConfessionReaderStoreTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so the store already exists when the user is set.
    // That works because the store reads its keys on loading, not on construction.
    ConfessionReaderStoreTest()
    {
        UserRowSyncRefresh::clearForTesting();
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
    }
    ~ConfessionReaderStoreTest() override
    {
        // The session is process-wide state, so it goes back to signed out for the tests that
        // follow.
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    // Stores made here share the preferences, clock, scheduler and scripted sync, so a second
    // store sees the same stored data but has its own loaded state.
    std::unique_ptr<ConfessionReaderStore> makeStore()
    {
        return std::make_unique<ConfessionReaderStore>(ConfessionReaderStoreDeps{&prefs, &clock, &scheduler, sync.rowSync()});
    }

    // Loading also starts a pull, so a "fetch" call is recorded. Tests that count later calls
    // clear the list first.
    ConfessionReaderStore &loaded()
    {
        runTask(store->initialize());
        return *store;
    }

    // The namespace is read at the time of the call. A test that changes the user must save the
    // earlier user's key beforehand, because the same call gives another key afterwards.
    QString key(const QString &base) const { return base + QLatin1Char('_') + UserSession::currentNamespace(); }

    FakeClock clock;
    FakeScheduler scheduler{&clock};
    MemoryPreferenceStore prefs;
    ScriptedConfessionRowSync sync;
    // The store is declared last because makeStore passes it the addresses of the members above,
    // which must be built before it and outlive it.
    std::unique_ptr<ConfessionReaderStore> store = makeStore();
};

TEST_F(ConfessionReaderStoreTest, TogglingASectionTwiceLeavesTheListAndSendsAnUpsertThenATombstone)
{
    loaded();
    sync.calls.clear();
    // Each entry is the stored list as it stood when the signal fired. The fallback "none" tells a
    // missing key from an empty list: the removal is expected to give "", so an empty list is
    // stored.
    QStringList storedWhenNotified;
    QObject::connect(store.get(), &ConfessionReaderStore::changed, [&] {
        storedWhenNotified.append(prefs.getStringList(key(ConfessionReaderStore::kBookmarksKey)).value_or(QStringList{"none"}).join(','));
    });

    runTask(store->toggleBookmark(QStringLiteral("doc"), QStringLiteral("section")));
    EXPECT_TRUE(store->isBookmarked(QStringLiteral("doc"), QStringLiteral("section")));
    const qint64 savedAt = clock.nowMs();
    // The clock moves on so that the time in the upsert can be told from the time of the removal;
    // the expected call carries the first one.
    clock.advance(1s);
    runTask(store->toggleBookmark(QStringLiteral("doc"), QStringLiteral("section")));
    EXPECT_FALSE(store->isBookmarked(QStringLiteral("doc"), QStringLiteral("section")));
    EXPECT_EQ(store->bookmarks(), QStringList());

    EXPECT_EQ(sync.calls,
        QStringList({QStringLiteral("upsert confession_bookmarks doc::section {} %1").arg(savedAt),
            QStringLiteral("tombstone confession_bookmarks doc::section")}));
    // Each write is stored before anybody hears of it.
    EXPECT_EQ(storedWhenNotified, QStringList({"doc::section", ""}));
}

TEST_F(ConfessionReaderStoreTest, AWholeDocumentBookmarkCountsForTheDocumentButIsNoSavedSection)
{
    loaded();
    runTask(store->toggleBookmark(QStringLiteral("heidelberg"), QStringLiteral("q1")));
    // A whole document is saved in the same list as its sections, with "*" in place of the section
    // id.
    runTask(store->toggleDocumentBookmark(QStringLiteral("heidelberg")));
    runTask(store->toggleBookmark(QStringLiteral("nicene-creed"), QStringLiteral("nicene-2")));

    EXPECT_TRUE(store->isDocumentBookmarked(QStringLiteral("heidelberg")));
    // A saved section does not make its document saved; only the "*" entry does.
    EXPECT_FALSE(store->isDocumentBookmarked(QStringLiteral("nicene-creed")));
    // The latest save comes first, so the three toggles appear in reverse order. The section list
    // checked next keeps that order and leaves out "heidelberg::*".
    EXPECT_EQ(store->bookmarks(), QStringList({"nicene-creed::nicene-2", "heidelberg::*", "heidelberg::q1"}));
    EXPECT_EQ(store->sectionBookmarks(), (QList<ConfessionBookmarkRef>{{"nicene-creed", "nicene-2"}, {"heidelberg", "q1"}}));
    EXPECT_TRUE(sync.calls.contains(QStringLiteral("upsert confession_bookmarks heidelberg::* {} %1").arg(clock.nowMs())));
}

TEST_F(ConfessionReaderStoreTest, RecentSectionsKeepTheTwelveLastWithoutRepeatsAndAreNeverSynced)
{
    QStringList stored;
    for (int i = 1; i <= 14; ++i) {
        stored << QStringLiteral("old::%1").arg(i);
    }
    // With the bad entry the stored list has fifteen items. It sits near the front, so it would
    // take one of the twelve places if it were not dropped.
    stored.insert(1, QStringLiteral("not a reference"));
    prefs.setStringList(key(ConfessionReaderStore::kRecentKey), stored);
    loaded();
    EXPECT_EQ(store->recent().size(), 12) << "an over-long stored list is cut";
    EXPECT_EQ(store->recent().first(), QStringLiteral("old::1"));

    // Thirteen new sections push out all the old ones and also the first of their own: s13 down to
    // s2 remain and s1 is gone.
    for (int i = 1; i <= 13; ++i) {
        runTask(store->recordRecent(QStringLiteral("doc"), QStringLiteral("s%1").arg(i)));
    }
    EXPECT_EQ(store->recent().size(), 12);
    EXPECT_EQ(store->recent().first(), QStringLiteral("doc::s13"));
    EXPECT_EQ(store->recent().last(), QStringLiteral("doc::s2")) << "the thirteenth pushed the oldest out";

    // The section s5 is already in the list, so it moves to the front and the size stays at
    // twelve.
    runTask(store->recordRecent(QStringLiteral("doc"), QStringLiteral("s5")));
    EXPECT_EQ(store->recent().size(), 12);
    EXPECT_EQ(store->recentSectionIdsForDocument(QStringLiteral("doc")).mid(0, 3), QStringList({"s5", "s13", "s12"}));
    EXPECT_EQ(store->recentSectionIdsForDocument(QStringLiteral("old")), QStringList());
    EXPECT_EQ(prefs.getStringList(key(ConfessionReaderStore::kRecentKey)), store->recent());
    // The single fetch comes from loading and is for bookmarks; fourteen recorded sections added
    // no call.
    EXPECT_EQ(sync.calls, QStringList({"fetch confession_bookmarks"}));
}

TEST_F(ConfessionReaderStoreTest, StoredListsAreCleanedAndARowOfAnotherKindIsKeptAside)
{
    // Only "a::1" and "b::*" survive. The others have an empty document, repeat an entry, have an
    // empty section or lack the separator.
    prefs.setStringList(key(ConfessionReaderStore::kBookmarksKey), {"a::1", "::x", "a::1", "a::", "ab", "b::*"});
    // A plain string is stored where a list is expected. The store starts with an empty list and
    // keeps the old value under a numbered copy key, so a later write cannot destroy it.
    prefs.setString(key(ConfessionReaderStore::kRecentKey), QStringLiteral("a::1"));
    loaded();
    EXPECT_EQ(store->bookmarks(), QStringList({"a::1", "b::*"}));
    EXPECT_EQ(store->recent(), QStringList());
    EXPECT_EQ(prefs.getString(KeptAsideValues::copyKey(key(ConfessionReaderStore::kRecentKey), 1)), QStringLiteral("a::1"));

    runTask(store->toggleBookmark(QStringLiteral("c"), QStringLiteral("2")));
    // The next write stores the cleaned list with the new entry in front, so the bad entries leave
    // the preferences too.
    EXPECT_EQ(prefs.getStringList(key(ConfessionReaderStore::kBookmarksKey)), QStringList({"c::2", "a::1", "b::*"}));
}

TEST_F(ConfessionReaderStoreTest, APullPutsNewServerBookmarksFirstDropsTombstonedOnesAndPushesWhatTheServerLacks)
{
    prefs.setStringList(key(ConfessionReaderStore::kBookmarksKey), {"a::1", "a::2", "a::3"});
    // The rows cover the cases of the merge: a::1 is on both sides, a::2 is deleted on the server,
    // b::1 and c::1 are new, and the last id is no valid reference. Local a::3 has no row at all.
    sync.answer = QList<SyncedRow>{readerLiveRow("a::1", 10), readerDeletedRow("a::2", 20), readerLiveRow("b::1", 30),
        readerLiveRow("c::1", 40), readerLiveRow("not-a-ref", 50)};
    int notified = 0;
    QObject::connect(store.get(), &ConfessionReaderStore::changed, [&] { ++notified; });
    loaded();
    // The pull the loading started has run: its fetch answered at once.
    EXPECT_EQ(store->bookmarks(), QStringList({"c::1", "b::1", "a::1", "a::3"}));
    EXPECT_EQ(prefs.getStringList(key(ConfessionReaderStore::kBookmarksKey)), store->bookmarks());
    // One notice comes from loading the local list and one from the merge that changed it.
    EXPECT_EQ(notified, 2);
    // Only a::3 is pushed: a::1 already has a live row, and a::2 has a tombstone that must not be
    // overwritten by the local copy.
    EXPECT_EQ(sync.callsOf("upsertAll"), QStringList({"upsertAll confession_bookmarks a::3"}));

    // Nothing new: nothing written, nothing sent.
    sync.calls.clear();
    runTask(store->syncFromRemote());
    EXPECT_EQ(notified, 2);
    // The scripted answer still has no row for a::3, so it is offered again, while the unchanged
    // list causes no new notice.
    EXPECT_EQ(sync.calls, QStringList({"fetch confession_bookmarks", "upsertAll confession_bookmarks a::3"}));
}

TEST_F(ConfessionReaderStoreTest, ABookmarkSavedSignedOutIsPushedByTheFirstPullAfterSignIn)
{
    // The user is signed out before loading, so the bookmark is stored under the signed-out
    // namespace.
    UserSession::setFromSupabaseUserId(std::nullopt);
    loaded();
    runTask(store->toggleBookmark(QStringLiteral("doc"), QStringLiteral("s1")));

    // Signing in hands the signed-out data to the account, then every store loads again.
    migrateAdminNamespaceTo(QStringLiteral("user_reader"), prefs);
    // The data has to be under the account's keys before reload, which reads the keys of the user
    // set here.
    UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
    sync.calls.clear();
    runTask(store->reload());
    EXPECT_EQ(store->bookmarks(), QStringList({"doc::s1"}));
    // The bookmark goes out in upsertAll because the pull finds it locally and not among the
    // server's rows.
    EXPECT_EQ(sync.calls, QStringList({"fetch confession_bookmarks", "upsertAll confession_bookmarks doc::s1"}));
}

TEST_F(ConfessionReaderStoreTest, APullThatFailsFindsTheStoreUnloadedOrReturnsForAnotherUserChangesNothing)
{
    prefs.setStringList(key(ConfessionReaderStore::kBookmarksKey), {"a::1"});
    // An empty optional stands for a failed fetch, unlike an empty list, which would mean that the
    // server has no rows.
    sync.answer = std::nullopt;
    loaded();
    EXPECT_EQ(store->bookmarks(), QStringList({"a::1"}));
    // No push follows a failed fetch, since without the server's rows the store cannot tell what
    // the server lacks.
    EXPECT_EQ(sync.calls, QStringList({"fetch confession_bookmarks"}));

    auto unloaded = makeStore();
    sync.calls.clear();
    runTask(unloaded->syncFromRemote());
    EXPECT_EQ(unloaded->bookmarks(), QStringList());
    // An unloaded store does not even fetch: merging into its empty list could lose what is
    // stored.
    EXPECT_TRUE(sync.calls.isEmpty());

    sync.holdPulls = true;
    // The pull is started without waiting, because it stays open until release is called further
    // down. The user changes in between.
    SharedFuture<void> pulling = TestSupport::start(store->syncFromRemote());
    const QString readerKey = key(ConfessionReaderStore::kBookmarksKey);
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    sync.release(QList<SyncedRow>{readerLiveRow("x::1", 10)});
    ASSERT_TRUE(TestSupport::waitFor([&] { return pulling.isReady(); }));
    EXPECT_EQ(store->bookmarks(), QStringList({"a::1"}));
    EXPECT_EQ(prefs.getStringList(readerKey), QStringList({"a::1"}));
    // The late rows reach neither user: the reader's list keeps a::1, and no key appears for the
    // new user.
    EXPECT_FALSE(prefs.contains(key(ConfessionReaderStore::kBookmarksKey)));
    EXPECT_TRUE(sync.callsOf("upsertAll").isEmpty());
}

TEST_F(ConfessionReaderStoreTest, AChangeOfUserWritesNothingUntilTheStoreReloads)
{
    loaded();
    const QString readerKey = key(ConfessionReaderStore::kBookmarksKey);
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    sync.calls.clear();
    // The store still holds the reader's data while the session belongs to someone else. Writing
    // now would put one user's bookmark under another's key, so nothing is stored or sent.
    runTask(store->toggleBookmark(QStringLiteral("doc"), QStringLiteral("s1")));
    EXPECT_FALSE(prefs.contains(readerKey));
    // The same helper now gives the new user's key, so the two checks cover both namespaces.
    EXPECT_FALSE(prefs.contains(key(ConfessionReaderStore::kBookmarksKey)));
    EXPECT_TRUE(sync.calls.isEmpty());
}

TEST_F(ConfessionReaderStoreTest, ReloadReadsTheNewUsersKeysAndWritesThePreviousUsersPendingPlaceUnderItsKey)
{
    loaded();
    const QString readerPlaces = key(ConfessionReaderStore::kPlacesKey);
    // Places are written with a delay. The fake clock is not advanced here, so only the reload can
    // bring this one to the preferences.
    store->places().remember(QStringLiteral("nicene-creed"), ConfessionReadingPlace{false, 1, false, {}, {}, 0.5, 0, 120});
    ASSERT_TRUE(store->places().hasPendingWrite());

    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    prefs.setStringList(key(ConfessionReaderStore::kBookmarksKey), {"b::1"});
    prefs.setStringList(key(ConfessionReaderStore::kRecentKey), {"b::2"});
    prefs.setString(key(ConfessionReaderStore::kPlacesKey), QStringLiteral(R"({"heidelberg":{"fraction":0,"past":0,"pixels":9}})"));
    runTask(store->reload());

    // The pending place lands under the key saved before the change of user, so switching accounts
    // neither loses it nor gives it to the next user.
    EXPECT_EQ(parseJson(*prefs.getString(readerPlaces)),
        (Json{{"nicene-creed", ConfessionReadingPlace{false, 1, false, {}, {}, 0.5, 0, 120}.toJson()}}));
    EXPECT_EQ(store->bookmarks(), QStringList({"b::1"}));
    EXPECT_EQ(store->recent(), QStringList({"b::2"}));
    EXPECT_EQ(store->places().documentIds(), QList<QString>({"heidelberg"}));
    // The previous user's place is also gone from memory, not just absent from the new user's
    // stored data.
    EXPECT_FALSE(store->places().placeFor(QStringLiteral("nicene-creed")));
    EXPECT_EQ(store->userNamespace(), QStringLiteral("user_someone-else"));
}

TEST_F(ConfessionReaderStoreTest, ARemovalWhoseTombstoneWasLostStaysRemovedUntilAPullFindsTheTombstone)
{
    prefs.setStringList(key(ConfessionReaderStore::kBookmarksKey), {"doc::s1"});
    sync.answer = QList<SyncedRow>{readerLiveRow("doc::s1", 10)};
    loaded();
    // Removals the server has not confirmed are kept under a key of their own for each user. The
    // value maps each reference to the time of its removal in milliseconds.
    const QString pendingKey = QStringLiteral("confession_bookmarks_removed_") + UserSession::currentNamespace();

    // The tombstone goes out, but the server never records it.
    clock.advance(1s);
    runTask(store->toggleBookmark(QStringLiteral("doc"), QStringLiteral("s1")));
    EXPECT_EQ(prefs.getString(pendingKey), QStringLiteral(R"({"doc::s1":%1})").arg(clock.nowMs()));

    sync.calls.clear();
    runTask(store->syncFromRemote());
    EXPECT_EQ(store->bookmarks(), QStringList()) << "the live row does not bring it back";
    // The live row shows that the deletion was not recorded, so the pull sends the tombstone again
    // and the waiting entry stays.
    EXPECT_EQ(sync.calls, QStringList({"fetch confession_bookmarks", "tombstone confession_bookmarks doc::s1"}));
    EXPECT_TRUE(prefs.contains(pendingKey));

    // Now the server's answer carries the tombstone, which is the confirmation that lets the
    // waiting entry go.
    sync.answer = QList<SyncedRow>{readerDeletedRow("doc::s1", clock.nowMs())};
    runTask(store->syncFromRemote());
    EXPECT_FALSE(prefs.contains(pendingKey)) << "the server holds the deletion";
    EXPECT_TRUE(store->pendingRemovals().isEmpty());

    // Saving it again forgets a removal still waiting.
    runTask(store->toggleBookmark(QStringLiteral("doc"), QStringLiteral("s1")));
    // The toggle before this one saved the section and this one removes it, so a removal is
    // waiting again. The third toggle saves it once more and must cancel that, or the next pull
    // would send a tombstone for a saved section.
    runTask(store->toggleBookmark(QStringLiteral("doc"), QStringLiteral("s1")));
    ASSERT_TRUE(prefs.contains(pendingKey));
    runTask(store->toggleBookmark(QStringLiteral("doc"), QStringLiteral("s1")));
    EXPECT_FALSE(prefs.contains(pendingKey));
}

} // namespace
