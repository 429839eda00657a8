/*
 * Turns one Paths usage record into the card's texts and bar rows. The row builders first find the
 * largest count, then make a row for each entry above 0, taking its label from a table and its
 * detail from a helper. An empty list therefore means there is nothing to draw, and the fixed "No
 * …" notes word that case. The functions keep no state besides constant label tables, so they can
 * be called in any order, but the percentages need a whole above 0, which their callers test.
 */
#include "features/admin/application/admin_paths_card_model.h"

#include "features/admin/application/admin_format.h"
#include "utils/count_label.h"
#include "utils/number_text.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

const QString kPathsJoin = QStringLiteral(" · ");

QString pathsPercentOf(qint64 part, qint64 whole)
{
    // The casts keep the fraction that whole-number division would cut to 0: 2 of 9 gives 0.222
    // and so "22". The whole must be above 0; pathsSubtitle and pathsAccuracyRows test that before
    // they get here.
    return QString::number(wholePercent(double(part) / double(whole)));
}

} // namespace

QString pathsAccuracyLabel(const QString &label)
{
    // Question kinds and difficulties share one table, so pathsAccuracyRows can label rows of
    // either sort. A key can therefore have only one wording for both.
    static const QHash<QString, QString> labels{{QStringLiteral("catechism"), QStringLiteral("Catechism")},
        {QStringLiteral("topic"), QStringLiteral("Topic quiz")}, {QStringLiteral("lexicon"), QStringLiteral("Lexicon")},
        {QStringLiteral("confession"), QStringLiteral("Creed & Confession")},
        {QStringLiteral("analysis"), QStringLiteral("Interpretive Analysis")}, {QStringLiteral("easy"), QStringLiteral("Easy")},
        {QStringLiteral("medium"), QStringLiteral("Medium")}, {QStringLiteral("hard"), QStringLiteral("Hard")}};
    return labels.value(label, label);
}

QString pathsScopeLabel(const QString &scope)
{
    static const QHash<QString, QString> labels{{QStringLiteral("chapter"), QStringLiteral("Chapter walk")},
        {QStringLiteral("bible"), QStringLiteral("Whole Bible")}, {QStringLiteral("old_testament"), QStringLiteral("Old Testament")},
        {QStringLiteral("new_testament"), QStringLiteral("New Testament")}, {QStringLiteral("gospels"), QStringLiteral("Gospels")},
        {QStringLiteral("missed"), QStringLiteral("Missed questions")}};
    return labels.value(scope, scope);
}

QString pathsQuickPlayLabel(const QString &level)
{
    // Has two keys the accuracy table lacks, "any" and "ramp", because these are settings of a
    // round and not ratings of a question.
    static const QHash<QString, QString> labels{{QStringLiteral("easy"), QStringLiteral("Easy")},
        {QStringLiteral("medium"), QStringLiteral("Medium")}, {QStringLiteral("hard"), QStringLiteral("Hard")},
        {QStringLiteral("any"), QStringLiteral("Any")}, {QStringLiteral("ramp"), QStringLiteral("Easy to hard")}};
    return labels.value(level, level);
}

QString pathsModeLabel(const QString &mode)
{
    if (mode == QLatin1String("trivia")) {
        return QStringLiteral("Bible Trivia");
    }
    if (mode == QLatin1String("catechism")) {
        return QStringLiteral("Catechism");
    }
    return mode;
}

QString pathsPeopleCount(qint64 count)
{
    return countLabel(count, QStringLiteral("person"), QStringLiteral("people"));
}

QString pathsHeader(const PathsUsage &usage, const QString &windowLabel)
{
    const std::optional<double> accuracy = usage.accuracy();
    // Tests for a missing accuracy and not for 0, so readers who got everything wrong still see
    // "0% right".
    if (!accuracy) {
        return QStringLiteral("no answers · ") + windowLabel;
    }
    return QString::number(wholePercent(*accuracy)) + QStringLiteral("% right · ") + windowLabel;
}

