/*
 * Checks the bookmark store first alone, against in-memory preferences and a fake clock, then as
 * two devices syncing through an emulated backend. The signed-in user picks the preference keys,
 * and the store holds on to the user it was loaded for until initialize() runs again, so tests
 * that switch users must reload. Removals made while signed in are kept as pending, with their
 * time, until a pull settles them. Uploads run in the background, so the sync tests wait for the
 * server's state before the next step.
 */
#include "features/bible/application/marks/verse_bookmark_store.h"

#include "features/bible/application/places_sync_fixture.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

const QString kBookmarkJohn = QStringLiteral("john");

class VerseBookmarkStoreTest : public ::testing::Test
{
protected:
    // The refresh state and the user session are static and outlive a fixture, so they are reset
    // around each test. Otherwise a leftover sign-in would move the keys away from the "user_1"
    // names the signed-out tests read.
    VerseBookmarkStoreTest() { UserRowSyncRefresh::clearForTesting(); }
    ~VerseBookmarkStoreTest() override
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    // Calling this again acts as a restart: the same store object rereads its list from the
    // preferences.
    VerseBookmarkStore &loaded()
    {
        runTask(store.initialize());
        return store;
    }

    // Gives each bookmark as id/colour in the store's own order, for example "john.3.16/3", so one
    // comparison covers membership, order and colour.
    QStringList list() const
    {
        QStringList out;
        for (const VerseBookmark &b : store.bookmarks()) {
            out.append(b.id() + QLatin1Char('/') + QString::number(b.color));
        }
        return out;
    }

    FakeClock clock;
    MemoryPreferenceStore prefs;
    // Declared last because it takes pointers to the two members above: it is built after them and
    // destroyed before them.
    VerseBookmarkStore store{VerseBookmarkStoreDeps{&prefs, &clock}};
};

TEST_F(VerseBookmarkStoreTest, BookmarkingAddsFirstRecoloursInPlaceAndIgnoresTheSameColour)
{
    loaded();
    const qint64 t0 = clock.nowMs();
    store.bookmark(kBookmarkJohn, 3, 16, 3, QStringLiteral("kjv"));
    clock.advance(5ms);
    store.bookmark(QStringLiteral("genesis"), 1, 1, 0, QString());
    EXPECT_EQ(list(), QStringList({"genesis.1.1/0", "john.3.16/3"}));
    EXPECT_EQ(store.colorOf(kBookmarkJohn, 3, 16), 3);
    EXPECT_EQ(store.colorOf(kBookmarkJohn, 3, 17), std::nullopt);

    clock.advance(5ms);
    // The new call names esv, yet only the colour and updatedAt move. createdAt stays t0,
    // updatedAt becomes t0 + 10 after two steps of 5 ms, and the translation stays kjv.
    store.bookmark(kBookmarkJohn, 3, 16, 1, QStringLiteral("esv"));
    EXPECT_EQ(list(), QStringList({"genesis.1.1/0", "john.3.16/1"})) << "a recolour keeps its place";
    const VerseBookmark recoloured = store.bookmarks().at(1);
    EXPECT_EQ(recoloured.createdAt, t0);
    EXPECT_EQ(recoloured.updatedAt, t0 + 10);
    EXPECT_EQ(recoloured.translationId, QStringLiteral("kjv"));
    // The exact stored text is compared, so key order counts too. genesis was bookmarked with an
    // empty translation and therefore has no translationId key, and its two times are both t0 + 5.
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_bookmarks_user_1")),
        QStringLiteral(R"([{"bookId":"genesis","chapter":1,"verse":1,"color":0,"createdAt":%1,"updatedAt":%1},)"
                       R"({"bookId":"john","chapter":3,"verse":16,"color":1,"createdAt":%2,"updatedAt":%3,"translationId":"kjv"}])")
            .arg(t0 + 5)
            .arg(t0)
            .arg(t0 + 10));

    int notified = 0;
    int writes = 0;
    // Connected only after the earlier changes, so both counters cover just the repeated bookmark
    // call below.
    QObject::connect(&store, &VerseBookmarkStore::changed, [&notified] { ++notified; });
    QObject::connect(&prefs, &PreferenceStore::changed, [&writes] { ++writes; });
    clock.advance(5ms);
    store.bookmark(kBookmarkJohn, 3, 16, 1, QStringLiteral("kjv"));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(store.bookmarks().at(1).updatedAt, t0 + 10);
}

