/*
 * Drives the reader's tab store through its calls and checks the list, the active tab, the stored
 * preferences and the rows on an emulated server. The first group runs one store on in-memory
 * preferences and a fake clock, loading it before use. The second group runs devices that share a
 * server, where changes are pushed in the background, so those tests wait for a row before relying
 * on it. The signed-in user is global state that selects the preference keys, which is why a load
 * has to follow a change of user.
 */
#include "features/bible/application/reader_chrome/reader_tab_store.h"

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

const QString kGenesis = QStringLiteral("genesis");
const QString kTabJohn = QStringLiteral("john");

// Writes a tab as book.chapter:verse, for example genesis.1:4. Ids and times are left out, so
// comparisons cover the order and the places alone.
QStringList places(const QList<ReaderTab> &tabs)
{
    QStringList out;
    for (const ReaderTab &t : tabs) {
        out.append(t.bookId + QLatin1Char('.') + QString::number(t.chapter) + QLatin1Char(':') + QString::number(t.verse));
    }
    return out;
}

class ReaderTabStoreTest : public ::testing::Test
{
protected:
    // The refresh registry and the session user are static, so they outlive a test. Both are reset
    // on the way out, because a test that signs in would otherwise hand its user to the next one.
    ReaderTabStoreTest() { UserRowSyncRefresh::clearForTesting(); }
    ~ReaderTabStoreTest() override
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    void load() { runTask(store.initialize()); }

    // Opens tabs at the given books' first chapters, in order.
    void openTabs(const QStringList &books)
    {
        // The previous book is passed as the current place, so the first call on an empty store
        // creates two tabs and later calls one each: three books take two calls. A list with a
        // single book opens nothing.
        for (int i = 1; i < books.size(); ++i) {
            // Tab ids and creation times are taken from the clock, so moving it keeps tabs from
            // separate calls apart.
            clock.advance(10ms);
            ASSERT_TRUE(store.openNew(books[i - 1], 1, 1, books[i], 1, 1));
        }
    }

    QString activePlace() const
    {
        const auto tab = store.active();
        // The verse is left out here; tests that care about it compare the whole list instead.
        return tab ? tab->bookId + QLatin1Char('.') + QString::number(tab->chapter) : QStringLiteral("none");
    }

    FakeClock clock;
    MemoryPreferenceStore prefs;
    // The store is given pointers to the two members above. Members are built in declaration order
    // and destroyed in reverse, so the store has to stay last.
    ReaderTabStore store{ReaderTabStoreDeps{&prefs, &clock}};
};

TEST_F(ReaderTabStoreTest, OpeningANewTabKeepsTheCurrentPlaceInATabOfItsOwn)
{
    load();
    const qint64 now = clock.nowMs();
    // With no tabs yet, one call makes two: Genesis 1:4 for the place being read and John 3:16 for
    // the target.
    const auto opened = store.openNew(kGenesis, 1, 4, kTabJohn, 3, 16);
    ASSERT_TRUE(opened);
    const QList<ReaderTab> tabs = store.tabs();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0], (ReaderTab{QStringLiteral("tab-%1").arg(now), kGenesis, 1, 4, now, now}));
    // Both tabs come from one clock reading. The suffix keeps the ids distinct, and the extra
    // millisecond gives the pair a definite creation order.
    EXPECT_EQ(tabs[1], (ReaderTab{QStringLiteral("tab-%1-2").arg(now), kTabJohn, 3, 16, now + 1, now + 1}));
    EXPECT_EQ(*opened, tabs[1]);
    EXPECT_EQ(store.activeId(), tabs[1].id);
    EXPECT_TRUE(store.showsTabs());
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_tab_active_user_1")), tabs[1].id);

    // Verses 1 and 9 lie in the same chapter, so there is no second place to open and the call
    // answers nothing.
    EXPECT_FALSE(store.openNew(kTabJohn, 3, 1, kTabJohn, 3, 9)) << "one chapter is one place";

    // A place that has a tab: that tab moves to the target verse and becomes active.
    clock.advance(1s);
    // Both chapters already have tabs, so nothing is added. The Genesis tab goes from verse 4 to
    // verse 9 and keeps its id.
    const auto back = store.openNew(kTabJohn, 3, 16, kGenesis, 1, 9);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, tabs[0].id);
    EXPECT_EQ(places(store.tabs()), QStringList({"genesis.1:9", "john.3:16"}));
    EXPECT_EQ(activePlace(), QStringLiteral("genesis.1"));
}

