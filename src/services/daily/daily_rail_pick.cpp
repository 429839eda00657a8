/*
 * Moves a rail's start on by count each day, so ten items taken three at a time start at 0, 3, 6,
 * 9, then 2.
 */
#include "services/daily/daily_rail_pick.h"

#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rotation.h"

qsizetype dailyRailStart(qsizetype length, qsizetype count, const QDate &localDate)
{
    if (length <= 0) {
        return 0;
    }
    return qsizetype(floorMod(DailyContentService::dayOrdinal(localDate) * count, length));
}