QString pathsSubtitle(const PathsUsage &usage)
{
    // This part is always there, so the subtitle is never empty; the others join it only when
    // their count is above 0.
    QStringList parts{QStringLiteral("People with any Paths activity in the window")};
    if (usage.guests > 0) {
        parts.append(QString::number(usage.guests) + QStringLiteral(" of them guests (no account, counted by device)"));
    }
    // The test also guards the division in pathsPercentOf. With 8 started and 6 completed the part
    // reads "8 rounds dealt, 75% finished".
    if (usage.triviaStarted > 0) {
        parts.append(QString::number(usage.triviaStarted) + QStringLiteral(" rounds dealt, ")
            + pathsPercentOf(usage.triviaCompleted, usage.triviaStarted) + QStringLiteral("% finished"));
    }
    if (usage.pathsStarted > 0) {
        parts.append(QString::number(usage.pathsStarted) + QStringLiteral(" paths dealt, ")
            + pathsPercentOf(usage.pathsCompleted, usage.pathsStarted) + QStringLiteral("% finished"));
    }
    return parts.join(kPathsJoin);
}

QString pathsModeDetail(const PathsModeUsage &mode)
{
    QString detail = pathsPeopleCount(mode.users);
    // A missing average and one of 0 are treated alike: the detail is then the people count alone,
    // without a trailing separator.
    if (mode.avgMs && *mode.avgMs > 0) {
        detail += kPathsJoin + formatDwellMs(*mode.avgMs);
    }
    return detail;
}

QList<AdminBarRowModel> pathsModeRows(const QList<PathsModeUsage> &modes)
{
    // The largest count is needed before the first row is built, as each row carries it; hence two
    // passes. Opens of 8, 0 and 2 give two rows, 8 of 8 and 2 of 8.
    qint64 max = 0;
    for (const PathsModeUsage &mode : modes) {
        max = std::max(max, mode.opens);
    }
    QList<AdminBarRowModel> rows;
    for (const PathsModeUsage &mode : modes) {
        // Besides hiding unused modes, this means that a row's largest count is at least 1.
        if (mode.opens > 0) {
            rows.append({pathsModeLabel(mode.mode), mode.opens, max, false, pathsModeDetail(mode)});
        }
    }
    return rows;
}

QString pathsNoModeNote()
{
    return QStringLiteral("No mode activity yet — rows appear as readers open the page.");
}

QString pathsModeNote()
{
    return QStringLiteral(
        "Bar = times that half was shown · detail = people and average active time per showing (the clock pauses while backgrounded).");
}

QString pathsAccuracyDetail(const PathsAccuracyRow &row)
{
    return pathsPercentOf(row.right, row.answered) + QStringLiteral("% right") + kPathsJoin + pathsPeopleCount(row.users);
}

QList<AdminBarRowModel> pathsAccuracyRows(const QList<PathsAccuracyRow> &rows)
{
    qint64 max = 0;
    for (const PathsAccuracyRow &row : rows) {
        max = std::max(max, row.answered);
    }
    QList<AdminBarRowModel> models;
    for (const PathsAccuracyRow &row : rows) {
        // Must stay ahead of pathsAccuracyDetail, which divides by `answered` and has no test of
        // its own.
        if (row.answered > 0) {
            models.append({pathsAccuracyLabel(row.label), row.answered, max, false, pathsAccuracyDetail(row)});
        }
    }
    return models;
}

QString pathsNoTriviaNote()
{
    return QStringLiteral("No trivia answered yet.");
}

QString pathsTriviaNote()
{
    return QStringLiteral("Bar = questions answered · detail = percent right. The ratings are the question writer's own, so this is the "
                          "check on whether Easy/Medium/Hard mean anything to readers.");
}

QString pathsNoKindNote()
{
    return QStringLiteral("No path questions answered yet.");
}

QString pathsKindNote()
{
    return QStringLiteral("Bar = questions answered · detail = percent right. A kind dealt often and answered badly is one pitched too "
                          "hard, which the totals alone cannot show.");
}

QList<AdminBarRowModel> pathsScopeRows(const QList<PathsScopeUsage> &scopes, const QList<PathsQuickPlayRow> &quick)
{
    // Taken from the scopes alone, so the Quick play rows share their scale: with scopes of 10 and
    // 4 rounds, an "Easy" of 3 is drawn as 3 of 10.
    qint64 max = 0;
    for (const PathsScopeUsage &scope : scopes) {
        max = std::max(max, scope.rounds);
    }
    QList<AdminBarRowModel> rows;
    // Without this return, Quick play levels with rounds would still be added below, measured
    // against 0 and with no scope above them.
    if (max <= 0) {
        return rows;
    }
    for (const PathsScopeUsage &scope : scopes) {
        if (scope.rounds > 0) {
            rows.append({pathsScopeLabel(scope.scope), scope.rounds, max, false, pathsPeopleCount(scope.users)});
        }
    }
    for (const PathsQuickPlayRow &row : quick) {
        if (row.rounds > 0) {
            // The true marks a sub-row, and no people count is given here, unlike the scope rows.
            rows.append({pathsQuickPlayLabel(row.level), row.rounds, max, true});
        }
    }
    return rows;
}

