#pragma once

#include "features/admin/application/admin_devotional_models.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// What the devotional card shows of one usage record, GUI-free. Every percentage rounds
// halves away from zero; every count prints in plain digits.

// One bar row of a card block: the bar is count ÷ max, a sub-row is indented.
struct AdminBarRowModel
{
    QString label;
    qint64 count = 0;
    qint64 max = 0;
    bool sub = false;
    QString note = {};

    friend bool operator==(const AdminBarRowModel &, const AdminBarRowModel &) = default;
};

// count ÷ total as a whole percent and "%"; "0%" without a total.
QString adminShareText(qint64 count, qint64 total);

// The days the people-per-day sparkline covers: hours ÷ 24 rounded up, held to 1..90.
int adminSeriesDays(qint64 hours);
// Whether a series has a day above 0, so that its label and sparkline show.
bool adminSeriesHasActivity(const QList<double> &series);
// "PEOPLE PER DAY · 7d".
QString adminPeoplePerDayLabel(int days);

// "13% of days banked · 7d", or "no activity · 7d" without active days.
QString devotionalHeader(const DevotionalUsage &usage, const QString &windowLabel);
// Who and how many sessions, ending in "streak shared with Paths".
QString devotionalSubtitle(const DevotionalUsage &usage);

// The plan block's note when neither list holds an entry.
QString devotionalNoPlanNote();
// A main row per mode then a sub-row per depth, in reply order, against one maximum.
QList<AdminBarRowModel> devotionalPlanRows(const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths);
QString devotionalPlanNote(const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths);

// Empty when nobody reads through and nothing was finished (the block is the empty note then).
QString devotionalReadingLine(const DevotionalReadingProgress &reading);
QString devotionalNoReadingNote();
// The chapters covered and the days Paths banked; empty with neither.
QString devotionalReadingNote(const DevotionalReadingProgress &reading, qint64 bankedDays);

// Five rows, 30+ days down to the sub-row "No streak".
QList<AdminBarRowModel> devotionalStreakRows(const QList<DevotionalStreakBucket> &streaks);
QString devotionalStreakNote(qint64 longestStreak);

// A day-two cohort's main rows of (label, count), each against the cohort's people and
// noted with its share.
QList<AdminBarRowModel> adminCohortRows(const QList<QPair<QString, qint64>> &rows, qint64 people);
// Five rows against the cohort, each noted with its share.
QList<AdminBarRowModel> devotionalRetentionRows(const DevotionalRetention &retention);
QString devotionalRetentionNote(const DevotionalRetention &retention);
// Whether the card shows the DAY TWO block.
bool devotionalShowsRetention(const DevotionalUsage &usage);

QString devotionalHistoryNote();
// "Quiz accuracy 75% over 12 answers."; empty when it does not apply.
QString devotionalHistoryAccuracyLine(const DevotionalUsage &usage);
// "Deepest journey in a day: 1 ×4 · 4+ journeys ×2"; empty when it does not apply.
QString devotionalHistoryLevelsLine(const DevotionalUsage &usage);

// The person-days by steps of the first journey finished.
struct DevotionalProgressTotals
{
    // Days per step count, a later element replacing an earlier one.
    QHash<qint64, qint64> days;
    qint64 sum = 0;
    qint64 max = 0;

    explicit DevotionalProgressTotals(const QList<AdminDevotionalProgressShare> &progress);
    qint64 daysFor(qint64 steps) const { return days.value(steps, 0); }
};
QString devotionalNoProgressNote();
// "All 8 steps" as a main row.
AdminBarRowModel devotionalProgressHead(const DevotionalProgressTotals &totals);
// "7 steps" down to "1 step".
QList<AdminBarRowModel> devotionalProgressSubRows(const DevotionalProgressTotals &totals);
QString devotionalProgressNote(const DevotionalProgressTotals &totals, bool expanded);

// The steps viewed or done, each noted with its detail; empty when none is.
QList<AdminBarRowModel> devotionalStepRows(const QList<DevotionalStepUsage> &steps);
// "12 viewed · 1 person · 4.2s".
QString devotionalStepDetail(const DevotionalStepUsage &step);
QString devotionalNoStepNote();
QString devotionalStepNote();