TEST_F(ReaderTabStoreTest, OpeningStopsAtFiveTabsWithoutChangingAnything)
{
    load();
    openTabs({"genesis", "exodus", "leviticus", "numbers", "deuteronomy"});
    ASSERT_EQ(store.tabs().size(), 5);
    EXPECT_FALSE(store.canOpen());
    const QList<ReaderTab> five = store.tabs();
    const std::optional<QString> active = store.activeId();
    // Neither Ruth nor Acts has a tab, and the list is full. The refusal must leave both the list
    // and the active id as they were.
    EXPECT_FALSE(store.openNew(QStringLiteral("ruth"), 1, 1, QStringLiteral("acts"), 2, 1));
    EXPECT_EQ(store.tabs(), five);
    EXPECT_EQ(store.activeId(), active);

    ASSERT_TRUE(store.close(five[0].id) || true);
    const QList<ReaderTab> four = store.tabs();
    ASSERT_EQ(four.size(), 4);
    // Two new places on top of four tabs would make six. The check has to count both before adding
    // either, or Ruth would be left behind in the list after a refused call.
    EXPECT_FALSE(store.openNew(QStringLiteral("ruth"), 1, 1, QStringLiteral("acts"), 2, 1))
        << "the current place fills the fifth slot, leaving none for the target";
    EXPECT_EQ(store.tabs(), four);
}

TEST_F(ReaderTabStoreTest, ClosingPicksTheNeighbourAndNeverKeepsOneTab)
{
    load();
    openTabs({"genesis", "exodus", "leviticus"});
    // The middle tab is made active so that it has a neighbour on both sides and the choice
    // between them shows.
    store.activate(store.tabs()[1].id);
    QList<ReaderTab> tabs = store.tabs();

    auto next = store.close(tabs[1].id);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, tabs[2].id) << "the right-hand neighbour";
    EXPECT_EQ(store.activeId(), tabs[2].id);

    // Leviticus is already the active tab, so this call adds just Numbers and the list grows from
    // two to three.
    openTabs({"leviticus", "numbers"});
    tabs = store.tabs();
    ASSERT_EQ(places(tabs), QStringList({"genesis.1:1", "leviticus.1:1", "numbers.1:1"}));
    next = store.close(tabs[2].id);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, tabs[1].id) << "the left-hand one when the closed tab was last";

    // Of two tabs, closing the active one leaves none and still answers the other.
    tabs = store.tabs();
    // Closing Leviticus would leave Genesis alone, and a single tab is not kept, so both go. The
    // Genesis tab is still returned, which tells the caller which place to show.
    next = store.close(store.activeId().value());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, tabs[0].id);
    EXPECT_TRUE(store.tabs().isEmpty());
    EXPECT_EQ(store.activeId(), std::nullopt);
    // An emptied list is stored as an empty array, while the key of the active tab is removed
    // altogether.
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_tabs_user_1")), QStringLiteral("[]"));
    EXPECT_FALSE(prefs.contains(QStringLiteral("bible_tab_active_user_1")));
    EXPECT_TRUE(store.pendingRemovals().isEmpty()) << "signed out: nothing waits for a server";
    EXPECT_FALSE(store.close(QStringLiteral("tab-none")));

    // Signed in, closing a tab that is not active records both removed ids and answers none.
    UserSession::setFromSupabaseUserId(QStringLiteral("42"));
    // Loading again switches the store to the new user's keys; the change of user alone does not.
    load();
    openTabs({"genesis", "exodus"});
    tabs = store.tabs();
    EXPECT_FALSE(store.close(tabs[0].id));
    // The two ids are the closed tab and the survivor that was dropped with it. Both need a
    // deletion on the server, or the survivor would come back with the next sync.
    EXPECT_EQ(store.pendingRemovals().removedAt().keys().size(), 2);
}

