/*
 * Checks how SlideDwellTracker adds up milliseconds per key. Entering a key ends the one before
 * it, leave() and the background states stop the timing, and snapshotMs() includes the time of the
 * key still running. Time comes from a fake clock the tests advance by hand, and lifecycle changes
 * take effect within setState(), so nothing here waits.
 */
#include "services/lifecycle/app_lifecycle.h"
#include "services/telemetry/slide_dwell_tracker.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SlideDwellTrackerTest : public ::testing::Test
{
protected:
    SlideDwellDeps deps() { return {&clock, &lifecycle}; }

    FakeClock clock;
    AppLifecycle lifecycle;
};

DwellTotals totals(std::initializer_list<QPair<QString, qint64>> entries)
{
    return DwellTotals(entries);
}

} // namespace

TEST_F(SlideDwellTrackerTest, DefaultCapsAtFiveMinutesAndNeverTimesWelcome)
{
    SlideDwellTracker tracker(SlideDwellOptions{}, deps());
    EXPECT_EQ(tracker.capMs(), 300000);
    tracker.enter(QStringLiteral("welcome"));
    clock.advance(10s);
    tracker.enter(QStringLiteral("appearance"));
    clock.advance(200s);
    tracker.enter(QStringLiteral("library_setup"));
    clock.advance(3s);
    // A second visit to the same key. The two stays make 400 s but the total stops at 300 s, so
    // the cap holds for the sum of a key's visits and not for each visit.
    tracker.enter(QStringLiteral("appearance"));
    clock.advance(200s);
    EXPECT_EQ(tracker.snapshotMs(), totals({{QStringLiteral("appearance"), 300000}, {QStringLiteral("library_setup"), 3000}}));

    // Back on the landing slide nothing is timed.
    tracker.enter(QStringLiteral("welcome"));
    clock.advance(30s);
    EXPECT_FALSE(tracker.currentKey());
    EXPECT_EQ(tracker.snapshotMs(), totals({{QStringLiteral("appearance"), 300000}, {QStringLiteral("library_setup"), 3000}}));
}

TEST_F(SlideDwellTrackerTest, WithoutALandingKeyEveryKeyIsTimed)
{
    // With no landing key given, "welcome" is timed like the others; under the default options it
    // is not.
    SlideDwellTracker tracker(SlideDwellOptions{14400000, std::nullopt}, deps());
    tracker.enter(QStringLiteral("welcome"));
    clock.advance(2s);
    EXPECT_EQ(tracker.snapshotMs(), totals({{QStringLiteral("welcome"), 2000}}));
    // The snapshot banked and timing went on.
    clock.advance(1s);
    // Banks the third second. The five that follow have no current key and are lost.
    tracker.leave();
    clock.advance(5s);
    EXPECT_EQ(tracker.snapshotMs(), totals({{QStringLiteral("welcome"), 3000}}));

    tracker.enter(QStringLiteral("bible"));
    clock.advance(1s);
    // Drops the totals and the current key together, so the second after it is credited to
    // nothing.
    tracker.resetAll();
    clock.advance(1s);
    EXPECT_TRUE(tracker.snapshotMs().isEmpty());
    EXPECT_FALSE(tracker.currentKey());
}

TEST_F(SlideDwellTrackerTest, LeavingTheForegroundBanksOncePerTrip)
{
    SlideDwellTracker tracker(SlideDwellOptions{}, deps());
    int banked = 0;
    tracker.setOnPauseBanked([&banked] { ++banked; });

    tracker.enter(QStringLiteral("profile"));
    lifecycle.setState(AppLifecycleState::inactive); // nothing elapsed: nothing banked
    EXPECT_EQ(banked, 0);
    lifecycle.setState(AppLifecycleState::resumed);

    clock.advance(4s);
    lifecycle.setState(AppLifecycleState::inactive);
    // The time was banked on inactive, and paused finds nothing new, so the callback has run once.
    // The hour away is left out and the total ends at 4000 + 2000 = 6000 ms.
    lifecycle.setState(AppLifecycleState::paused);
    EXPECT_EQ(banked, 1);
    clock.advance(1h);
    lifecycle.setState(AppLifecycleState::detached);
    EXPECT_EQ(banked, 1);
    lifecycle.setState(AppLifecycleState::resumed);
    clock.advance(2s);
    EXPECT_EQ(tracker.snapshotMs(), totals({{QStringLiteral("profile"), 6000}}));

    // Resuming with nothing current times nothing.
    tracker.leave();
    lifecycle.setState(AppLifecycleState::hidden);
    lifecycle.setState(AppLifecycleState::resumed);
    clock.advance(5s);
    EXPECT_EQ(tracker.snapshotMs(), totals({{QStringLiteral("profile"), 6000}}));
}

TEST_F(SlideDwellTrackerTest, ADestroyedTrackerDropsOutOfTheNotifier)
{
    int banked = 0;
    {
        SlideDwellTracker tracker(SlideDwellOptions{}, deps());
        tracker.setOnPauseBanked([&banked] { ++banked; });
        tracker.enter(QStringLiteral("notifications"));
        tracker.enter(QStringLiteral("personalize")); // registers once
        // Gives a listener left behind something to bank. With no time elapsed the callback would
        // stay silent anyway and the zero below would prove nothing.
        clock.advance(1s);
    }
    lifecycle.setState(AppLifecycleState::paused);
    EXPECT_EQ(banked, 0);
}
