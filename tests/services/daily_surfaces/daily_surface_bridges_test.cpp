/*
 * Exercises the small services that link daily features to stored preferences, review signals and
 * background loading. Each test builds its own in-memory store, clock or scheduler and hands it to
 * the object under test by pointer, so the fakes are declared first and outlive their user.
 * Preference tests write raw values under per-user keys and then run initialize, which is what
 * makes a store read them. Timed tests move a fake clock or scheduler by hand, so limits can be
 * checked to the second or millisecond without waiting.
 */
#include "features/settings/application/reminder_preferences_store.h"
#include "services/assets/asset_source.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/daily_surfaces/first_note_marker.h"
#include "services/daily_surfaces/pinned_creed_warmup.h"
#include "services/daily_surfaces/read_to_end_watcher.h"
#include "services/daily_surfaces/reminder_scheduler_service.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/session/user_session.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include "offline_confession_library.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Assets that remember the order of their reads.
class OrderedAssets final : public AssetSource
{
public:
    FakeAssetSource files;
    // Mutable because read is const in the interface yet has to note the path.
    mutable QStringList reads;

    std::optional<QByteArray> read(const QString &path) const override
    {
        // Noted before the lookup, so a read of a file that does not exist is listed too.
        reads.append(path);
        return files.read(path);
    }
    bool exists(const QString &path) const override { return files.exists(path); }
};

} // namespace

TEST(ReminderPreferences, PlanInputCopiesTheFifteenSettingsInOrder)
{
    MemoryPreferenceStore prefs;
    ReminderPreferencesStore reminders(&prefs);
    runTask(reminders.initialize());
    // A fresh user: everything off at 08:00, quiet on the Lord's day, the Sunday window.
    EXPECT_EQ(reminderPlanInputOf(reminders),
        (ReminderPlanInput{false, false, 480, false, 480, false, 480, false, 480, false, 480, false, 480, LordsDayWindow(), true}));

    // These helpers write to the backing store directly, past ReminderPreferencesStore, so nothing
    // shows in the plan until initialize runs again.
    const auto flag = [&prefs](const char *key, bool value) { prefs.setBool(UserSession::key(key), value); };
    const auto time = [&prefs](const char *key, int value) { prefs.setInt(UserSession::key(key), value); };
    flag("reminder_enabled", true);
    flag("reminder_votd_enabled", true);
    time("reminder_votd_minutes", 360);
    // Catechism and hymn get a time but no flag. Their pairs in the plan become false with 420 and
    // false with 30: a time is kept while its reminder is off.
    time("reminder_catechism_minutes", 420);
    flag("reminder_devotional_enabled", true);
    time("reminder_devotional_minutes", 1200);
    time("reminder_hymn_minutes", 30);
    flag("reminder_letter_enabled", true);
    time("reminder_letter_minutes", 600);
    flag("reminder_analysis_enabled", true);
    // The last minute of a day, 23 * 60 + 59.
    time("reminder_analysis_minutes", 1439);
    flag("reminder_suppress_on_lords_day", false);
    prefs.setString(UserSession::key("reminder_lords_day_window"), LordsDayWindow::eveningWindow().encode());
    runTask(reminders.initialize());
    EXPECT_EQ(reminderPlanInputOf(reminders),
        (ReminderPlanInput{
            true, true, 360, false, 420, true, 1200, false, 30, true, 600, true, 1439, LordsDayWindow::eveningWindow(), false}));

    // An unreadable stored window is the default one.
    prefs.setString(UserSession::key("reminder_lords_day_window"), "{broken");
    runTask(reminders.initialize());
    EXPECT_EQ(reminders.lordsDayWindow(), LordsDayWindow());

    // Setting a window stores its JSON under the per-user key, every time.
    int notices = 0;
    // Connected after the last initialize, so only the setters below can add to the count.
    QObject::connect(&reminders, &ReminderPreferencesStore::changed, [&notices] { ++notices; });
    runTask(reminders.setLordsDayWindow(LordsDayWindow().copyWith(false)));
    runTask(reminders.setLordsDayWindow(LordsDayWindow().copyWith(false)));
    runTask(reminders.setVotdMinutes(360));
    // Three setter calls give two notices, so a call does not always announce a change. The votd
    // time was already 360 when it was set to 360.
    EXPECT_EQ(notices, 2);
    // Compared as a decoded window, so this check does not depend on the layout of the JSON text.
    EXPECT_EQ(LordsDayWindow::decode(prefs.getString(UserSession::key("reminder_lords_day_window"))), LordsDayWindow().copyWith(false));
}

