#pragma once

#include <QDate>

#include <optional>

// Calendar arithmetic shared by the reading plans. Dates are calendar days (their own
// year, month and day), so time of day and daylight saving never move a result.
namespace PlanDates {

// 1..365: 29 February shares 59 with 28 February, so 1 March is 60 and 31 December is
// 365 in every year.
int dayOfYear(const QDate &date);

// Whole days from `from` to `to` (negative when `to` is earlier).
qint64 daysBetween(const QDate &from, const QDate &to);

} // namespace PlanDates