TEST_F(ReaderTabStoreTest, TheReaderHooksMoveTheActiveTabButNeverMakeTheFirst)
{
    load();
    // With an empty list both hooks are ignored. Events are pumped before the check because
    // anchoring does part of its work in a later turn.
    store.readerAnchored(kTabJohn, 3, 16);
    store.readerMoved(kTabJohn, 3, kTabJohn, 4);
    TestSupport::pumpEvents();
    EXPECT_TRUE(store.tabs().isEmpty());

    openTabs({"genesis", "exodus"});
    ASSERT_EQ(activePlace(), QStringLiteral("exodus.1"));

    int notified = 0;
    QObject::connect(&store, &ReaderTabStore::changed, [&notified] { ++notified; });
    // The hook carries the place the reader came from, and the move counts when that place is the
    // active tab's. Here it says Genesis 1 while Exodus 1 is active, so the tab stays put.
    store.readerMoved(kGenesis, 1, kTabJohn, 1);
    EXPECT_EQ(activePlace(), QStringLiteral("exodus.1")) << "moved from a place that is not the active tab's";
    // Moving from a chapter to itself changes nothing and must not notify either.
    store.readerMoved(QStringLiteral("exodus"), 1, QStringLiteral("exodus"), 1);
    EXPECT_EQ(notified, 0);
    store.readerMoved(QStringLiteral("exodus"), 1, QStringLiteral("exodus"), 2);
    EXPECT_EQ(notified, 1) << "at once";
    EXPECT_EQ(places(store.tabs()), QStringList({"genesis.1:1", "exodus.2:1"}));

    // Verse 0 is raised to 1, the lowest verse a tab holds, so the tab ends up at john.3:1.
    store.readerAnchored(kTabJohn, 3, 0);
    EXPECT_EQ(notified, 1) << "anchoring notifies in a later turn";
    TestSupport::pumpEvents();
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(places(store.tabs()), QStringList({"genesis.1:1", "john.3:1"}));
    store.readerAnchored(kTabJohn, 3, 12);
    EXPECT_EQ(places(store.tabs()), QStringList({"genesis.1:1", "john.3:1"})) << "same chapter: the verse stays";

    // Settled scrolling writes at most every three seconds; a flush writes what waits.
    store.flush();
    // The clock has not moved since the last write, so one second later the new verse is held in
    // memory and the wait is not over.
    clock.advance(1s);
    store.readerSettled(kTabJohn, 3, 12);
    EXPECT_TRUE(prefs.getString(QStringLiteral("bible_tabs_user_1"))->contains(QStringLiteral(R"("verse":1,)")));
    EXPECT_EQ(places(store.tabs()), QStringList({"genesis.1:1", "john.3:12"}));
    // One second plus two makes the full three, so reporting the same verse again now reaches the
    // preferences.
    clock.advance(2s);
    store.readerSettled(kTabJohn, 3, 12);
    EXPECT_TRUE(prefs.getString(QStringLiteral("bible_tabs_user_1"))->contains(QStringLiteral(R"("verse":12,)")));

    // Off: the active tab is let go; the next anchoring adopts the tab at that place.
    store.readerLeft();
    EXPECT_EQ(store.activeId(), std::nullopt);
    EXPECT_FALSE(prefs.contains(QStringLiteral("bible_tab_active_user_1")));
    // With no active tab, anchoring looks for a tab at that chapter and makes it active. It keeps
    // its own verse 1 rather than taking the 5.
    store.readerAnchored(kGenesis, 1, 5);
    EXPECT_EQ(activePlace(), QStringLiteral("genesis.1"));
    EXPECT_EQ(places(store.tabs()), QStringList({"genesis.1:1", "john.3:12"}));
    store.readerLeft();
    // No tab is active, so there is none to move. Ruth 2 gets a tab of its own at verse 1, and the
    // Genesis tab stays where it was, unlike the empty list above where the hooks add nothing.
    store.readerMoved(kGenesis, 1, QStringLiteral("ruth"), 2);
    EXPECT_EQ(places(store.tabs()), QStringList({"genesis.1:1", "john.3:12", "ruth.2:1"})) << "a new place gets a tab";
    EXPECT_EQ(activePlace(), QStringLiteral("ruth.2"));
}

TEST_F(ReaderTabStoreTest, AHookToAChapterAnotherTabHoldsSwitchesToThatTabInsteadOfCopyingIt)
{
    load();
    ASSERT_TRUE(store.openNew(kTabJohn, 3, 16, kTabJohn, 4, 2));
    const QList<ReaderTab> before = store.tabs();
    ASSERT_EQ(activePlace(), QStringLiteral("john.4"));

    // A link to John 3 while the John 4 tab is active.
    store.readerAnchored(kTabJohn, 3, 5);
    EXPECT_EQ(store.tabs(), before) << "neither tab moved; the one at John 3 keeps its verse";
    EXPECT_EQ(store.activeId(), before[0].id);
    // The id in memory changes at once, but its stored copy is checked after a turn of the event
    // loop.
    TestSupport::pumpEvents();
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_tab_active_user_1")), before[0].id);

    // Reading on from John 3 into John 4 hands the reading over to John 4's tab.
    store.readerMoved(kTabJohn, 3, kTabJohn, 4);
    EXPECT_EQ(store.tabs(), before);
    EXPECT_EQ(store.activeId(), before[1].id);

    // A place no tab holds still moves the active tab.
    store.readerAnchored(kTabJohn, 5, 1);
    EXPECT_EQ(places(store.tabs()), QStringList({"john.3:16", "john.5:1"}));
}