TEST_F(VerseBookmarkStoreTest, LoadingSkipsBadEntriesAndReadsTheDeviceWideSort)
{
    // The sort key carries no user suffix, unlike the list key, so the choice is shared by all
    // users of the device.
    prefs.setString(QStringLiteral("bible_bookmarks_sort"), QStringLiteral("color"));
    // Two entries survive. The first john entry has colour 7, outside the slots, and becomes 0,
    // and its missing updatedAt is taken from createdAt, 10. The null, the bare 3 and the ruth
    // entry with chapter 0 are skipped. The second john entry repeats an id already read, so the
    // first one stays although the second has the later createdAt.
    prefs.setString(QStringLiteral("bible_bookmarks_user_1"),
        QStringLiteral(
            R"([{"bookId":"john","chapter":3,"verse":16,"color":7,"createdAt":10},null,3,)"
            R"({"bookId":"john","chapter":3,"verse":16,"color":2,"createdAt":50},)"
            R"({"bookId":"ruth","chapter":0,"verse":1},{"bookId":"ruth","chapter":1,"verse":1,"color":4,"createdAt":5,"updatedAt":8}])"));
    loaded();
    EXPECT_EQ(list(), QStringList({"john.3.16/0", "ruth.1.1/4"}));
    EXPECT_EQ(store.bookmarks().first().updatedAt, 10);
    EXPECT_EQ(store.sort(), BookmarkSort::color);
    EXPECT_EQ(store.colorCounts(), (BookmarkColorCounts{1, 0, 0, 0, 1}));

    // An object in place of the array, unparsable text and an empty string each load as an empty
    // list, replacing what the store held before.
    for (const char *bad : {"{\"bookId\":\"john\"}", "not json", ""}) {
        prefs.setString(QStringLiteral("bible_bookmarks_user_1"), QString::fromUtf8(bad));
        loaded();
        EXPECT_EQ(store.count(), 0) << bad;
    }

    store.setSort(BookmarkSort::newest);
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_bookmarks_sort")), QStringLiteral("newest"));
}

TEST_F(VerseBookmarkStoreTest, TheColourFilterNeverNarrowsToAnEmptyOrOnlyColour)
{
    loaded();
    store.bookmark(kBookmarkJohn, 3, 16, 3, QString());
    // With a single colour in use a filter could hide nothing, so the request is refused even
    // though the colour matches.
    store.setColorFilter(3);
    EXPECT_EQ(store.colorFilter(), std::nullopt) << "all bookmarks share one colour";

    store.bookmark(kBookmarkJohn, 3, 17, 1, QString());
    store.bookmark(kBookmarkJohn, 3, 18, 1, QString());
    store.setColorFilter(4);
    EXPECT_EQ(store.colorFilter(), std::nullopt) << "no bookmark of that colour";
    store.setColorFilter(3);
    EXPECT_EQ(store.colorFilter(), 3);

    // Verse 16 was the only bookmark of colour 3. Had the filter stayed, the list would show
    // nothing while two bookmarks of colour 1 exist.
    store.remove(verseBookmarkId(kBookmarkJohn, 3, 16));
    EXPECT_EQ(store.colorFilter(), std::nullopt) << "the last of the filtered colour went";

    store.bookmark(kBookmarkJohn, 3, 19, 2, QString());
    store.setColorFilter(1);
    ASSERT_EQ(store.colorFilter(), 1);
    // Recolouring verse 19 from 2 to 1 leaves verses 17, 18 and 19 all in colour 1, so the filter
    // goes although its own colour is still in use.
    store.bookmark(kBookmarkJohn, 3, 19, 1, QString());
    EXPECT_EQ(store.colorFilter(), std::nullopt) << "only one colour is left";
    store.setColorFilter(1);
    loaded();
    EXPECT_EQ(store.colorFilter(), std::nullopt);
}

