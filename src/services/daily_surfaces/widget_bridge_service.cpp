/*
 * Counts configure and push calls on one shared instance and drops their arguments; `configured()`
 * stays false, since configuring raises only its counter.
 */
#include "services/daily_surfaces/widget_bridge_service.h"

WidgetBridgeService &WidgetBridgeService::instance()
{
    static WidgetBridgeService service;
    return service;
}

Task<> WidgetBridgeService::configure()
{
    m_configureCount += 1;
    co_return;
}

Task<> WidgetBridgeService::rebuildAndPush(
    QString, QString, bool, QString, DailyChapterResolver, DailyVersePool, std::optional<qint64>, LordsDayWindow)
{
    m_pushCount += 1;
    co_return;
}

void WidgetBridgeService::attachRouter(AppRouter *)
{ }
