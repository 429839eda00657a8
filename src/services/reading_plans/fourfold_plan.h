#pragma once

#include "services/reading_plans/plan_reading.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AssetSource;

// The one-year plan of four readings a day in four parallel tracks, read from its
// built-in asset on first use and kept for the run. Followed from a start date, or
// without one by the calendar.
class FourfoldPlan
{
public:
    static constexpr const char *kAssetPath = "assets/devotional/fourfold_plan.json";
    static constexpr int kDays = 365;

    struct Reading
    {
        QString bookId;
        int chapter = 0;
        QString citation;
    };

    struct Deps
    {
        AssetSource *assets = nullptr; // default: AssetSource::instance()
    };

    static FourfoldPlan &instance();
    FourfoldPlan();
    explicit FourfoldPlan(Deps deps);

    // Loads the asset once. A missing asset, a missing or mistyped key, or anything but
    // 365 days of at least one reading fails with an error naming the file, and the plan
    // stays unloaded so the next call tries again.
    Task<> ensureLoaded();
    bool isLoaded() const { return m_days.has_value(); }

    static int dayOfYear(const QDate &date);
    // The plan day 1..365: from the start date (day 1 on it and before it, again after
    // 365 days), else the day of the year.
    static int dayFor(const QDate &date, const std::optional<QDate> &start);

    // Reading n (1-based, clamped to the day's readings) of the date's day; none before
    // the plan is loaded.
    std::optional<PlanReading> readingForLoaded(const QDate &date, int n, const std::optional<QDate> &start) const;
    Task<std::optional<PlanReading>> readingFor(QDate date, int n, std::optional<QDate> start);
    // The citations of the date's day in order; empty before the plan is loaded.
    QStringList citationsForLoaded(const QDate &date, const std::optional<QDate> &start) const;

private:
    Task<QList<QList<Reading>>> read();

    AssetSource *m_assets;
    std::optional<QList<QList<Reading>>> m_days;
    std::optional<SharedFuture<QList<QList<Reading>>>> m_loading;
};
