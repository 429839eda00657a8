#pragma once

#include "features/admin/application/admin_devotional_models.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

class Clock;

// The "paths" record of the admin dashboard: how people used the Paths page (catechism
// study paths and Bible trivia) in the window. Its top-level counts are strict (a value of
// another kind fails the reply); the nested counts are lenient, except a mode's `avgMs`.

// One half of the page ("trivia", "catechism").
struct PathsModeUsage
{
    QString mode;
    qint64 opens = 0;
    qint64 users = 0;
    // Average active milliseconds per showing; none when not sent.
    std::optional<qint64> avgMs;

    static std::optional<PathsModeUsage> fromJson(const Json &value);
};

// Answers by question kind ("kinds", labelled by "kind") or by difficulty ("levels", by "level").
struct PathsAccuracyRow
{
    QString label;
    qint64 answered = 0;
    qint64 right = 0;
    qint64 users = 0;

    static std::optional<PathsAccuracyRow> fromJson(const Json &value, const char *labelKey);
};

// Trivia rounds dealt by scope.
struct PathsScopeUsage
{
    QString scope;
    qint64 rounds = 0;
    qint64 users = 0;

    static std::optional<PathsScopeUsage> fromJson(const Json &value);
};

// Quick play rounds by the difficulty it was set to.
struct PathsQuickPlayRow
{
    QString level;
    qint64 rounds = 0;

    static std::optional<PathsQuickPlayRow> fromJson(const Json &value);
};

// How far people get; all zeros when the reply sends no object.
struct PathsReach
{
    qint64 pathsDone = 0;
    qint64 chaptersDone = 0;
    qint64 booksDone = 0;
    qint64 bestMediumRun = 0;
    qint64 bestHardRun = 0;
    qint64 medianChapters = 0;
    qint64 walkers = 0;

    static PathsReach fromJson(const Json &value);
};

// The day-two cohort.
struct PathsRetention
{
    qint64 people = 0;
    qint64 finishedDay1 = 0;
    qint64 returnedDay2 = 0;
    qint64 finishedDay2 = 0;
    qint64 returnedWithin7 = 0;
    qint64 returnedAny = 0;

    static std::optional<PathsRetention> fromJson(const Json &value);
};

struct PathsUsage
{
    qint64 users = 0;
    qint64 guests = 0;
    qint64 opens = 0;
    qint64 pathsStarted = 0;
    qint64 pathsCompleted = 0;
    qint64 triviaStarted = 0;
    qint64 triviaCompleted = 0;
    QList<PathsModeUsage> modes;
    QList<PathsAccuracyRow> kinds;
    QList<PathsAccuracyRow> levels;
    QList<PathsScopeUsage> scopes;
    QList<PathsQuickPlayRow> quick;
    PathsReach reach;
    std::optional<PathsRetention> retention;
    QList<DevotionalDayPoint> daily;

    // None for anything but an object; throws JsonDecodeError where a strict count or a
    // list holds a value of another kind.
    static std::optional<PathsUsage> fromJson(const Json &value);

    qint64 pathAnswers() const { return sum(kinds, &PathsAccuracyRow::answered); }
    qint64 pathRight() const { return sum(kinds, &PathsAccuracyRow::right); }
    qint64 triviaAnswers() const { return sum(levels, &PathsAccuracyRow::answered); }
    qint64 triviaRight() const { return sum(levels, &PathsAccuracyRow::right); }
    qint64 answered() const { return pathAnswers() + triviaAnswers(); }
    // Right answers over every answer of both halves, not clamped; none below one answer.
    std::optional<double> accuracy() const;
    // People per day, as the devotional record draws them.
    QList<double> usersSeries(int days, const Clock &clock) const { return devotionalUsersSeries(daily, days, clock); }

private:
    static qint64 sum(const QList<PathsAccuracyRow> &rows, qint64 PathsAccuracyRow::*field);
};
