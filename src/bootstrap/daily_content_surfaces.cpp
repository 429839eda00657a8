/*
 * Connects the stores behind the widget, its feeds and the reminders to debounced calls that send
 * fresh data out. The constructor settles which collaborators are used; boot then stores the
 * preference stores, starts the preloads, pushes a first snapshot and makes the connections. The
 * change signals carry no data: pushSnapshot, pushFeed and resyncReminders read the stores at the
 * moment they run, so a burst of changes ends in one call with the latest values. The devotional
 * stores load on a path of their own, and sync is attached there once they are ready.
 */
#include "bootstrap/daily_content_surfaces.h"

#include "features/devotional/application/daily_chapter_resolver.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/data/devotional_sync.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "services/bible_canon.h"
#include "services/daily_surfaces/reminder_scheduler_service.h"
#include "services/daily_surfaces/widget_bridge_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"
#include "utils/async.h"
#include "utils/debounced_call.h"
#include "utils/log.h"

namespace {

// Both arguments are evaluated before the call, so the process-wide accessor runs even when the
// caller gives its own object.
template<typename T>
T &orDefault(T *given, T &fallback)
{
    return given ? *given : fallback;
}

// A preload the daily surfaces start but never wait for: its failure leaves the feature
// that needs it to load again, and one line here.
template<typename T>
Task<bool> preload(Task<T> task, QString what)
{
    QString problem;
    // A std::exception becomes a false result, which lets startDevotional test the outcome of each
    // load without a try block of its own.
    try {
        co_await task;
    } catch (const std::exception &error) {
        problem = errorMessage(error);
    }
    if (!problem.isEmpty()) {
        debugPrint(QStringLiteral("[DailySurfaces] ") + what + QStringLiteral(" failed: ") + problem);
        co_return false;
    }
    co_return true;
}

} // namespace

// Binds references that stay fixed for the object's life and connects nothing yet; the work begins
// in boot.
DailyContentSurfaces::DailyContentSurfaces(DailyContentSurfacesDeps deps, QObject *parent)
    : QObject(parent)
    , m_scheduler(orDefault(deps.scheduler, Scheduler::system()))
    , m_widgetBridge(orDefault(deps.widgetBridge, WidgetBridgeService::instance()))
    , m_widgetFeeds(orDefault(deps.widgetFeeds, WidgetFeedsService::instance()))
    , m_reminderScheduler(orDefault(deps.reminderScheduler, ReminderSchedulerService::instance()))
    , m_profile(orDefault(deps.profile, DevotionalProfileStore::instance()))
    , m_readingPlan(orDefault(deps.readingPlan, DevotionalReadingPlanStore::instance()))
    , m_streak(orDefault(deps.streak, DevotionalStreakStore::instance()))
    , m_devotionalSync(orDefault(deps.devotionalSync, DevotionalSync::instance()))
    , m_fourfold(orDefault(deps.fourfold, FourfoldPlan::instance()))
    , m_genreWeekly(orDefault(deps.genreWeekly, WeeklyReadingPlan::genreWeekly()))
    , m_ntYear(orDefault(deps.ntYear, WeeklyReadingPlan::ntYear()))
    , m_psalmsProverbs(orDefault(deps.psalmsProverbs, WeeklyReadingPlan::psalmsProverbs()))
    , m_canon(orDefault(deps.canon, BibleCanon::instance()))
    , m_hymnStorage(orDefault(deps.hymnStorage, HymnStorageService::instance()))
    , m_letterStorage(orDefault(deps.letterStorage, LetterStorageService::instance()))
{ }

// Defined here, where DebouncedCall is a complete type; the header only declares it, and the
// unique_ptr members need its destructor.
DailyContentSurfaces::~DailyContentSurfaces() = default;

Task<> DailyContentSurfaces::boot(HymnPreferencesStore &hymns, ReminderPreferencesStore &reminders, AppRouter *router,
    VerseHasStudy verseHasStudy, WidgetPreferencesStore &widget)
{
    // Set before the first co_await, because pushSnapshot and pushFeed dereference these pointers
    // without a check.
    m_reminders = &reminders;
    m_widget = &widget;
    m_verseHasStudy = std::move(verseHasStudy);
    co_await m_widgetBridge.configure();

    fireAndForget(preload(m_fourfold.ensureLoaded(), QStringLiteral("fourfold plan")));
    fireAndForget(preload(m_genreWeekly.ensureLoaded(), QStringLiteral("genre plan")));
    fireAndForget(preload(m_ntYear.ensureLoaded(), QStringLiteral("New Testament plan")));
    fireAndForget(preload(m_psalmsProverbs.ensureLoaded(), QStringLiteral("Psalms and Proverbs plan")));
    fireAndForget(preload(m_canon.books(), QStringLiteral("canon")));
    fireAndForget(startDevotional());

    // The first snapshot is pushed directly and awaited, since its debounced call does not exist
    // yet.
    co_await pushSnapshot();

    // The debounced calls are made before the connections below, whose lambdas dereference them
    // unchecked.
    m_feed = std::make_unique<DebouncedCall>(m_scheduler, kFeedDelay, [this] { pushFeed(); });
    m_snapshot = std::make_unique<DebouncedCall>(m_scheduler, kSnapshotDelay, [this] { fireAndForget(pushSnapshot()); });
    // The first feed push goes through the delay too, so a change within the next 600 ms is merged
    // into it.
    m_feed->trigger();

    const auto feed = [this] { m_feed->trigger(); };
    const auto snapshot = [this] { m_snapshot->trigger(); };
    // Passing this as the context object makes Qt drop the connections when the object is
    // destroyed, so no lambda runs on a dead pointer.
    connect(&widget, &WidgetPreferencesStore::changed, this, feed);
    connect(&reminders, &ReminderPreferencesStore::changed, this, feed);
    connect(&hymns, &HymnPreferencesStore::changed, this, feed);
    connect(&m_hymnStorage, &HymnStorageService::changed, this, feed);
    connect(&m_letterStorage, &LetterStorageService::changed, this, feed);
    connect(&m_streak, &DevotionalStreakStore::changed, this, feed);
    connect(&m_profile, &DevotionalProfileStore::changed, this, feed);
    connect(&m_readingPlan, &DevotionalReadingPlanStore::changed, this, feed);
    // The profile, the reading plan and the widget settings drive both calls; the other sources
    // above drive the feed alone.
    connect(&m_profile, &DevotionalProfileStore::changed, this, snapshot);
    connect(&m_readingPlan, &DevotionalReadingPlanStore::changed, this, snapshot);
    connect(&widget, &WidgetPreferencesStore::changed, this, snapshot);

    m_widgetBridge.attachRouter(router);
    // Initialization is awaited first because attachReminderScheduler ends with an immediate
    // resync.
    co_await m_reminderScheduler.initialize();
    m_reminderScheduler.attachClickRouter(router);
    attachReminderScheduler();
}

