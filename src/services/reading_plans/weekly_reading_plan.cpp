/*
 * Reads a 52-week plan from the instance's asset and answers which chapter falls on a date. A date
 * is resolved in two steps: weekFor picks the week, and the position of the date's weekday in the
 * weekdays list picks the entry within it, the track. read() makes sure that each week has one
 * entry per weekday, and the lookups rely on this when they index. readingFor loads first, whereas
 * the lookups ending in ForLoaded answer nothing until ensureLoaded has finished.
 */
#include "services/reading_plans/weekly_reading_plan.h"

#include "services/assets/asset_source.h"
#include "services/reading_plans/plan_dates.h"
#include "utils/json_decode.h"

#include <algorithm>

using namespace JsonRead;

WeeklyReadingPlan &WeeklyReadingPlan::genreWeekly()
{
    static WeeklyReadingPlan plan(QStringLiteral("assets/devotional/genre_weekly_plan.json"), Deps{});
    return plan;
}

WeeklyReadingPlan &WeeklyReadingPlan::ntYear()
{
    static WeeklyReadingPlan plan(QStringLiteral("assets/devotional/nt_year_plan.json"), Deps{});
    return plan;
}

WeeklyReadingPlan &WeeklyReadingPlan::psalmsProverbs()
{
    static WeeklyReadingPlan plan(QStringLiteral("assets/devotional/psalms_proverbs_plan.json"), Deps{});
    return plan;
}

WeeklyReadingPlan::WeeklyReadingPlan(QString assetPath, Deps deps)
    : m_assetPath(std::move(assetPath))
    , m_assets(deps.assets ? deps.assets : &AssetSource::instance())
{ }

Task<> WeeklyReadingPlan::ensureLoaded()
{
    if (m_plan) {
        co_return;
    }
    if (m_loading) {
        const SharedFuture<Plan> joined = *m_loading;
        co_await joined;
        co_return;
    }
    const SharedFuture<Plan> reading = share(read());
    if (!reading.isReady()) {
        // Set before this coroutine waits, so that a second caller finds the running read and does
        // not start its own.
        m_loading = reading;
    }
    try {
        Plan plan = co_await reading;
        m_loading.reset();
        m_plan = std::move(plan);
    } catch (...) {
        m_loading.reset();
        throw;
    }
}

Task<WeeklyReadingPlan::Plan> WeeklyReadingPlan::read()
{
    const QString path = m_assetPath;
    const QString text = co_await m_assets->loadString(path);
    Plan plan;
    try {
        const Json json = co_await decodeJsonMap(text);
        for (const Json &day : requiredList(json, "weekdays")) {
            const int weekday = int(asInt(day, "weekdays"));
            // The asset's order is kept, because a weekday's position is its track number: with
            // weekdays 1, 3, 5 the number 3 is track 1. A repeated day is refused, since indexOf
            // finds only the first and the other track could not be reached.
            if (weekday < 1 || weekday > 7 || plan.weekdays.contains(weekday)) {
                throw FormatError(QStringLiteral("weekdays must be distinct numbers 1..7"));
            }
            plan.weekdays.append(weekday);
        }
        if (plan.weekdays.isEmpty()) {
            throw FormatError(QStringLiteral("weekdays must name at least one day"));
        }
        // The number of labels is not compared with the number of tracks here, so
        // trackLabelForLoaded checks the bound itself.
        plan.trackLabels = optionalStringList(json, "trackLabels");
        const Json &weeks = requiredList(json, "weeks");
        if (weeks.size() != kWeeks) {
            throw FormatError(QStringLiteral("expected %1 weeks, found %2").arg(kWeeks).arg(weeks.size()));
        }
        for (const Json &week : weeks) {
            const int number = int(plan.weeks.size()) + 1;
            if (!week.is_array() || qsizetype(week.size()) != plan.weekdays.size()) {
                throw FormatError(
                    QStringLiteral("week %1 needs one entry for each of the %2 weekdays").arg(number).arg(plan.weekdays.size()));
            }
            QList<Entry> entries;
            for (const Json &item : week) {
                requireObject(item, "weeks");
                Entry entry;
                entry.bookId = requiredString(item, "bookId");
                entry.chapter = int(requiredInt(item, "chapter"));
                entry.end = int(requiredInt(item, "end"));
                entry.citation = requiredString(item, "citation");
                // readingForLoaded clamps between chapter and end, and std::clamp needs a lower
                // bound that does not exceed the upper.
                if (entry.end < entry.chapter) {
                    throw FormatError(QStringLiteral("week %1: %2 ends before it starts").arg(number).arg(entry.citation));
                }
                entries.append(entry);
            }
            plan.weeks.append(entries);
        }
    } catch (const FormatError &error) {
        throw FormatError(path + QStringLiteral(": ") + error.message());
    }
    co_return plan;
}

