/*
 * Drives BiblePlaces with a hand-moved clock and counting pulls, to pin when a refresh may pull
 * and what one failing pull does to the other. The pulls are coroutine tasks, and the checks read
 * the counts they leave in local integers. UserRowSyncRefresh keeps its registrations outside the
 * objects under test, so each test clears them before it starts and again at its end.
 */
#include "features/bible/application/navigation/bible_places.h"

#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

Task<> count(int *calls)
{
    ++*calls;
    co_return;
}

Task<> failWith(int *calls, QString message)
{
    // Counted before the throw, so a failing pull still shows as attempted: tabPulls reaches 2 in
    // the last round.
    ++*calls;
    throw StateError(message);
    // Not reached, but its presence makes this function a coroutine, so the exception goes through
    // the task instead of escaping from the call.
    co_return;
}

TEST(BiblePlacesTest, RefreshesAtMostEveryTenSecondsAndAFailingPullDoesNotStopTheOther)
{
    UserRowSyncRefresh::clearForTesting();
    FakeClock clock;
    MemoryPreferenceStore prefs;
    int tabPulls = 0;
    int bookmarkPulls = 0;
    bool tabsFail = false;
    BiblePlacesDeps deps;
    deps.prefs = &prefs;
    deps.clock = &clock;
    deps.syncTabs = [&] { return tabsFail ? failWith(&tabPulls, QStringLiteral("tabs unreachable")) : count(&tabPulls); };
    deps.syncBookmarks = [&] { return count(&bookmarkPulls); };
    BiblePlaces places(deps);
    LogCapture log;

    runTask(places.initialize());
    // Loading at 0 starts the interval: 9999 ms pulls nothing, and the 1 ms added later makes
    // exactly ten seconds, which pulls.
    clock.advance(9999ms);
    runTask(places.refresh());
    EXPECT_EQ(tabPulls + bookmarkPulls, 0) << "within ten seconds of loading";

    clock.advance(1ms);
    runTask(places.refresh());
    EXPECT_EQ(tabPulls, 1);
    EXPECT_EQ(bookmarkPulls, 1);
    clock.advance(5s);
    runTask(places.refresh());
    EXPECT_EQ(tabPulls, 1) << "within ten seconds of the last refresh";

    tabsFail = true;
    clock.advance(10s);
    runTask(places.refresh());
    EXPECT_EQ(tabPulls, 2);
    EXPECT_EQ(bookmarkPulls, 2);
    // The whole list is compared, so the failure is logged exactly once and the earlier successful
    // refreshes log nothing under this prefix.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[BiblePlaces]")),
        QStringList{QStringLiteral("[BiblePlaces] refresh failed: tabs unreachable")});
    UserRowSyncRefresh::clearForTesting();
}

TEST(BiblePlacesTest, LoadingRegistersBothPullsWithTheResumeRefresh)
{
    UserRowSyncRefresh::clearForTesting();
    // Declared outside the inner block so that it outlives places, which is given its address.
    MemoryPreferenceStore prefs;
    {
        BiblePlaces places(&prefs);
        runTask(places.initialize());
        EXPECT_EQ(UserRowSyncRefresh::namesForTesting(), QStringList({QStringLiteral("bible_tabs"), QStringLiteral("bible_bookmarks")}));
    }
    // The stores are gone: a resume refresh finds nothing to run and fails nothing.
    LogCapture log;
    runTask(UserRowSyncRefresh::refreshAll());
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("[RowSync] refresh")).isEmpty());
    UserRowSyncRefresh::clearForTesting();
}

} // namespace