TEST(WidgetPreferences, StoredValuesAndDefaults)
{
    MemoryPreferenceStore prefs;
    WidgetPreferencesStore widget(&prefs);
    runTask(widget.initialize());
    EXPECT_EQ(widget.contentType(), WidgetContentType::votd);
    EXPECT_EQ(widget.translationId(), "kjv");
    EXPECT_EQ(widget.catechismSourceId(), "westminster-shorter-catechism");
    EXPECT_TRUE(widget.lordsDayDisplay());

    prefs.setString(UserSession::key("widget_content_type"), "catechism");
    prefs.setString(UserSession::key("widget_catechism_source_id"), "heidelberg-catechism");
    prefs.setBool(UserSession::key("widget_lords_day_display"), false);
    runTask(widget.initialize());
    EXPECT_EQ(widget.contentType(), WidgetContentType::catechism);
    EXPECT_EQ(widget.catechismSourceId(), "heidelberg-catechism");
    EXPECT_FALSE(widget.lordsDayDisplay());

    // This value is read as votd. The catechism type from the load before is not kept, so a
    // fallback goes to the default and not to the last good value.
    prefs.setString(UserSession::key("widget_content_type"), "hymn");
    // Set through the store and then read from prefs below, which shows that the setter writes
    // through and that initialize leaves the value in place.
    runTask(widget.setTranslationId("web"));
    runTask(widget.initialize());
    EXPECT_EQ(widget.contentType(), WidgetContentType::votd);
    EXPECT_EQ(prefs.getString(UserSession::key("widget_translation_id")), "web");
}

TEST(ReminderScheduler, TheDesktopSchedulesNothing)
{
    ReminderSchedulerService scheduler;
    EXPECT_FALSE(runTask(scheduler.requestPermission()));
    runTask(scheduler.resync("westminster-shorter-catechism", ReminderPlanInput{}, "kjv", {}, DailyVersePool::curated, std::nullopt));
    // The call is counted even though permission was refused just before.
    EXPECT_EQ(scheduler.resyncCount(), 1);
}

TEST(FirstNoteMarker, RecordsTheFirstNoteOncePerDevice)
{
    MemoryPreferenceStore prefs;
    AppReviewService review;
    FirstNoteMarker marker(FirstNoteMarkerDeps{&prefs, &review});
    runTask(marker.record());
    runTask(marker.record());
    EXPECT_EQ(review.delightCount(), 1);
    EXPECT_EQ(prefs.getBool(FirstNoteMarker::kRecordedKey), true);

    // A later run on the same device finds the marker set.
    AppReviewService laterReview;
    // It shares prefs with the first marker but has a review service of its own, so only the
    // stored key can hold the count at zero.
    FirstNoteMarker laterRun(FirstNoteMarkerDeps{&prefs, &laterReview});
    runTask(laterRun.record());
    EXPECT_EQ(laterReview.delightCount(), 0);

    // A failing store is logged, not thrown; the run does not try again.
    RecordingPreferenceStore failing;
    // Refuses the write whatever the key is.
    failing.failWrite = [](const QString &) { return true; };
    AppReviewService failingReview;
    FirstNoteMarker failingRun(FirstNoteMarkerDeps{&failing, &failingReview});
    LogCapture log;
    runTask(failingRun.record());
    runTask(failingRun.record());
    EXPECT_EQ(log.lines(), QStringList{"AppReviewFirstNote: skipped (disk full)"});
    // A mark that could not be stored counts no delight. Otherwise each new run on such a device
    // could count the first note again.
    EXPECT_EQ(failingReview.delightCount(), 0);
}

TEST(AppReviewService, StoreListingOpensTheWebSite)
{
    QList<QUrl> opened;
    // The link is appended before the size is tested, so the first call sees 1 and reports success
    // and the second sees 2 and reports failure.
    AppReviewService review(AppReviewDeps{[&opened](const QUrl &url) {
                                              opened.append(url);
                                              return opened.size() == 1;
                                          },
        "vellumar.app"});
    LogCapture log;
    runTask(review.openStoreListing());
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://vellumar.app")});
    EXPECT_TRUE(log.lines().isEmpty());

    runTask(review.openStoreListing());
    // An empty opener is a case of its own, with a different message from an opener that returns
    // false.
    AppReviewService noBrowser(AppReviewDeps{{}, "vellumar.app"});
    runTask(noBrowser.openStoreListing());
    EXPECT_EQ(log.lines(),
        (QStringList{"AppReviewService: store listing failed (could not open https://vellumar.app)",
            "AppReviewService: store listing failed (no browser to open)"}));
    // Opening the listing, whether it works or not, does not mark the user as prompted.
    EXPECT_FALSE(review.prompted());
}

