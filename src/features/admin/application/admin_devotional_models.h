#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Clock;

// The "devotional" record of the admin dashboard: how people used the daily devotional in
// the window, as the "admin-billing" function counts it (the snapshot's metrics, or the
// "devotional" action's reply without the admin's own activity). Strict counts fail the
// whole reply on a value of another kind; lenient ones read 0; lists keep the reply's order.

// One step kind of the journey ("scripture", "topic_quiz", …).
struct DevotionalStepUsage
{
    QString kind;
    qint64 viewed = 0;
    qint64 done = 0;
    qint64 users = 0;
    // Average active viewing per view, in milliseconds; none when not sent.
    std::optional<qint64> avgMs;

    static std::optional<DevotionalStepUsage> fromJson(const Json &value);
    // "Topic quiz"; an id outside the table as itself.
    QString label() const;
};

// People whose current streak falls in a bucket: 0 none, 1 one day, 2 two to six, 3 seven
// to 29, 4 thirty or more.
struct DevotionalStreakBucket
{
    qint64 bucket = 0;
    qint64 users = 0;

    static std::optional<DevotionalStreakBucket> fromJson(const Json &value);
};

// People by the deepest journey they reached in a day.
struct DevotionalLevelShare
{
    qint64 level = 0;
    qint64 users = 0;

    static std::optional<DevotionalLevelShare> fromJson(const Json &value);
    // The number below 4, "4+ journeys" from 4 on.
    QString label() const;
};

// Person-days by the number of the first journey's steps finished (1 to 8). Named apart
// from the devotional page's own share of today's steps.
struct AdminDevotionalProgressShare
{
    qint64 steps = 0;
    qint64 days = 0;

    static std::optional<AdminDevotionalProgressShare> fromJson(const Json &value);
};

// People on one local day ("yyyy-MM-dd"). The Paths record reads its days with it too.
struct DevotionalDayPoint
{
    QString day;
    qint64 users = 0;

    // None for anything but an object whose "day" is a text; a "banked" that is no number
    // fails the reply (it is checked, not kept).
    static std::optional<DevotionalDayPoint> fromJson(const Json &value);
};

// People per reading plan.
struct DevotionalModeShare
{
    QString mode;
    qint64 users = 0;

    static std::optional<DevotionalModeShare> fromJson(const Json &value);
    // "Curated rotation"; an id outside the table as itself.
    QString label() const;
    // The plans that read through a whole book, a testament or the Bible.
    bool isReadThrough() const;
};

// People per reading depth.
struct DevotionalDepthShare
{
    QString depth;
    qint64 users = 0;

    static std::optional<DevotionalDepthShare> fromJson(const Json &value);
    // "One verse", "Short passage", "Whole chapter"; another id as itself.
    QString label() const;
};

// The day-two cohort: people whose first day fell in the window.
struct DevotionalRetention
{
    qint64 people = 0;
    qint64 bankedDay1 = 0;
    qint64 openedDay2 = 0;
    qint64 bankedDay2 = 0;
    qint64 returnedWithin7 = 0;
    qint64 returnedAny = 0;

    static std::optional<DevotionalRetention> fromJson(const Json &value);
};

// Read-through progress; all zeros when the reply sends no object.
struct DevotionalReadingProgress
{
    qint64 readers = 0;
    qint64 finishers = 0;
    qint64 chapters = 0;
    qint64 readingDays = 0;

    static DevotionalReadingProgress fromJson(const Json &value);
};

// How much of the window's data is from the journey before the redesign.
struct DevotionalHistory
{
    qint64 journeyDays = 0;
    qint64 quizAnswers = 0;
    qint64 multiLevelUsers = 0;

    static DevotionalHistory fromJson(const Json &value);
    bool isEmpty() const { return journeyDays <= 0 && quizAnswers <= 0 && multiLevelUsers <= 0; }
};

struct DevotionalUsage
{
    qint64 users = 0;
    qint64 guests = 0;
    qint64 opens = 0;
    qint64 bankedUsers = 0;
    qint64 bankedDays = 0;
    qint64 activeDays = 0;
    qint64 sessionsStarted = 0;
    qint64 sessionsCompleted = 0;
    qint64 quizRight = 0;
    qint64 quizWrong = 0;
    qint64 longestStreak = 0;
    QList<DevotionalStepUsage> steps;
    QList<DevotionalStreakBucket> streaks;
    QList<DevotionalLevelShare> levels;
    QList<AdminDevotionalProgressShare> progress;
    QList<DevotionalDayPoint> daily;
    std::optional<DevotionalRetention> retention;
    QList<DevotionalModeShare> modes;
    QList<DevotionalDepthShare> depths;
    DevotionalReadingProgress reading;
    DevotionalHistory history;

    // None for anything but an object; throws JsonDecodeError where a strict count or a
    // list holds a value of another kind.
    static std::optional<DevotionalUsage> fromJson(const Json &value);

    // People per day for the last `days` local days, oldest first, today last; 0 for a day
    // without a point, the later of two points of one day; empty for `days` ≤ 0. The days
    // step back from the clock's instant in exact 24-hour periods.
    QList<double> usersSeries(int days, const Clock &clock) const;
    // "2026-09-18": the local date of the instant.
    static QString dayKey(const QDateTime &instant);
};

// `usersSeries` over any list of day points: the Paths record draws its days the same way.
QList<double> devotionalUsersSeries(const QList<DevotionalDayPoint> &daily, int days, const Clock &clock);
