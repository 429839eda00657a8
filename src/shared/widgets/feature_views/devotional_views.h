#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

#include <functional>

class DevotionalStreakStore;
class QWidget;
struct DevotionalDayMark;

// What other features show of the devotional (features/devotional), filled by
// `installFeatureViews`.

// The streak report: the store's month, streaks and by-step report with today's
// `doneToday` of `totalToday` steps; completes when it closes.
struct DevotionalStatsSheetView
{
    static constexpr const char *name = "devotional stats sheet";
    using Signature = QCoro::Task<>(QWidget *context, int doneToday, const DevotionalStreakStore &store, int totalToday);
};

// The streak counter of page headers and quiz rows, `size` tall, showing `count` days.
struct DevotionalStreakChipsView
{
    static constexpr const char *name = "devotional streak chips";
    using Signature = QWidget *(int count, int size, QWidget *parent);
};

// The "Streak" and "Customize" pills beside the streak chips; "Streak" only with
// `onStreak`.
struct DevotionalHeaderActionsView
{
    static constexpr const char *name = "devotional header actions";
    using Signature = QWidget *(std::function<void()> onStreak, std::function<void()> onCustomize, QWidget *parent);
};

// The sheet that celebrates a newly banked streak day: the week's marks and the streak in
// days; completes when it closes.
struct DevotionalStreakCelebrationView
{
    static constexpr const char *name = "devotional streak celebration";
    using Signature = QCoro::Task<>(QWidget *context, QList<DevotionalDayMark> marks, int streak);
};

// The interpretive board of a verse, given the board's route text; `onFinished` runs when
// the board is finished.
struct DevotionalSynthesisBoardView
{
    static constexpr const char *name = "devotional synthesis board";
    using Signature = QWidget *(QString route, std::function<void()> onFinished, QWidget *parent);
};
