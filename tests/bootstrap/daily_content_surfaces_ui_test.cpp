/*
 * Checks how the daily surfaces answer the boot and later changes, by counting pushes and resyncs.
 * Preference changes and store signals go in; snapshots leave through the bridge, feeds through
 * the feed service and reminders through the scheduler service. Changes are gathered for a while
 * on the fake clock, so a burst leads to one push. Files load in real time through waitFor, while
 * the delays pass only when a test advances the scheduler. Each test must boot its fixture before
 * counting.
 */
#include "bootstrap/daily_content_surfaces.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/data/devotional_sync.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "services/daily_surfaces/reminder_scheduler_service.h"
#include "services/daily_surfaces/widget_bridge_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"
#include "shared/navigation/app_router.h"
#include "utils/scheduler.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The daily surfaces over their own stores, plans and bridges, on fake time, with the
// built-in plan and canon files.
struct SurfacesFixture
{
    // Comes first because the stores below take its clock and the surfaces take its address.
    // Members are built from top to bottom and destroyed in reverse.
    FakeScheduler scheduler;
    MemoryPreferenceStore prefs;
    FileAssetSource assets{{TestSupport::generatedAssetRoot(), TestSupport::sourceRoot()}};
    WidgetBridgeService bridge;
    WidgetFeedsService feeds;
    ReminderSchedulerService reminderScheduler;
    // Built directly instead of through instance(), so each fixture starts with empty preferences
    // and shares no devotional state with other tests.
    DevotionalProfileStore profile{DevotionalStoreDeps{&prefs, &scheduler.clock()}};
    DevotionalReadingPlanStore readingPlan{DevotionalStoreDeps{&prefs, &scheduler.clock()}};
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &scheduler.clock()}};
    DevotionalSync sync;
    FourfoldPlan fourfold{FourfoldPlan::Deps{&assets}};
    WeeklyReadingPlan genreWeekly{"assets/devotional/genre_weekly_plan.json", WeeklyReadingPlan::Deps{&assets}};
    WeeklyReadingPlan ntYear{"assets/devotional/nt_year_plan.json", WeeklyReadingPlan::Deps{&assets}};
    WeeklyReadingPlan psalmsProverbs{"assets/devotional/psalms_proverbs_plan.json", WeeklyReadingPlan::Deps{&assets}};
    BibleCanon canon{BibleCanon::Deps{&assets}};
    HymnStorageService hymnStorage;
    LetterStorageService letterStorage;
    HymnPreferencesStore hymns;
    ReminderPreferencesStore reminders{&prefs};
    WidgetPreferencesStore widget{&prefs};
    StackRouter router;
    // Kept last: it receives pointers to the members above, so it must be built after them and
    // destroyed before them. The list is positional, and the three weekly plans have the same
    // type, so swapping two of them would still compile.
    DailyContentSurfaces surfaces{DailyContentSurfacesDeps{&scheduler, &bridge, &feeds, &reminderScheduler, &profile, &readingPlan, &streak,
        &sync, &fourfold, &genreWeekly, &ntYear, &psalmsProverbs, &canon, &hymnStorage, &letterStorage}};

    // Returns when the boot task is done, though the loads that the boot starts may still be
    // running. The callback answers false whatever it is asked.
    void boot()
    {
        TestSupport::runTask(surfaces.boot(
            hymns, reminders, &router, [](const QString &, int, int) { return false; }, widget));
    }
};

} // namespace

TEST(DailyContentSurfaces, BootWiresPreloadsAndPushesOnce)
{
    SurfacesFixture f;
    f.boot();
    EXPECT_EQ(f.bridge.configureCount(), 1);
    EXPECT_EQ(f.bridge.pushCount(), 1);
    // The snapshot went out during the boot, but the feed push is still waiting for its delay.
    EXPECT_EQ(f.feeds.pushCount(), 0);
    EXPECT_EQ(f.reminderScheduler.resyncCount(), 1);
    EXPECT_EQ(f.reminderScheduler.router(), &f.router);
    EXPECT_FALSE(f.reminderScheduler.pendingTap());
    EXPECT_FALSE(TestSupport::runTask(f.reminderScheduler.requestPermission()));

    // The plans, the canon and the devotional stores load without being awaited.
    ASSERT_TRUE(TestSupport::waitFor([&f] {
        return f.fourfold.isLoaded() && f.genreWeekly.isLoaded() && f.ntYear.isLoaded() && f.psalmsProverbs.isLoaded() && f.canon.isLoaded()
            && f.profile.isLoaded() && f.readingPlan.isLoaded() && f.streak.isLoaded();
    }));

    // The boot's own feed push comes 600 ms later.
    f.scheduler.advance(599ms);
    EXPECT_EQ(f.feeds.pushCount(), 0);
    f.scheduler.advance(1ms);
    EXPECT_EQ(f.feeds.pushCount(), 1);
}

TEST(DailyContentSurfaces, ABurstOfChangesPushesOnceAndResyncsOnce)
{
    SurfacesFixture f;
    f.boot();
    ASSERT_TRUE(TestSupport::waitFor([&f] { return f.profile.isLoaded() && f.readingPlan.isLoaded() && f.streak.isLoaded(); }));
    // Taken after the devotional stores have loaded; later checks count from this number instead
    // of assuming how many snapshots went out before.
    const int snapshotsAfterBoot = f.bridge.pushCount();

    for (int i = 0; i < 10; ++i) {
        // Alternates between two translations, so that each call after the first really changes
        // the value.
        TestSupport::runTask(f.widget.setTranslationId(i % 2 ? "kjv" : "web"));
        f.scheduler.advance(50ms);
    }
    // The last change came at 450 ms; nothing has gone out yet.
    EXPECT_EQ(f.feeds.pushCount(), 0);
    EXPECT_EQ(f.bridge.pushCount(), snapshotsAfterBoot);
    // Moves the clock from 500 to 1050 ms, which is 600 ms after the last change. The boot's own
    // feed push was due at 600 ms, yet the total is one, so it and the burst share a single push.
    f.scheduler.advance(550ms);
    EXPECT_EQ(f.feeds.pushCount(), 1);
    EXPECT_EQ(f.bridge.pushCount(), snapshotsAfterBoot + 1);
    EXPECT_EQ(f.reminderScheduler.resyncCount(), 1);
    f.scheduler.advance(1399ms);
    EXPECT_EQ(f.reminderScheduler.resyncCount(), 1);
    // Reaches 2450 ms, 2 s after the last change at 450 ms. The one resync counted so far was the
    // boot's, and the whole burst adds just one more.
    f.scheduler.advance(1ms);
    EXPECT_EQ(f.reminderScheduler.resyncCount(), 2);

    // Installed hymnals feed the widget only; reminder settings also resync.
    Q_EMIT f.hymnStorage.changed();
    TestSupport::runTask(f.reminders.setVotdEnabled(true));
    // Long enough for both the 600 ms feed delay and the 2 s resync delay. The two changes share
    // one feed push, and neither sends a snapshot.
    f.scheduler.advance(3s);
    EXPECT_EQ(f.feeds.pushCount(), 2);
    EXPECT_EQ(f.bridge.pushCount(), snapshotsAfterBoot + 1);
    EXPECT_EQ(f.reminderScheduler.resyncCount(), 3);
}