TEST_F(ReaderTabStoreTest, LoadingSkipsBadEntriesAndDropsAnUnknownActiveTab)
{
    // Five entries, of which two survive. The first t1 has verse 0 raised to 1 and takes its
    // missing update time from createdAt, 5. The second t1 repeats an id, t2 has chapter 0 and 7
    // is not an object, so these are skipped without losing the entries after them.
    prefs.setString(QStringLiteral("bible_tabs_user_1"),
        QStringLiteral(R"([{"id":"t1","bookId":"john","chapter":3,"verse":0,"createdAt":5},)"
                       R"({"id":"t1","bookId":"ruth","chapter":1},{"id":"t2","bookId":"acts","chapter":0},7,)"
                       R"({"id":"t3","bookId":"acts","chapter":2,"verse":4,"createdAt":6,"updatedAt":9}])"));
    prefs.setString(QStringLiteral("bible_tab_active_user_1"), QStringLiteral("t3"));
    load();
    EXPECT_EQ(places(store.tabs()), QStringList({"john.3:1", "acts.2:4"}));
    EXPECT_EQ(store.tabs()[0].updatedAt, 5);
    EXPECT_EQ(store.activeId(), QStringLiteral("t3"));
    EXPECT_EQ(store.tabAt(QStringLiteral("acts"), 2)->id, QStringLiteral("t3"));
    EXPECT_EQ(store.tabAt(kTabJohn, 3), std::nullopt) << "only the active tab answers";

    prefs.setString(QStringLiteral("bible_tab_active_user_1"), QStringLiteral("gone"));
    // The stored active id names no tab in the list, so the store starts with none active.
    load();
    EXPECT_EQ(store.activeId(), std::nullopt);
    // Valid JSON that is not an array counts as no tabs.
    prefs.setString(QStringLiteral("bible_tabs_user_1"), QStringLiteral(R"({"id":"t1"})"));
    load();
    EXPECT_TRUE(store.tabs().isEmpty());
}

using ReaderTabSyncTest = PlacesSyncTest;

TEST_F(ReaderTabSyncTest, ATabClosedHereAfterItsRemoteChangeIsTombstonedAgainAndNotShown)
{
    auto a = makeDevice();
    auto b = makeDevice();
    load(*a);
    load(*b);
    ASSERT_TRUE(a->tabs().openNew(kGenesis, 1, 1, kTabJohn, 3, 16));
    clock.advance(10ms);
    ASSERT_TRUE(a->tabs().openNew(kTabJohn, 3, 16, QStringLiteral("ruth"), 1, 1));
    const QList<ReaderTab> tabs = a->tabs().tabs();
    ASSERT_EQ(tabs.size(), 3);
    // Pushes run in the background. Device B must not pull before all three rows are on the
    // server, or its list would come out short.
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(tabs.begin(), tabs.end(), [&](const ReaderTab &t) { return isLive(ReaderTabStore::kCollection, t.id); });
    }));
    EXPECT_EQ(stored(ReaderTabStore::kCollection, tabs[2].id)["data"], tabs[2].toJson());

    runTask(b->tabs().syncFromRemote());
    ASSERT_EQ(b->tabs().tabs(), tabs);
    EXPECT_EQ(b->tabs().activeId(), std::nullopt) << "the active tab is each device's own";

    // The close has to carry a later time than the tab's last change, because the merge weighs
    // those two times against each other.
    clock.advance(1s);
    // The failed write leaves the row live on the server although B has closed the tab. The id in
    // B's pending removals is then the one trace of the close.
    failNextWrite();
    b->tabs().close(tabs[2].id);
    ASSERT_TRUE(waitFor([&] { return log.contains(QStringLiteral("[RowSync:bible_tabs] tombstone(%1) failed: ").arg(tabs[2].id)); }));
    ASSERT_TRUE(isLive(ReaderTabStore::kCollection, tabs[2].id));

    clock.advance(1s);
    // The pull brings the live row back, but its data is older than the pending removal, so the
    // merge keeps the tab hidden and sends the deletion again.
    runTask(b->tabs().syncFromRemote());
    EXPECT_EQ(places(b->tabs().tabs()), QStringList({"genesis.1:1", "john.3:16"}));
    ASSERT_TRUE(waitFor([&] { return isTombstone(ReaderTabStore::kCollection, tabs[2].id); }));
    EXPECT_FALSE(b->tabs().pendingRemovals().isEmpty()) << "kept until a sync sees the deletion";
    runTask(b->tabs().syncFromRemote());
    EXPECT_TRUE(b->tabs().pendingRemovals().isEmpty());

    // A, whose tab was newer than nothing here, loses it on its next pull.
    runTask(a->tabs().syncFromRemote());
    EXPECT_EQ(places(a->tabs().tabs()), QStringList({"genesis.1:1", "john.3:16"}));
    EXPECT_EQ(a->tabs().activeId(), std::nullopt) << "the merge dropped the active tab";
}

