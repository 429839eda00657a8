#pragma once

#include "features/devotional/application/devotional_reading_modes.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "features/devotional/presentation/widgets/devotional_walk.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class AppLifecycle;
class BibleCanon;
class BottomNavVisibilityStore;
class Clock;
class DevotionalLanguageProvider;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalScreenState;
class DevotionalStreakStore;
class ScreenFactory;
class TickerProvider;

// The sheets the home opens; each left out is the devotional's own.
struct DevotionalHomeSheets
{
    // The streak report with today's done and total steps.
    std::function<Task<>(QWidget *context, int done, const DevotionalStreakStore &streak, int total)> stats = {};
    std::function<Task<>(QWidget *context)> settings = {};
    // The book-by-book coverage; answers the book tapped.
    std::function<Task<std::optional<QString>>(QWidget *context, QHash<QString, int> completed)> coverage = {};
    // The book just finished, the next book's name and what continuing with it does (absent
    // after the last book).
    std::function<Task<>(QWidget *context, QString finished, std::optional<QString> next, std::function<void()> onContinue)>
        bookFinished = {};
    // The once-a-day welcome back.
    std::function<Task<>(QWidget *context, QList<DevotionalDayMark> marks, int streak)> celebration = {};
};

struct DevotionalScreenDeps
{
    // Each left out is the app's own (AppStores, the process's services).
    DevotionalStreakStore *streak = nullptr;
    DevotionalProfileStore *profile = nullptr;
    DevotionalReadingPlanStore *readingPlan = nullptr;
    DevotionalLanguageProvider *language = nullptr;
    // The day's plan; default: the process's plan provider.
    std::optional<DevotionalFinishCardPlans> plans = {};
    BibleCanon *canon = nullptr;
    // The plans the reading headers read.
    DevotionalReadingSources sources = {};
    const Clock *clock = nullptr;
    BottomNavVisibilityStore *bottomNav = nullptr;
    AppLifecycle *lifecycle = nullptr;
    // Told once per screen; default: the devotional usage counts.
    std::function<void()> pageOpened = {};
    // What a pull down does; default: the devotional sync's pull and merge.
    std::function<Task<>()> pull = {};
    // Opens a location above the home and completes when it is popped; default: the
    // router that shows the screen.
    std::function<SharedFuture<QVariant>(QString location)> open = {};
    DevotionalHomeSheets sheets = {};
    DevotionalWalk::Deps walk = {};
    TickerProvider *ticker = nullptr;
};

// The devotional home at "/devotional": the streak, a calendar of banked days, today's
// progress and the day's walk, or in the book-by-book mode the reading plan's gate. A thin
// view over its state, which owns the views and builds them from the stores.
class DevotionalScreen : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalScreen(DevotionalScreenDeps deps = {}, QWidget *parent = nullptr);
    ~DevotionalScreen() override;

    DevotionalScreenState *state() const { return m_state; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    DevotionalScreenState *m_state = nullptr;
};

// Gives the route table's "DevotionalScreen" row its screen.
void registerDevotionalScreens(ScreenFactory &screens, DevotionalScreenDeps deps = {});
