/*
 * Reads the plan asset once into a list of days and answers date lookups from it. The asynchronous
 * readingFor awaits ensureLoaded first, whereas the lookups ending in ForLoaded use only what is
 * already in memory. Callers that arrive during the first read share it through m_loading. m_days
 * is set only from a fully checked read, so the lookups can index by day number without checking
 * again.
 */
#include "services/reading_plans/fourfold_plan.h"

#include "services/assets/asset_source.h"
#include "services/reading_plans/plan_dates.h"
#include "utils/json_decode.h"

#include <algorithm>

using namespace JsonRead;

FourfoldPlan &FourfoldPlan::instance()
{
    static FourfoldPlan plan;
    return plan;
}

FourfoldPlan::FourfoldPlan()
    : FourfoldPlan(Deps{})
{ }

FourfoldPlan::FourfoldPlan(Deps deps)
    : m_assets(deps.assets ? deps.assets : &AssetSource::instance())
{ }

Task<> FourfoldPlan::ensureLoaded()
{
    if (m_days) {
        co_return;
    }
    if (m_loading) {
        // Copied out of the member, because the coroutine that started the read resets m_loading
        // while this one may still be waiting.
        const SharedFuture<QList<QList<Reading>>> joined = *m_loading;
        co_await joined;
        co_return;
    }
    const SharedFuture<QList<QList<Reading>>> reading = share(read());
    if (!reading.isReady()) {
        m_loading = reading;
    }
    try {
        QList<QList<Reading>> days = co_await reading;
        m_loading.reset();
        m_days = std::move(days);
    } catch (...) {
        // Left in place, the failed read would be joined by later calls and the asset would not be
        // read again.
        m_loading.reset();
        throw;
    }
}

Task<QList<QList<FourfoldPlan::Reading>>> FourfoldPlan::read()
{
    const QString path = QString::fromLatin1(kAssetPath);
    const QString text = co_await m_assets->loadString(path);
    QList<QList<Reading>> days;
    try {
        const Json json = co_await decodeJsonMap(text);
        const Json &list = requiredList(json, "days");
        if (list.size() != kDays) {
            throw FormatError(QStringLiteral("expected %1 days, found %2").arg(kDays).arg(list.size()));
        }
        for (const Json &day : list) {
            if (!day.is_array() || day.empty()) {
                throw FormatError(QStringLiteral("day %1 has no readings").arg(days.size() + 1));
            }
            QList<Reading> readings;
            for (const Json &entry : day) {
                requireObject(entry, "days");
                readings.append(
                    Reading{requiredString(entry, "bookId"), int(requiredInt(entry, "chapter")), requiredString(entry, "citation")});
            }
            days.append(readings);
        }
    } catch (const FormatError &error) {
        // The checks above know only the content, so the path is put in front here. An error from
        // loadString arises outside this try and passes unchanged.
        throw FormatError(path + QStringLiteral(": ") + error.message());
    }
    co_return days;
}

int FourfoldPlan::dayOfYear(const QDate &date)
{
    return PlanDates::dayOfYear(date);
}

int FourfoldPlan::dayFor(const QDate &date, const std::optional<QDate> &start)
{
    if (!start) {
        return dayOfYear(date);
    }
    const qint64 elapsed = PlanDates::daysBetween(*start, date);
    // The remainder wraps the plan: 364 days after the start is day 365, and 365 days after it is
    // day 1 again. The test for dates on or before the start also keeps a negative remainder out
    // of the index.
    return elapsed <= 0 ? 1 : int(elapsed % kDays) + 1;
}

std::optional<PlanReading> FourfoldPlan::readingForLoaded(const QDate &date, int n, const std::optional<QDate> &start) const
{
    if (!m_days) {
        return std::nullopt;
    }
    const QList<Reading> &day = m_days->at(dayFor(date, start) - 1);
    // Out-of-range numbers go to the nearest reading: with four readings, n = 0 gives the first
    // and n = 9 the fourth. read() refuses empty days, so the upper bound is at least 1, as
    // std::clamp needs.
    const Reading &reading = day.at(std::clamp(n, 1, int(day.size())) - 1);
    return PlanReading{reading.bookId, reading.chapter};
}

Task<std::optional<PlanReading>> FourfoldPlan::readingFor(QDate date, int n, std::optional<QDate> start)
{
    co_await ensureLoaded();
    co_return readingForLoaded(date, n, start);
}

QStringList FourfoldPlan::citationsForLoaded(const QDate &date, const std::optional<QDate> &start) const
{
    QStringList citations;
    if (m_days) {
        for (const Reading &reading : m_days->at(dayFor(date, start) - 1)) {
            citations.append(reading.citation);
        }
    }
    return citations;
}
