/*
 * Does only bookkeeping on the desktop: a resync raises a counter and drops its arguments, a
 * permission request answers false, and attaching a router stores it in the shared instance.
 */
#include "services/daily_surfaces/reminder_scheduler_service.h"

ReminderSchedulerService &ReminderSchedulerService::instance()
{
    static ReminderSchedulerService service;
    return service;
}

Task<> ReminderSchedulerService::initialize()
{
    co_return;
}

Task<> ReminderSchedulerService::resync(
    QString, ReminderPlanInput, QString, DailyChapterResolver, DailyVersePool, std::optional<qint64>)
{
    m_resyncCount += 1;
    co_return;
}

Task<bool> ReminderSchedulerService::requestPermission()
{
    co_return false;
}

void ReminderSchedulerService::attachClickRouter(AppRouter *router)
{
    m_router = router;
    m_pendingTap.reset();
}