TEST_F(VerseBookmarkStoreTest, RemovalsWaitForTheServerOnlyWhileSignedIn)
{
    loaded();
    store.bookmark(kBookmarkJohn, 3, 16, 3, QString());
    // Signed out there is no server copy to delete, so the removal leaves neither a pending entry
    // nor a stored key.
    store.remove(verseBookmarkId(kBookmarkJohn, 3, 16));
    EXPECT_EQ(store.count(), 0);
    EXPECT_TRUE(store.pendingRemovals().isEmpty());
    EXPECT_TRUE(prefs.keys().filter(QStringLiteral("_removed_")).isEmpty());

    // Signed in, but without a backend client: nothing is sent, the removal waits.
    UserSession::setFromSupabaseUserId(QStringLiteral("42"));
    // The reload binds the store to user 42. Without it the store would go on working for the
    // signed-out user.
    loaded();
    store.bookmark(kBookmarkJohn, 3, 16, 3, QString());
    clock.advance(1s);
    store.remove(verseBookmarkId(kBookmarkJohn, 3, 16));
    // Pending removals are stored as a map from bookmark id to the time of removal in
    // milliseconds, which a later merge compares with the server row.
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_bookmarks_removed_user_42")), QStringLiteral(R"({"john.3.16":%1})").arg(clock.nowMs()));
    store.remove(verseBookmarkId(kBookmarkJohn, 3, 16));
    store.bookmark(kBookmarkJohn, 3, 16, 2, QString());
    EXPECT_FALSE(prefs.contains(QStringLiteral("bible_bookmarks_removed_user_42"))) << "bookmarking again forgets the removal";
    // This is the list emptied in the signed-out part. The bookmark made as user 42 did not end up
    // in it.
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_bookmarks_user_1")), QStringLiteral("[]"));
}

using VerseBookmarkSyncTest = PlacesSyncTest;

TEST_F(VerseBookmarkSyncTest, ADeletionOnOneDeviceAfterTheLastChangeRemovesTheBookmarkOnTheOther)
{
    auto a = makeDevice();
    auto b = makeDevice();
    load(*a);
    load(*b);
    a->bookmarks().bookmark(kBookmarkJohn, 3, 16, 3, QStringLiteral("kjv"));
    ASSERT_TRUE(waitFor([&] { return isLive(VerseBookmarkStore::kCollection, QStringLiteral("john.3.16")); }));
    EXPECT_EQ(stored(VerseBookmarkStore::kCollection, QStringLiteral("john.3.16"))["data"], a->bookmarks().bookmarks().first().toJson());

    // B learns of the bookmark only by pulling, and it must hold a copy before the deletion can be
    // seen to remove one.
    runTask(b->bookmarks().syncFromRemote());
    ASSERT_EQ(b->bookmarks().colorOf(kBookmarkJohn, 3, 16), 3);

    // Puts the removal after the bookmark's last change. A deletion dated before that change would
    // lose to B's copy.
    clock.advance(1s);
    a->bookmarks().remove(QStringLiteral("john.3.16"));
    // The entry outlives the upload of the deletion. Only a pull that sees the server's state
    // clears it, as the end of the test shows.
    EXPECT_FALSE(a->bookmarks().pendingRemovals().isEmpty());
    ASSERT_TRUE(waitFor([&] { return isTombstone(VerseBookmarkStore::kCollection, QStringLiteral("john.3.16")); }));

    runTask(b->bookmarks().syncFromRemote());
    EXPECT_EQ(b->bookmarks().count(), 0);
    EXPECT_EQ(b->prefs.getString(QStringLiteral("bible_bookmarks_") + UserSession::currentNamespace()), QStringLiteral("[]"));

    // A's next pull finds the server holding the deletion and lets the removal go.
    runTask(a->bookmarks().syncFromRemote());
    EXPECT_TRUE(a->bookmarks().pendingRemovals().isEmpty());
}

