#include "features/settings/application/theme_today_key.h"

#include "utils/clock.h"

QString themeTodayKey(const Clock &clock)
{
    return clock.now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}
