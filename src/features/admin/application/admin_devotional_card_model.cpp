#include "features/admin/application/admin_devotional_card_model.h"

#include "features/admin/application/admin_format.h"
#include "utils/count_label.h"
#include "utils/number_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString kDevotionalJoin = QStringLiteral(" · ");

} // namespace

QString adminShareText(qint64 count, qint64 total)
{
    if (total <= 0) {
        return QStringLiteral("0%");
    }
    return QString::number(wholePercent(double(count) / double(total))) + QLatin1Char('%');
}

int adminSeriesDays(qint64 hours)
{
    const qint64 days = hours <= 0 ? 0 : (hours + 23) / 24;
    return int(std::clamp<qint64>(days, 1, 90));
}

bool adminSeriesHasActivity(const QList<double> &series)
{
    return std::any_of(series.begin(), series.end(), [](double value) { return value > 0; });
}

QString adminPeoplePerDayLabel(int days)
{
    return QStringLiteral("PEOPLE PER DAY · ") + QString::number(days) + QLatin1Char('d');
}

QString devotionalHeader(const DevotionalUsage &usage, const QString &windowLabel)
{
    if (usage.activeDays <= 0) {
        return QStringLiteral("no activity · ") + windowLabel;
    }
    return QString::number(wholePercent(double(usage.bankedDays) / double(usage.activeDays))) + QStringLiteral("% of days banked · ")
        + windowLabel;
}

QString devotionalSubtitle(const DevotionalUsage &usage)
{
    QStringList parts{QStringLiteral("People with any devotional activity in the window")};
    if (usage.guests >= 1) {
        parts.append(QString::number(usage.guests) + QStringLiteral(" of them guests (no account, counted by device)"));
    }
    if (usage.sessionsStarted > 0) {
        parts.append(QString::number(usage.sessionsStarted) + QStringLiteral(" sessions started, ")
            + QString::number(wholePercent(double(usage.sessionsCompleted) / double(usage.sessionsStarted)))
            + QStringLiteral("% reached the finish"));
    }
    parts.append(QStringLiteral("streak shared with Paths"));
    return parts.join(kDevotionalJoin);
}

QString devotionalNoPlanNote()
{
    return QStringLiteral("No reading plan reported yet — rows appear once readers are on a build that sends it.");
}

QList<AdminBarRowModel> devotionalPlanRows(const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths)
{
    qint64 max = 0;
    for (const DevotionalModeShare &mode : modes) {
        max = std::max(max, mode.users);
    }
    for (const DevotionalDepthShare &depth : depths) {
        max = std::max(max, depth.users);
    }
    QList<AdminBarRowModel> rows;
    for (const DevotionalModeShare &mode : modes) {
        rows.append({mode.label(), mode.users, max, false});
    }
    for (const DevotionalDepthShare &depth : depths) {
        rows.append({depth.label(), depth.users, max, true});
    }
    return rows;
}

QString devotionalPlanNote(const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths)
{
    QStringList parts{QStringLiteral("Each person counted once, by the plan their latest day reports")};
    qint64 total = 0;
    qint64 readThrough = 0;
    for (const DevotionalModeShare &mode : modes) {
        total += mode.users;
        if (mode.isReadThrough()) {
            readThrough += mode.users;
        }
    }
    if (total >= 1) {
        parts.append(adminShareText(readThrough, total) + QStringLiteral(" are on a read-through plan rather than a verse a day"));
    }
    if (!depths.isEmpty()) {
        parts.append(QStringLiteral("indented rows = reading depth"));
    }
    return parts.join(kDevotionalJoin);
}