int WeeklyReadingPlan::weekOfYear(const QDate &date)
{
    // Weeks are counted from 1 January, whatever weekday that is. Day 364 is the last of week 52;
    // day 365 would give 364 / 7 + 1 = 53 and is held at 52.
    return std::clamp((PlanDates::dayOfYear(date) - 1) / 7 + 1, 1, kWeeks);
}

int WeeklyReadingPlan::weekFor(const QDate &date, const std::optional<QDate> &start)
{
    if (!start) {
        return weekOfYear(date);
    }
    const qint64 elapsed = PlanDates::daysBetween(*start, date);
    // Weeks are blocks of seven days from the start date: 6 days after it is still week 1, 7 days
    // after it is week 2, and 364 days after it gives 52 % 52 + 1, week 1 again.
    return elapsed <= 0 ? 1 : int((elapsed / 7) % kWeeks) + 1;
}

std::optional<int> WeeklyReadingPlan::todayIndexForLoaded(const QDate &date) const
{
    if (!m_plan) {
        return std::nullopt;
    }
    // QDate numbers the days 1 (Monday) to 7 (Sunday), the range read() accepts. An invalid date
    // gives 0 and so has no track.
    const qsizetype track = m_plan->weekdays.indexOf(date.dayOfWeek());
    if (track < 0) {
        return std::nullopt;
    }
    return int(track);
}

std::optional<PlanReading> WeeklyReadingPlan::readingForLoaded(const QDate &date, int n, const std::optional<QDate> &start) const
{
    const std::optional<int> track = todayIndexForLoaded(date);
    if (!track) {
        return std::nullopt;
    }
    // A track is only found in a loaded plan, so m_plan needs no check of its own.
    const Entry &entry = m_plan->weeks.at(weekFor(date, start) - 1).at(*track);
    // Computed in 64 bits so that a very large n cannot overflow before the clamp. For an entry
    // with chapters 5 to 7, n = 1 gives 5, n = 3 gives 7 and n = 9 still gives 7.
    const qint64 chapter = std::clamp(qint64(entry.chapter) + n - 1, qint64(entry.chapter), qint64(entry.end));
    return PlanReading{entry.bookId, int(chapter)};
}

Task<std::optional<PlanReading>> WeeklyReadingPlan::readingFor(QDate date, int n, std::optional<QDate> start)
{
    co_await ensureLoaded();
    co_return readingForLoaded(date, n, start);
}

QStringList WeeklyReadingPlan::citationsForLoaded(const QDate &date, const std::optional<QDate> &start) const
{
    QStringList citations;
    if (m_plan) {
        for (const Entry &entry : m_plan->weeks.at(weekFor(date, start) - 1)) {
            citations.append(entry.citation);
        }
    }
    return citations;
}

std::optional<QString> WeeklyReadingPlan::trackLabelForLoaded(const QDate &date) const
{
    const std::optional<int> track = todayIndexForLoaded(date);
    if (!track || !m_plan->trackLabels || *track >= m_plan->trackLabels->size()) {
        return std::nullopt;
    }
    return m_plan->trackLabels->at(*track);
}
