#include "services/daily_surfaces/reminder_scheduler_service.h"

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
