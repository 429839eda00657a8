#pragma once

#include "services/daily/daily_verse_pools.h"
#include "services/daily/lords_day.h"
#include "services/reading_plans/plan_reading.h"
#include "utils/task.h"

#include <QString>

#include <optional>

class AppRouter;

// The home-screen widget. The desktop has none: every operation completes at once
// without effect; the calls are counted so the wiring around them can be checked.
class WidgetBridgeService
{
public:
    static WidgetBridgeService &instance();

    bool configured() const { return m_configured; }
    Task<> configure();
    Task<> rebuildAndPush(QString catechismSourceId, QString contentTypeName, bool lordsDayDisplay, QString translationId,
        DailyChapterResolver dailyChapter, DailyVersePool pool, std::optional<qint64> shuffleSalt, LordsDayWindow window);
    // Where taps on the widget would go.
    void attachRouter(AppRouter *router);

    int configureCount() const { return m_configureCount; }
    int pushCount() const { return m_pushCount; }

private:
    bool m_configured = false;
    int m_configureCount = 0;
    int m_pushCount = 0;
};