TEST_F(VerseBookmarkSyncTest, ARecolourAfterTheOtherDevicesDeletionSurvivesAndIsUploadedAgain)
{
    auto a = makeDevice();
    auto b = makeDevice();
    load(*a);
    load(*b);
    a->bookmarks().bookmark(QStringLiteral("ruth"), 1, 16, 0, QString());
    ASSERT_TRUE(waitFor([&] { return isLive(VerseBookmarkStore::kCollection, QStringLiteral("ruth.1.16")); }));
    runTask(b->bookmarks().syncFromRemote());

    clock.advance(1s);
    a->bookmarks().remove(QStringLiteral("ruth.1.16"));
    ASSERT_TRUE(waitFor([&] { return isTombstone(VerseBookmarkStore::kCollection, QStringLiteral("ruth.1.16")); }));

    // B recolours while its upload does not get through: the server keeps A's deletion.
    clock.advance(1s);
    // Must be armed before the recolour, because bookmark() starts the upload itself.
    failNextWrite();
    b->bookmarks().bookmark(QStringLiteral("ruth"), 1, 16, 4, QString());
    // Waiting for the log line makes sure the failed upload is over, so the next check sees the
    // server's settled state and not one still in flight.
    ASSERT_TRUE(waitFor([&] { return log.contains(QStringLiteral("[RowSync:bible_bookmarks] pushAll(1) failed: ")); }));
    ASSERT_TRUE(isTombstone(VerseBookmarkStore::kCollection, QStringLiteral("ruth.1.16")));

    // The pull finds A's deletion one second older than B's recolour, so the merge keeps the local
    // copy and uploads it, turning the tombstone back into a live row.
    runTask(b->bookmarks().syncFromRemote());
    EXPECT_EQ(b->bookmarks().colorOf(QStringLiteral("ruth"), 1, 16), 4);
    ASSERT_TRUE(waitFor([&] { return isLive(VerseBookmarkStore::kCollection, QStringLiteral("ruth.1.16")); }));
    EXPECT_EQ(stored(VerseBookmarkStore::kCollection, QStringLiteral("ruth.1.16"))["data"]["color"], 4);

    // A's pending removal is older than B's row: the row wins and the removal is forgotten.
    runTask(a->bookmarks().syncFromRemote());
    EXPECT_EQ(a->bookmarks().colorOf(QStringLiteral("ruth"), 1, 16), 4);
    EXPECT_TRUE(a->bookmarks().pendingRemovals().isEmpty());
}

TEST_F(VerseBookmarkSyncTest, AUsersBookmarksNeverReachAnotherUsersKeysOrRows)
{
    auto device = makeDevice();
    load(*device);
    const QString first = UserSession::currentNamespace();
    device->bookmarks().bookmark(kBookmarkJohn, 3, 16, 3, QString());
    ASSERT_TRUE(waitFor([&] { return isLive(VerseBookmarkStore::kCollection, QStringLiteral("john.3.16")); }));

    // A fetch that completes after the switch is dropped.
    emulator.seed(UserRowSync::kTable,
        Json{{"user_id", ss(userId)}, {"collection", "bible_bookmarks"}, {"id", "acts.2.1"},
            {"data", {{"bookId", "acts"}, {"chapter", 2}, {"verse", 1}, {"color", 1}, {"createdAt", 1}, {"updatedAt", 1}}},
            {"updated_at", "2026-01-01T00:00:00Z"}, {"deleted_at", nullptr}});
    // Started but not awaited, so the user changes while the fetch is under way. The seeded row
    // belongs to the first user and is well formed, so only the switch can explain its absence
    // afterwards.
    auto fetching = TestSupport::start(device->bookmarks().syncFromRemote());
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    const QString second = UserSession::currentNamespace();
    ASSERT_TRUE(TestSupport::waitUntilReady(fetching, 5s));
    EXPECT_EQ(device->bookmarks().colorOf(QStringLiteral("acts"), 2, 1), std::nullopt);

    // Until it is loaded for the new user, the store writes the old user's list under the old
    // user's key and sends nothing.
    emulator.clearRequestLog();
    device->bookmarks().bookmark(kBookmarkJohn, 3, 17, 2, QString());
    device->bookmarks().remove(QStringLiteral("john.3.16"));
    // Something that must not happen cannot be waited for, so the event loop runs for a fixed 50
    // ms to give a stray upload the chance to show up.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST")), 0);
    EXPECT_TRUE(device->prefs.getString(QStringLiteral("bible_bookmarks_") + first)->contains(QStringLiteral("john")));
    EXPECT_FALSE(device->prefs.contains(QStringLiteral("bible_bookmarks_") + second));
    EXPECT_TRUE(device->prefs.contains(QStringLiteral("bible_bookmarks_removed_") + first));

    // Loading adopts the new namespace and replaces the old user's list, which is empty here
    // because nothing was stored for the second user.
    runTask(device->bookmarks().initialize());
    EXPECT_EQ(device->bookmarks().count(), 0);
    EXPECT_EQ(device->bookmarks().userNamespace(), second);
}

} // namespace
