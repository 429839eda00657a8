#pragma once

#include "features/devotional/application/devotional_store_deps.h"
#include "features/devotional/domain/devotional_day_marks.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

// Which devotional steps the user finished on which day, and which days count toward the
// streak (a day is banked once one step was done on it). Days are local date keys
// ("2026-01-01").
//
// Stand-in: loading, marking a step done, the merge of pulled state and persisting are
// the store's own, and so are the current streak, today's banking and the week's marks;
// the month's marks, the return celebration and the 119-day pruning of per-day step ids
// are not here yet.
class DevotionalStreakStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kBankedKey = QStringLiteral("devotional_completed_days");
    static inline const QString kCountsKey = QStringLiteral("devotional_day_step_counts");
    static inline const QString kIdsKey = QStringLiteral("devotional_day_step_ids");
    static inline const QString kTodayKey = QStringLiteral("devotional_today_steps");

    static DevotionalStreakStore &instance();
    DevotionalStreakStore();
    explicit DevotionalStreakStore(DevotionalStoreDeps deps, QObject *parent = nullptr);

    QSet<QString> bankedDays() const { return m_banked; }
    QMap<QString, int> dayStepCounts() const { return m_counts; }
    QString todayKey() const { return m_todayKey; }
    QSet<QString> todaySteps() const { return m_todaySteps; }
    bool isLoaded() const { return m_loaded; }
    bool isStepDone(const QString &stepId) const { return m_todaySteps.contains(stepId); }
    // Whether the current date (by the clock, not the day the store holds) is banked.
    bool isTodayBanked() const;
    // The streak as of now: it still counts from yesterday until today is banked.
    int currentStreak() const;
    // Monday to Sunday of the current week.
    QList<DevotionalDayMark> weekMarks() const;

    // Reads the current user's state (unreadable values as empty); every call reloads.
    QCoro::Task<> initialize();
    // Marks a step done today; answers true when that banked today.
    QCoro::Task<bool> setStepDone(QString stepId);
    // Unites banked days, raises per-day counts, and joins today's steps when the remote
    // ones are of the same day. Answers whether anything changed.
    QCoro::Task<bool> mergeRemote(QSet<QString> bankedDays, QMap<QString, int> dayStepCounts, QString todayKey, QSet<QString> todaySteps);

    static QString dateKey(const QDateTime &moment);

Q_SIGNALS:
    void changed();

private:
    void rolloverIfNeeded(const QString &key);
    void syncTodayHistory();
    void persist();

    PreferenceStore &m_prefs;
    const Clock &m_clock;
    QSet<QString> m_banked;
    QMap<QString, int> m_counts;
    QMap<QString, QSet<QString>> m_ids;
    QString m_todayKey;
    QSet<QString> m_todaySteps;
    bool m_loaded = false;
};