TEST(ReadToEndWatcher, FiresOnceForALongTextReadToTheEndAfter90Seconds)
{
    FakeClock clock;
    AppReviewService review;
    // The 90 seconds count from here, when the watcher is built, and not from the first scroll.
    ReadToEndWatcher watcher(AppReviewTrigger::confessionReadToEnd, ReadToEndWatcherDeps{&clock, &review});
    int fired = 0;
    QObject::connect(&watcher, &ReadToEndWatcher::fired, [&fired] { ++fired; });

    // The arguments are the number of views showing the text, the full scroll length and the
    // current position, the last two in pixels.
    watcher.onScroll(1, 2000, 2000); // at the end, but too soon
    clock.advance(89s);
    watcher.onScroll(1, 2000, 1990);
    // Exactly 90 s have now passed, so time no longer holds the watcher back and each of the next
    // three calls fails for its own reason.
    clock.advance(1s);
    watcher.onScroll(1, 2000, 1839); // 161 px above the end
    watcher.onScroll(0, 2000, 2000); // its view is not showing
    watcher.onScroll(2, 2000, 2000); // shown twice
    EXPECT_EQ(fired, 0);
    // 2000 - 1840 is 160 px, the largest distance that still counts as the end. The call after it
    // is also at the end but must not fire again.
    watcher.onScroll(1, 2000, 1840);
    watcher.onScroll(1, 2000, 2000);
    EXPECT_EQ(fired, 1);
    // Lets pending events run before the review count is read.
    TestSupport::pumpEvents();
    EXPECT_EQ(review.delightCount(), 1);

    // A text shorter than 600 px of scroll never counts.
    ReadToEndWatcher shortText(AppReviewTrigger::letterReadToEnd, ReadToEndWatcherDeps{&clock, &review});
    // This watcher started at 90 s on the shared clock, so it needs time of its own before length
    // alone decides.
    clock.advance(10min);
    shortText.onScroll(1, 599, 599);
    EXPECT_FALSE(shortText.hasFired());
    shortText.onScroll(1, 600, 600);
    EXPECT_TRUE(shortText.hasFired());
}

TEST(PinnedCreedWarmup, LoadsThePinnedDocumentsAfterADelay)
{
    FakeScheduler scheduler;
    OrderedAssets assets;
    for (const char *id : {"scots-confession", "bcp-1662"}) {
        // File names use underscores where ids use hyphens: scots-confession is read from
        // scots_confession.json.
        assets.files.add(QStringLiteral("assets/confessions/%1.json").arg(QString::fromLatin1(id).replace('-', '_')), R"({"meta":{"title":"t"}})");
    }
    OfflineConfessionLibrary confessions(assets);
    PinnedCreedWarmup warmup(PinnedCreedWarmupDeps{&scheduler, &confessions.library});

    warmup.warm({3, 17, 21});
    // The delay is 1500 ms: nothing is read at 1499, and one more millisecond starts the reads.
    scheduler.advance(1499ms);
    EXPECT_TRUE(assets.reads.isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(assets.reads, (QStringList{"assets/confessions/scots_confession.json", "assets/confessions/bcp_1662.json"}));
    // Decoded on a worker, then kept.
    EXPECT_TRUE(TestSupport::waitFor([&confessions] {
        return confessions.library.cachedDocument("scots-confession") && confessions.library.cachedDocument("bcp-1662");
    }));

    // A missing document is dropped quietly; no pinned creed schedules nothing.
    LogCapture log;
    warmup.warm({22});
    scheduler.advance(2s);
    EXPECT_FALSE(confessions.library.cachedDocument("second-helvetic-confession"));
    EXPECT_TRUE(log.lines().isEmpty());
    warmup.warm({0, 2, 12});
    // Checked without moving the clock, since a timer that had been set would still be pending
    // here.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}
