#pragma once

#include "features/devotional/application/devotional_store_deps.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "utils/task.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

// The one streak of the application: which steps the user finished on which day, and which
// days count toward the streak. A day is banked as soon as one step was done on it, by the
// devotional, a study path or a trivia round (ids are opaque here: "scripture",
// "synthesis~L5", "paths:trivia"). Days are local date keys ("2026-01-01").
//
// Kept per user: the banked days, the number of steps done each day, the step ids of today
// and the 119 days before it, and today's steps. Whenever today's steps change, today's
// count and ids follow them (neither map holds today while nothing is done today). State
// changes in memory before the write, so two quick calls see each other; listeners hear of
// a change after it was written. Errors of the preference store reach the caller.
class DevotionalStreakStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kBankedKey = QStringLiteral("devotional_completed_days");
    static inline const QString kCountsKey = QStringLiteral("devotional_day_step_counts");
    static inline const QString kIdsKey = QStringLiteral("devotional_day_step_ids");
    static inline const QString kTodayKey = QStringLiteral("devotional_today_steps");
    // Plain text, not JSON: the date key of the last day the return was celebrated.
    static inline const QString kReturnCelebratedKey = QStringLiteral("devotional_return_celebrated_on");
    // Per-day step ids are kept for today and this many days before it.
    static constexpr int kStepIdDays = 119;

    static DevotionalStreakStore &instance();
    DevotionalStreakStore();
    explicit DevotionalStreakStore(DevotionalStoreDeps deps, QObject *parent = nullptr);

    QSet<QString> bankedDays() const { return m_banked; }
    QMap<QString, int> dayStepCounts() const { return m_counts; }
    QMap<QString, QSet<QString>> dayStepIds() const { return m_ids; }
    // The day today's steps belong to; empty until loaded. It moves on only in `initialize`
    // and `setStepDone`, so after midnight it may still name yesterday.
    QString todayKey() const { return m_todayKey; }
    QSet<QString> todaySteps() const { return m_todaySteps; }
    bool isLoaded() const { return m_loaded; }
    bool isStepDone(const QString &stepId) const { return m_todaySteps.contains(stepId); }
    // The store's clock's time: what "today" is for the streak and its reports.
    QDateTime now() const;
    // Whether the current date (by the clock, not the day the store holds) is banked.
    bool isTodayBanked() const;
    // The streak as of now: it still counts from yesterday until today is banked.
    int currentStreak() const;
    // Monday to Sunday of the current week.
    QList<DevotionalDayMark> weekMarks() const;
    // Day 1 to the last day of the current month.
    QList<DevotionalDayMark> monthMarks() const;

    // Reads the current user's state; every call reloads, so a new user's state replaces
    // the old. Unreadable values load as empty (kept aside once); per-day ids older than
    // the window are dropped from memory, and leave the preference at the next write.
    // Nothing is written here.
    Task<> initialize();
    // Marks a step done today (loading first when needed); a new day starts from no steps.
    // A step already done today answers false and writes nothing. Answers true when this
    // call banked today; a day already banked (by another device's merge, say) answers
    // false.
    Task<bool> setStepDone(QString stepId);
    // Whether the user may be welcomed back today: true at most once per local day, and
    // only once loaded with today banked. Nothing is stored on a day not yet banked.
    Task<bool> claimReturnCelebration();
    // The pull side of the backend sync: unites the banked days, raises per-day counts (the
    // ids of those days stay), and only when `todayKey` is the store's today joins today's
    // steps, raises today's count to their number and banks today. Banked days are never
    // removed. Writes and notifies only when something changed, and answers whether it did.
    Task<bool> mergeRemote(QSet<QString> bankedDays, QMap<QString, int> dayStepCounts, QString todayKey, QSet<QString> todaySteps);

    static QString dateKey(const QDateTime &moment);

Q_SIGNALS:
    void changed();

private:
    bool meetsBankRule() const { return !m_todaySteps.isEmpty(); }
    void rolloverIfNeeded(const QString &key);
    void syncTodayHistory(const QString &key);
    // The four streak keys in one batch: banked days, counts, ids, today's steps.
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
