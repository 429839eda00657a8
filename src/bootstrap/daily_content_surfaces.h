#pragma once

#include "services/daily_surfaces/widget_feeds_service.h"
#include "services/reading_plans/plan_reading.h"
#include "utils/task.h"

#include <QObject>

#include <chrono>
#include <memory>

class AppRouter;
class BibleCanon;
class DebouncedCall;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;
class DevotionalSync;
class FourfoldPlan;
class HymnPreferencesStore;
class HymnStorageService;
class LetterStorageService;
class ReminderPreferencesStore;
class ReminderSchedulerService;
class Scheduler;
class WeeklyReadingPlan;
class WidgetBridgeService;
class WidgetPreferencesStore;

// Everything the daily surfaces wire together; each default is the process's own.
struct DailyContentSurfacesDeps
{
    Scheduler *scheduler = nullptr;
    WidgetBridgeService *widgetBridge = nullptr;
    WidgetFeedsService *widgetFeeds = nullptr;
    ReminderSchedulerService *reminderScheduler = nullptr;
    DevotionalProfileStore *profile = nullptr;
    DevotionalReadingPlanStore *readingPlan = nullptr;
    DevotionalStreakStore *streak = nullptr;
    DevotionalSync *devotionalSync = nullptr;
    FourfoldPlan *fourfold = nullptr;
    WeeklyReadingPlan *genreWeekly = nullptr;
    WeeklyReadingPlan *ntYear = nullptr;
    WeeklyReadingPlan *psalmsProverbs = nullptr;
    BibleCanon *canon = nullptr;
    HymnStorageService *hymnStorage = nullptr;
    LetterStorageService *letterStorage = nullptr;
};

// Keeps the home-screen widget, its feeds and the reminder schedule in step with the
// settings and the devotional state: a snapshot push and a feed push 600 ms after the
// last of a burst of changes, a reminder resync 2 s after. On the desktop the pushes and
// resyncs do nothing, but the wiring runs, and with it the preloads of the reading plans
// and the canon and the devotional start-up with its sync.
class DailyContentSurfaces : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFeedDelay{600};
    static constexpr std::chrono::milliseconds kSnapshotDelay{600};
    static constexpr std::chrono::milliseconds kResyncDelay{2000};

    explicit DailyContentSurfaces(DailyContentSurfacesDeps deps = {}, QObject *parent = nullptr);
    ~DailyContentSurfaces() override;

    // The stores are the long-lived ones of the boot and must outlive this object.
    // Completes after the synchronous wiring; the preloads and the devotional start-up go
    // on without being awaited.
    Task<> boot(HymnPreferencesStore &hymns, ReminderPreferencesStore &reminders, AppRouter *router, VerseHasStudy verseHasStudy,
        WidgetPreferencesStore &widget);

private:
    Task<> pushSnapshot();
    void pushFeed();
    void resyncReminders();
    Task<> startDevotional();
    void attachReminderScheduler();
    // The day's chapter under the stored profile, over this object's plans and stores.
    DailyChapterResolver chapterResolver() const;

    Scheduler &m_scheduler;
    WidgetBridgeService &m_widgetBridge;
    WidgetFeedsService &m_widgetFeeds;
    ReminderSchedulerService &m_reminderScheduler;
    DevotionalProfileStore &m_profile;
    DevotionalReadingPlanStore &m_readingPlan;
    DevotionalStreakStore &m_streak;
    DevotionalSync &m_devotionalSync;
    FourfoldPlan &m_fourfold;
    WeeklyReadingPlan &m_genreWeekly;
    WeeklyReadingPlan &m_ntYear;
    WeeklyReadingPlan &m_psalmsProverbs;
    BibleCanon &m_canon;
    HymnStorageService &m_hymnStorage;
    LetterStorageService &m_letterStorage;

    ReminderPreferencesStore *m_reminders = nullptr;
    WidgetPreferencesStore *m_widget = nullptr;
    VerseHasStudy m_verseHasStudy;
    std::unique_ptr<DebouncedCall> m_feed;
    std::unique_ptr<DebouncedCall> m_snapshot;
    std::unique_ptr<DebouncedCall> m_resync;
};

// The boot step "dailySurfaces": wires the process's daily surfaces once for this boot.
Task<> bootDailyContentSurfaces(HymnPreferencesStore &hymns, ReminderPreferencesStore &reminders, AppRouter *router,
    VerseHasStudy verseHasStudy, WidgetPreferencesStore &widget);