QString devotionalReadingLine(const DevotionalReadingProgress &reading)
{
    if (reading.readers == 0 && reading.readingDays == 0) {
        return {};
    }
    QString line = QString::number(reading.readingDays) + QStringLiteral(" person-days finished the reading");
    if (reading.readers >= 1) {
        line += kDevotionalJoin + QString::number(reading.readers) + QLatin1Char(' ')
            + (reading.readers == 1 ? QStringLiteral("person has") : QStringLiteral("people have"))
            + QStringLiteral(" a read-through under way");
    }
    if (reading.finishers >= 1) {
        line += kDevotionalJoin + QString::number(reading.finishers) + QLatin1Char(' ')
            + (reading.finishers == 1 ? QStringLiteral("has") : QStringLiteral("have")) + QStringLiteral(" finished a whole book");
    }
    return line + QLatin1Char('.');
}

QString devotionalNoReadingNote()
{
    return QStringLiteral("No completed readings yet in this window.");
}

QString devotionalReadingNote(const DevotionalReadingProgress &reading, qint64 bankedDays)
{
    QStringList parts;
    if (reading.chapters > 0) {
        parts.append(QString::number(reading.chapters) + QStringLiteral(" chapters covered across every reader"));
    }
    const qint64 paths = bankedDays - reading.readingDays;
    if (paths > 0) {
        parts.append(
            QString::number(paths) + QStringLiteral(" more person-days banked the streak without finishing a reading — those are Paths"));
    }
    return parts.join(kDevotionalJoin);
}

QList<AdminBarRowModel> devotionalStreakRows(const QList<DevotionalStreakBucket> &streaks)
{
    QHash<qint64, qint64> users;
    for (const DevotionalStreakBucket &bucket : streaks) {
        users.insert(bucket.bucket, bucket.users);
    }
    qint64 max = 0;
    for (qint64 value : std::as_const(users)) {
        max = std::max(max, value);
    }
    static const QString labels[] = {QStringLiteral("No streak"), QStringLiteral("1 day"), QStringLiteral("2–6 days"),
        QStringLiteral("7–29 days"), QStringLiteral("30+ days")};
    QList<AdminBarRowModel> rows;
    for (int bucket = 4; bucket >= 0; --bucket) {
        rows.append({labels[bucket], users.value(bucket, 0), max, bucket == 0});
    }
    return rows;
}

QString devotionalStreakNote(qint64 longestStreak)
{
    QString note = QStringLiteral("Each person counted once by their latest report · \"No streak\" = lapsed since");
    if (longestStreak >= 1) {
        return note + QStringLiteral(" · longest seen: ") + QString::number(longestStreak) + QStringLiteral(" days.");
    }
    return note + QLatin1Char('.');
}

QList<AdminBarRowModel> adminCohortRows(const QList<QPair<QString, qint64>> &rows, qint64 people)
{
    QList<AdminBarRowModel> models;
    for (const auto &[label, count] : rows) {
        models.append({label, count, people, false, adminShareText(count, people)});
    }
    return models;
}

QList<AdminBarRowModel> devotionalRetentionRows(const DevotionalRetention &retention)
{
    const QList<QPair<QString, qint64>> rows{{QStringLiteral("Banked day one"), retention.bankedDay1},
        {QStringLiteral("Opened on day two"), retention.openedDay2}, {QStringLiteral("Banked day two"), retention.bankedDay2},
        {QStringLiteral("Came back within a week"), retention.returnedWithin7},
        {QStringLiteral("Came back at all"), retention.returnedAny}};
    return adminCohortRows(rows, retention.people);
}

QString devotionalRetentionNote(const DevotionalRetention &retention)
{
    return QStringLiteral("Cohort = ") + QString::number(retention.people)
        + QStringLiteral(" people whose first devotional day was in this window and at least three days ago · a person is their "
                         "account, or their install when signed out.");
}

bool devotionalShowsRetention(const DevotionalUsage &usage)
{
    return usage.retention && usage.retention->people > 0;
}

QString devotionalHistoryNote()
{
    return QStringLiteral("The eight-step journey was cut to one Scripture reading on 18 Sep 2026, and its quizzes moved to Paths. These "
                          "rows are the window's pre-redesign days only — they disappear once the window no longer reaches back that far.");
}

