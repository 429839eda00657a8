#include "services/daily_surfaces/reminder_scheduler_service.h"

#include "features/settings/application/reminder_preferences_store.h"

ReminderPlanInput reminderPlanInputOf(const ReminderPreferencesStore &r)
{
    return ReminderPlanInput{r.enabled(), r.votdEnabled(), r.votdMinutes(), r.catechismEnabled(), r.catechismMinutes(),
        r.devotionalEnabled(), r.devotionalMinutes(), r.hymnEnabled(), r.hymnMinutes(), r.letterEnabled(), r.letterMinutes(),
        r.analysisEnabled(), r.analysisMinutes(), r.lordsDayWindow(), r.suppressOnLordsDay()};
}

ReminderSchedulerService &ReminderSchedulerService::instance()
{
    static ReminderSchedulerService service;
    return service;
}

QCoro::Task<> ReminderSchedulerService::initialize()
{
    co_return;
}

QCoro::Task<> ReminderSchedulerService::resync(
    QString, ReminderPlanInput, QString, DailyChapterResolver, DailyVersePool, std::optional<qint64>)
{
    m_resyncCount += 1;
    co_return;
}

QCoro::Task<bool> ReminderSchedulerService::requestPermission()
{
    co_return false;
}

void ReminderSchedulerService::attachClickRouter(AppRouter *router)
{
    m_router = router;
    m_pendingTap.reset();
}
