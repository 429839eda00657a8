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

// A 52-week plan whose readings are spread over chosen weekdays in parallel tracks, one
// track a weekday; each entry of a week spans one or more chapters of one book. Three
// instances exist, each over its own built-in asset, loaded on first use.
class WeeklyReadingPlan
{
public:
    static constexpr int kWeeks = 52;

    struct Entry
    {
        QString bookId;
        int chapter = 0;
        QString citation;
        int end = 0;
    };

    struct Deps
    {
        AssetSource *assets = nullptr; // default: AssetSource::instance()
    };

    // A different genre each day of the week.
    static WeeklyReadingPlan &genreWeekly();
    // The New Testament on weekdays.
    static WeeklyReadingPlan &ntYear();
    // Psalms and Proverbs, each twice in a year.
    static WeeklyReadingPlan &psalmsProverbs();

    WeeklyReadingPlan(QString assetPath, Deps deps);

    QString assetPath() const { return m_assetPath; }

    // Loads the asset once. A missing asset, a missing or mistyped key, weekdays that are
    // not 1..7 without repeats, anything but 52 weeks of one entry per weekday, or an
    // entry ending before it starts fails with an error naming the file; the plan stays
    // unloaded so the next call tries again.
    Task<> ensureLoaded();
    bool isLoaded() const { return m_plan.has_value(); }

    static int weekOfYear(const QDate &date);
    // The plan week 1..52: from the start date (week 1 on it and before it, again after
    // 364 days), else the week of the year.
    static int weekFor(const QDate &date, const std::optional<QDate> &start);

    // Reading n (1-based) of the date's entry: its first chapter + n − 1 within the
    // entry's chapters. None before loading or on a weekday without a track.
    std::optional<PlanReading> readingForLoaded(const QDate &date, int n, const std::optional<QDate> &start) const;
    Task<std::optional<PlanReading>> readingFor(QDate date, int n, std::optional<QDate> start);
    // The week's citations in track order; empty before loading.
    QStringList citationsForLoaded(const QDate &date, const std::optional<QDate> &start) const;
    // The date's track, or none before loading or on a weekday without one.
    std::optional<int> todayIndexForLoaded(const QDate &date) const;
    std::optional<QString> trackLabelForLoaded(const QDate &date) const;

private:
    struct Plan
    {
        QList<int> weekdays;
        std::optional<QStringList> trackLabels;
        QList<QList<Entry>> weeks;
    };

    Task<Plan> read();

    QString m_assetPath;
    AssetSource *m_assets;
    std::optional<Plan> m_plan;
    std::optional<SharedFuture<Plan>> m_loading;
};