QString devotionalHistoryAccuracyLine(const DevotionalUsage &usage)
{
    const qint64 graded = usage.quizRight + usage.quizWrong;
    if (usage.history.quizAnswers <= 0 || graded <= 0) {
        return {};
    }
    return QStringLiteral("Quiz accuracy ") + QString::number(wholePercent(double(usage.quizRight) / double(graded)))
        + QStringLiteral("% over ") + QString::number(usage.history.quizAnswers) + QStringLiteral(" answers.");
}

QString devotionalHistoryLevelsLine(const DevotionalUsage &usage)
{
    if (usage.history.multiLevelUsers <= 0 || usage.levels.isEmpty()) {
        return {};
    }
    QStringList levels;
    for (const DevotionalLevelShare &level : usage.levels) {
        levels.append(level.label() + QStringLiteral(" ×") + QString::number(level.users));
    }
    return QStringLiteral("Deepest journey in a day: ") + levels.join(kDevotionalJoin);
}

DevotionalProgressTotals::DevotionalProgressTotals(const QList<AdminDevotionalProgressShare> &progress)
{
    for (const AdminDevotionalProgressShare &share : progress) {
        days.insert(share.steps, share.days);
    }
    for (qint64 value : std::as_const(days)) {
        sum += value;
        max = std::max(max, value);
    }
}

QString devotionalNoProgressNote()
{
    return QStringLiteral("No finished steps yet — rows appear as readers complete steps.");
}

AdminBarRowModel devotionalProgressHead(const DevotionalProgressTotals &totals)
{
    return {QStringLiteral("All 8 steps"), totals.daysFor(8), totals.max, false};
}

QList<AdminBarRowModel> devotionalProgressSubRows(const DevotionalProgressTotals &totals)
{
    QList<AdminBarRowModel> rows;
    for (qint64 steps = 7; steps >= 1; --steps) {
        rows.append({countLabel(steps, QStringLiteral("step")), totals.daysFor(steps), totals.max, true});
    }
    return rows;
}

QString devotionalProgressNote(const DevotionalProgressTotals &totals, bool expanded)
{
    const QString share
        = totals.sum > 0 ? QString::number(wholePercent(double(totals.daysFor(8)) / double(totals.sum))) : QStringLiteral("0");
    return QStringLiteral("Person-days by steps of the first journey finished · ") + share + QStringLiteral("% finished all eight")
        + (expanded ? QStringLiteral(".") : QStringLiteral(" · tap to see the rest."));
}

QString devotionalStepDetail(const DevotionalStepUsage &step)
{
    QString detail = QString::number(step.viewed) + QStringLiteral(" viewed") + kDevotionalJoin
        + countLabel(step.users, QStringLiteral("person"), QStringLiteral("people"));
    if (step.avgMs && *step.avgMs > 0) {
        detail += kDevotionalJoin + formatDwellMs(*step.avgMs);
    }
    return detail;
}

QList<AdminBarRowModel> devotionalStepRows(const QList<DevotionalStepUsage> &steps)
{
    QList<const DevotionalStepUsage *> kept;
    qint64 max = 0;
    for (const DevotionalStepUsage &step : steps) {
        if (step.viewed > 0 || step.done > 0) {
            kept.append(&step);
            max = std::max(max, step.done);
        }
    }
    QList<AdminBarRowModel> rows;
    for (const DevotionalStepUsage *step : kept) {
        rows.append({step->label(), step->done, max, false, devotionalStepDetail(*step)});
    }
    return rows;
}

QString devotionalNoStepNote()
{
    return QStringLiteral("No step activity yet — rows appear as readers open the journey.");
}

QString devotionalStepNote()
{
    return QStringLiteral("Bar = completions · detail = views, people, average active viewing per view (clock pauses while backgrounded).");
}
