#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>

class DevotionalStreakStore;
class QWidget;
struct DevotionalDayMark;
struct DevotionalStep;
class TickerProvider;

// What other features show of the devotional (features/devotional), filled by
// `installFeatureViews`.

// The streak report: the store's month, streaks and by-step report with today's
// `doneToday` of `totalToday` steps; completes when it closes.
struct DevotionalStatsSheetView
{
    static constexpr const char *name = "devotional stats sheet";
    using Signature = Task<>(QWidget *context, int doneToday, const DevotionalStreakStore &store, int totalToday);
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
    using Signature = Task<>(QWidget *context, QList<DevotionalDayMark> marks, int streak);
};

// The interpretive board of a verse, given the board's route text; `onFinished` runs when
// the board is finished.
struct DevotionalSynthesisBoardView
{
    static constexpr const char *name = "devotional synthesis board";
    using Signature = QWidget *(QString route, std::function<void()> onFinished, QWidget *parent);
};

// The week strip of seven day marks, Monday first.
struct DevotionalWeekStripView
{
    static constexpr const char *name = "devotional week strip";
    using Signature = QWidget *(QList<DevotionalDayMark> marks, QWidget *parent);
};

// "Today's Progress" with its percentage of `done` out of `total` over the striped bar.
struct DevotionalProgressHeaderView
{
    static constexpr const char *name = "devotional progress header";
    using Signature = QWidget *(int done, int total, TickerProvider *ticker, QWidget *parent);
};

// What a step tile of the journey shows of its place in the day.
struct DevotionalStepTilePlace
{
    bool done = false;
    bool locked = false;
    bool current = false;
    bool isFirst = false;
    bool isLast = false;
};

// One step of a journey as its tile beside the rail; `onTap` runs on a tap.
struct DevotionalStepTileView
{
    static constexpr const char *name = "devotional step tile";
    using Signature = QWidget *(const DevotionalStep &step, DevotionalStepTilePlace place, std::function<void()> onTap, QWidget *parent);
};