QString pathsNoScopeNote()
{
    return QStringLiteral("No rounds dealt yet — rows appear as readers play.");
}

QString pathsQuickPlayNote()
{
    // Keep this wording in step with pathsScopeRows, where only the Quick play rows are marked as
    // sub-rows.
    return QStringLiteral("Indented rows = the difficulty Quick play was set to.");
}

bool pathsShowsReach(const PathsReach &reach)
{
    // Either count is enough, so a reader with a finished path but no chapter opens the block too;
    // pathsReachText then begins "0 people have finished a chapter".
    return reach.walkers != 0 || reach.pathsDone != 0;
}

QString pathsNoReachNote()
{
    return QStringLiteral("No finished chapters or paths yet.");
}

QString pathsReachText(const PathsReach &reach)
{
    QString text = QString::number(reach.walkers) + QLatin1Char(' ')
        + (reach.walkers == 1 ? QStringLiteral("person has") : QStringLiteral("people have"))
        + QStringLiteral(" finished a chapter · median ") + QString::number(reach.medianChapters) + QStringLiteral(", furthest ")
        + QString::number(reach.chaptersDone);
    // The bracket appears from one whole book on; below that the sentence closes right after the
    // chapter count.
    if (reach.booksDone >= 1) {
        text += QStringLiteral(" (") + QString::number(reach.booksDone) + QStringLiteral(" whole ")
            + countNoun(reach.booksDone, QStringLiteral("book")) + QLatin1Char(')');
    }
    return text + QLatin1Char('.');
}

QString pathsWalkNote(const PathsReach &reach)
{
    // The 20 and 10 are fixed words in the text, not read from `reach`, so a change to the
    // achievements has to be made here as well.
    return QStringLiteral("Furthest catechism walk: ") + countLabel(reach.pathsDone, QStringLiteral("path"))
        + QStringLiteral(" · best runs ") + QString::number(reach.bestMediumRun) + QStringLiteral(" Medium, ")
        + QString::number(reach.bestHardRun) + QStringLiteral(" Hard (the two achievements ask for 20 and 10).");
}

QList<AdminBarRowModel> pathsRetentionRows(const PathsRetention &retention)
{
    // The order of this list is the order handed on for display. The counts are not steps that
    // contain each other, so a later row may be larger than the one before.
    const QList<QPair<QString, qint64>> rows{{QStringLiteral("Finished something on day one"), retention.finishedDay1},
        {QStringLiteral("Came back on day two"), retention.returnedDay2},
        {QStringLiteral("Finished something on day two"), retention.finishedDay2},
        {QStringLiteral("Came back within a week"), retention.returnedWithin7},
        {QStringLiteral("Came back at all"), retention.returnedAny}};
    return adminCohortRows(rows, retention.people);
}

QString pathsRetentionFootnote(const PathsRetention &retention)
{
    // Only the cohort size is filled in. The terms of the cohort, such as the three days, are
    // fixed text and must be edited when the counting changes.
    return QStringLiteral("Cohort = ") + QString::number(retention.people)
        + QStringLiteral(" people whose first Paths day was in this window and at least three days ago · \"finished\" is a trivia round "
                         "or a catechism path · a person is their account, or their install when signed out.");
}

bool pathsShowsRetention(const PathsUsage &usage)
{
    // The record is tested first because reading `people` through an empty optional is undefined.
    // A cohort of 0 hides the block as well, so pathsRetentionRows called behind this check has
    // people to measure against.
    return usage.retention && usage.retention->people > 0;
}

QString pathsClosingNote()
{
    return QStringLiteral("Paths and the Devotional bank ONE study-day streak, so the days banked here overlap the Devotional card by "
                          "design — finishing either banks the day.");
}