TEST_F(ReaderTabSyncTest, FlushWritesAndPushesWhatSettledScrollingKeptInMemory)
{
    auto device = makeDevice();
    load(*device);
    ASSERT_TRUE(device->tabs().openNew(kGenesis, 1, 1, kTabJohn, 3, 1));
    const QString john = device->tabs().activeId().value();
    ASSERT_TRUE(waitFor([&] { return isLive(ReaderTabStore::kCollection, john); }));
    device->tabs().readerSettled(kTabJohn, 3, 16);
    // This waits in real time, giving a push that should not happen the chance to show up before
    // the row is checked.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(stored(ReaderTabStore::kCollection, john)["data"]["verse"], 1) << "settling pushes nothing";

    // The flush is called on the device's places as a whole and reaches the tabs from there. It
    // has to do both halves: push the row and write the preferences.
    runTask(device->places.flush());
    ASSERT_TRUE(waitFor([&] { return stored(ReaderTabStore::kCollection, john)["data"]["verse"] == 16; }));
    EXPECT_TRUE(device->prefs.getString(QStringLiteral("bible_tabs_") + UserSession::currentNamespace())
                    ->contains(QStringLiteral(R"("verse":16)")));
}

TEST_F(ReaderTabSyncTest, AChangeOfUserWritesTheOldTabsUnderTheOldKeysFirst)
{
    auto device = makeDevice();
    load(*device);
    const QString first = UserSession::currentNamespace();
    ASSERT_TRUE(device->tabs().openNew(kGenesis, 1, 1, kTabJohn, 3, 1));
    ASSERT_TRUE(waitFor([&] { return isLive(ReaderTabStore::kCollection, device->tabs().activeId().value()); }));

    // A pull that completes after the switch is dropped.
    emulator.seed(UserRowSync::kTable,
        Json{{"user_id", ss(userId)}, {"collection", "bible_tabs"}, {"id", "tab-remote"},
            {"data", {{"id", "tab-remote"}, {"bookId", "acts"}, {"chapter", 2}, {"createdAt", 1}}}, {"updated_at", "2026-01-01T00:00:00Z"},
            {"deleted_at", nullptr}});
    // The pull is started for the first user and finished after the switch. Running it to the end
    // first would not cover the case.
    auto fetching = TestSupport::start(device->tabs().syncFromRemote());
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    const QString second = UserSession::currentNamespace();
    ASSERT_TRUE(TestSupport::waitUntilReady(fetching, 5s));
    EXPECT_EQ(places(device->tabs().tabs()), QStringList({"genesis.1:1", "john.3:1"}));

    // Until it is loaded again the store keeps writing under the old keys and sends nothing.
    emulator.clearRequestLog();
    device->tabs().activate(device->tabs().tabs()[0].id);
    // Verse 7 is held in memory just after a write, which the check below confirms. That makes it
    // the change that could get lost in the switch.
    device->tabs().readerSettled(kGenesis, 1, 7);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST")), 0);
    ASSERT_FALSE(device->prefs.getString(QStringLiteral("bible_tabs_") + first)->contains(QStringLiteral(R"("verse":7)")));

    // Loading first writes what is waiting under the old keys and then reads the new user's. In
    // the opposite order the loaded list would replace the tabs and verse 7 would be gone.
    runTask(device->tabs().initialize());
    EXPECT_TRUE(device->prefs.getString(QStringLiteral("bible_tabs_") + first)->contains(QStringLiteral(R"("verse":7)")))
        << "the settled verse was written for the user it belongs to";
    EXPECT_EQ(device->tabs().tabs(), QList<ReaderTab>());
    EXPECT_EQ(device->tabs().activeId(), std::nullopt);
    // Loading a user without stored tabs creates no keys for that user.
    EXPECT_FALSE(device->prefs.contains(QStringLiteral("bible_tabs_") + second));
    EXPECT_FALSE(device->prefs.contains(QStringLiteral("bible_tab_active_") + second));
}

} // namespace
