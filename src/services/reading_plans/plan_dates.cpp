/*
 * Numbers the days of a year so that leap years also end at 365, and counts days between dates.
 */
#include "services/reading_plans/plan_dates.h"

#include <algorithm>

namespace PlanDates {

int dayOfYear(const QDate &date)
{
    int day = int(QDate(date.year(), 1, 1).daysTo(date)) + 1;
    // Day 60 of a leap year is 29 February; from there on each number drops by one, so 366 becomes
    // 365.
    if (QDate::isLeapYear(date.year()) && day >= 60) {
        day -= 1;
    }
    return std::clamp(day, 1, 365);
}

qint64 daysBetween(const QDate &from, const QDate &to)
{
    return from.daysTo(to);
}

} // namespace PlanDates
