/*
 * Counts pushes on one shared instance and ignores what they carry, so `VerseHasStudy` is not
 * called.
 */
#include "services/daily_surfaces/widget_feeds_service.h"

WidgetFeedsService &WidgetFeedsService::instance()
{
    static WidgetFeedsService service;
    return service;
}

void WidgetFeedsService::push(
    QString, bool, LordsDayWindow, QString, VerseHasStudy, DailyChapterResolver, DailyVersePool, std::optional<qint64>)
{
    m_pushCount += 1;
}