Task<> DailyContentSurfaces::pushSnapshot()
{
    const DevotionalProfile &profile = m_profile.profile();
    auto push = m_widgetBridge.rebuildAndPush(m_widget->catechismSourceId(), widgetContentTypeName(m_widget->contentType()),
        m_widget->lordsDayDisplay(), m_widget->translationId(), chapterResolver(), profile.votdPool(), profile.votdShuffleSalt(),
        m_reminders->lordsDayWindow());
    co_await push;
}

void DailyContentSurfaces::pushFeed()
{
    const DevotionalProfile &profile = m_profile.profile();
    m_widgetFeeds.push(m_widget->catechismSourceId(), m_widget->lordsDayDisplay(), m_reminders->lordsDayWindow(), m_widget->translationId(),
        m_verseHasStudy, chapterResolver(), profile.votdPool(), profile.votdShuffleSalt());
}

// Built anew for each push or resync. The day comes from the clock of the scheduler that also
// times the debounces, so a substitute scheduler governs both.
DailyChapterResolver DailyContentSurfaces::chapterResolver() const
{
    return dailyChapterResolver(m_profile,
        DailyChapterResolverDeps{
            &m_fourfold, &m_genreWeekly, &m_ntYear, &m_psalmsProverbs, &m_readingPlan, &m_profile, &m_canon, &m_scheduler.clock()});
}

// Needs m_reminders and m_widget, so it may run only after boot has set them.
void DailyContentSurfaces::attachReminderScheduler()
{
    m_resync = std::make_unique<DebouncedCall>(m_scheduler, kResyncDelay, [this] { resyncReminders(); });
    const auto resync = [this] { m_resync->trigger(); };
    connect(m_reminders, &ReminderPreferencesStore::changed, this, resync);
    connect(m_widget, &WidgetPreferencesStore::changed, this, resync);
    connect(&m_profile, &DevotionalProfileStore::changed, this, resync);
    connect(&m_readingPlan, &DevotionalReadingPlanStore::changed, this, resync);
    // The first resync does not wait for the 2 s delay; later ones follow a change.
    resyncReminders();
}

void DailyContentSurfaces::resyncReminders()
{
    const DevotionalProfile &profile = m_profile.profile();
    fireAndForget(m_reminderScheduler.resync(m_widget->catechismSourceId(), reminderPlanInputOf(*m_reminders), m_widget->translationId(),
        chapterResolver(), profile.votdPool(), profile.votdShuffleSalt()));
}

Task<> DailyContentSurfaces::startDevotional()
{
    // The three load together; sync attaches once all of them have.
    auto streak = preload(m_streak.initialize(), QStringLiteral("devotional streaks"));
    auto profile = preload(m_profile.initialize(), QStringLiteral("devotional profile"));
    auto plan = preload(m_readingPlan.initialize(), QStringLiteral("devotional reading plan"));
    // Each result is awaited into its own variable. Awaiting inside the && condition would stop at
    // the first false and leave the other loads unawaited.
    const bool streakLoaded = co_await streak;
    const bool profileLoaded = co_await profile;
    const bool planLoaded = co_await plan;
    // If the streaks fail while the profile and the plan load, sync stays unattached, so it never
    // works from a partly loaded set.
    if (streakLoaded && profileLoaded && planLoaded) {
        m_devotionalSync.attach(m_profile, m_readingPlan, m_streak);
    }
}

Task<> bootDailyContentSurfaces(HymnPreferencesStore &hymns, ReminderPreferencesStore &reminders, AppRouter *router,
    VerseHasStudy verseHasStudy, WidgetPreferencesStore &widget)
{
    // One wiring per boot: a retried boot replaces the listeners of the one before.
    static std::unique_ptr<DailyContentSurfaces> surfaces;
    // The new object is built before the assignment destroys the old one, and the old connections
    // end with their context object.
    surfaces = std::make_unique<DailyContentSurfaces>();
    co_await surfaces->boot(hymns, reminders, router, std::move(verseHasStudy), widget);
}
