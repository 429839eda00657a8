#include "features/devotional/domain/devotional_day_marks.h"

QString devotionalDateKey(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

int devotionalCurrentStreak(const QSet<QString> &bankedDays, const QDateTime &now)
{
    if (bankedDays.isEmpty()) {
        return 0;
    }
    QDate day = now.toLocalTime().date();
    if (!bankedDays.contains(devotionalDateKey(day))) {
        day = day.addDays(-1);
    }
    int streak = 0;
    while (bankedDays.contains(devotionalDateKey(day))) {
        ++streak;
        day = day.addDays(-1);
    }
    return streak;
}

QList<DevotionalDayMark> devotionalWeekMarks(
    const QSet<QString> &bankedDays, const QMap<QString, int> &dayStepCounts, const QDateTime &now, const QSet<QString> &todaySteps)
{
    static const QStringList kLetters = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
        QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S")};
    const QDate today = now.toLocalTime().date();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    QList<DevotionalDayMark> marks;
    marks.reserve(7);
    for (int i = 0; i < 7; ++i) {
        const QDate day = monday.addDays(i);
        const QString key = devotionalDateKey(day);
        const bool banked = bankedDays.contains(key);
        DevotionalDayMark mark;
        mark.date = day;
        mark.label = kLetters.at(day.dayOfWeek() - 1);
        if (day == today) {
            mark.state = banked ? DevotionalDayState::todayDone : DevotionalDayState::todayPending;
            mark.done = int(todaySteps.size());
        } else {
            mark.state = day > today ? DevotionalDayState::future : banked ? DevotionalDayState::done : DevotionalDayState::missed;
            mark.done = dayStepCounts.value(key, 0);
        }
        marks.append(mark);
    }
    return marks;
}
