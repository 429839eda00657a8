#pragma once

#include "services/daily/daily_verse_pools.h"
#include "services/daily/lords_day.h"
#include "services/reading_plans/plan_reading.h"
#include "utils/task.h"

#include <QString>

#include <optional>

class AppRouter;

// A copy of the reminder settings, in the order the scheduler reads them.
struct ReminderPlanInput
{
    bool enabled = false;
    bool votdEnabled = false;
    int votdMinutes = 0;
    bool catechismEnabled = false;
    int catechismMinutes = 0;
    bool devotionalEnabled = false;
    int devotionalMinutes = 0;
    bool hymnEnabled = false;
    int hymnMinutes = 0;
    bool letterEnabled = false;
    int letterMinutes = 0;
    bool analysisEnabled = false;
    int analysisMinutes = 0;
    LordsDayWindow lordsDayWindow;
    bool suppressOnLordsDay = true;

    bool operator==(const ReminderPlanInput &) const = default;
};

// Scheduled reminder notifications. The desktop schedules none: `resync` completes at
// once, permission is never granted; the router for notification taps is kept.
class ReminderSchedulerService
{
public:
    static ReminderSchedulerService &instance();

    // The platform's notification start-up; complete at once here.
    Task<> initialize();
    Task<> resync(QString catechismSourceId, ReminderPlanInput plan, QString translationId, DailyChapterResolver dailyChapter,
        DailyVersePool pool, std::optional<qint64> shuffleSalt);
    Task<bool> requestPermission();
    // Keeps the router and forgets any tap that arrived before it.
    void attachClickRouter(AppRouter *router);

    AppRouter *router() const { return m_router; }
    std::optional<QString> pendingTap() const { return m_pendingTap; }
    int resyncCount() const { return m_resyncCount; }

private:
    AppRouter *m_router = nullptr;
    std::optional<QString> m_pendingTap;
    int m_resyncCount = 0;
};
