#pragma once

#include "constants/study_language.h"
#include "features/devotional/application/devotional_home_rules.h"
#include "features/devotional/domain/devotional_kind_stats.h"
#include "features/devotional/domain/devotional_profile.h"
#include "features/devotional/domain/devotional_step.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "utils/task.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class DevotionalByStepSection;
class DevotionalHeaderActions;
class DevotionalMonthCalendar;
class DevotionalProgressHeader;
class DevotionalStreakChips;
class DevotionalStreakStats;
class DevotionalWeekStrip;
class PageHeader;
class PullToRefreshArea;
class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// The loading face of the day's walk: five rows of a circle and a card with two bars.
class DevotionalStepListSkeleton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = 5;

    explicit DevotionalStepListSkeleton(QWidget *parent = nullptr);
};

// The state of the devotional home. It owns the page's views, made when the layout or the
// language changes and otherwise brought up to date in place, so that a change of the
// streak rebuilds the header row, the calendars and the progress but leaves the walk as it
// is. Every change asks for one build on the next turn of the loop.
//
// Its concerns live in files named after them: the build and the lifecycle here, the
// layout (`devotional_screen_layout.cpp`), the reading plan's gate
// (`devotional_screen_reading_gate.cpp`), the return celebration
// (`devotional_screen_return_celebration.cpp`) and the step list with its skeleton
// (`devotional_screen_step_list.cpp`).
class DevotionalScreenState : public QObject
{
    Q_OBJECT

public:
    DevotionalScreenState(DevotionalScreen &screen, DevotionalScreenDeps deps);
    ~DevotionalScreenState() override;

    // One build on the next turn of the loop, however many changes ask.
    void markNeedsBuild();
    // Builds now (the queued build, or a test that wants it at once).
    void build();

    // Whether the window's width now asks for another layout than the last build made.
    bool shapeChangedForWindow() const;

    // What the last build showed.
    const DevotionalHomeShape &shape() const { return m_shape; }
    const DevotionalGate &gate() const { return m_gate; }
    StudyLanguage language() const { return m_language; }
    int buildCount() const { return m_buildCount; }
    int composeCount() const { return m_composeCount; }

    PageHeader *pageHeader() const { return m_pageHeader; }
    DevotionalStreakChips *chips() const { return m_chips; }
    DevotionalHeaderActions *headerActions() const { return m_actions; }
    DevotionalProgressHeader *progressHeader() const { return m_progress; }
    // The calendar block of the list (narrow and medium): the tap box round the week strip
    // or the month calendar; null when wide.
    QWidget *calendarBlock() const { return m_calendarBlock; }
    DevotionalWeekStrip *weekStrip() const;
    DevotionalMonthCalendar *listMonthCalendar() const;
    // The rail (wide only) and its three cards' contents.
    QWidget *rail() const { return m_rail; }
    DevotionalMonthCalendar *railMonthCalendar() const { return m_railCalendar; }
    DevotionalStreakStats *railStats() const { return m_railStats; }
    DevotionalByStepSection *railByStep() const { return m_railByStep; }
    PullToRefreshArea *pullArea() const { return m_pull; }
    QScrollArea *listScroll() const { return m_listScroll; }
    // The gate's card or plan header; null for the walk alone.
    QWidget *gateView() const { return m_gateView; }
    // The day's walk once the plan has steps; null before.
    DevotionalWalk *walk() const { return m_walk; }
    DevotionalStepListSkeleton *skeleton() const { return m_skeleton; }
    // Whether the step list shows the walk, the skeleton or nothing.
    bool showsWalk() const;
    bool showsSkeleton() const;

    bool returnCelebrationChecked() const { return m_returnCelebrationChecked; }
    QString lastPinnedDayKey() const { return m_lastPinnedDayKey; }
    const DevotionalBookFinishWatch &finishWatch() const { return m_finish; }

    // The actions of the page's controls.
    void _openStats();
    void _openSettings();
    Task<> _pull();
    void _openStep(const DevotionalStep &step);
    void _pickReadingBook();
    void _startReadingBook(const QString &bookId);
    void _showBookFinish(const DevotionalBookFinishNotice &notice);
    static Task<> _maybeShowReturnCelebration(QPointer<DevotionalScreenState> self);

private:
    DevotionalStreakStore &streak() const;
    DevotionalProfileStore &profile() const;
    DevotionalReadingPlanStore &readingPlan() const;
    DevotionalLanguageProvider &languageProvider() const;
    BibleCanon &canon() const;
    QDateTime now() const;
    QString todayKey() const;
    int windowWidth() const;
    QWidget *context() const;
    bool isOnTop() const;

    // Layout (devotional_screen_layout.cpp).
    void _devotionalBody(int done, int total);
    void _compose();
    QWidget *_streakBlock();
    void _updateStreakBlock(int done, int total);
    QWidget *_calendarRail();
    QWidget *_railCard(QWidget *child);
    void _updateCalendars(int done, int total);
    void _updatePadding();

    // The reading plan's gate (devotional_screen_reading_gate.cpp).
    void _stepsOrReadingGate();
    QString _bookName(const QString &bookId) const;
    void _detectBookFinish();
    static Task<> _pickReadingBookTask(QPointer<DevotionalScreenState> self);
    static Task<> _openStepTask(QPointer<DevotionalScreenState> self, DevotionalStep step);

    // The step list (devotional_screen_step_list.cpp).
    void _stepList(bool shown);

    DevotionalScreen &m_screen;
    DevotionalScreenDeps m_deps;
    DevotionalFinishCardPlans m_plans;
    ScriptureReadingMode m_mode;
    DevotionalHomeShape m_shape;
    StudyLanguage m_language = StudyLanguage::en;
    bool m_composed = false;
    DevotionalHomeShape m_composedShape;
    StudyLanguage m_walkLanguage = StudyLanguage::en;
    bool m_buildQueued = false;
    int m_buildCount = 0;
    int m_composeCount = 0;

    bool m_returnCelebrationChecked = false;
    QString m_lastPinnedDayKey;
    DevotionalBookFinishWatch m_finish;
    DevotionalGate m_gate;
    bool m_gateShown = false;

    // The page: the header on top, then the centred content.
    PageHeader *m_pageHeader = nullptr;
    QWidget *m_headerHolder = nullptr;
    QWidget *m_content = nullptr;
    PullToRefreshArea *m_pull = nullptr;
    QScrollArea *m_listScroll = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_headerRow = nullptr;
    DevotionalStreakChips *m_chips = nullptr;
    DevotionalHeaderActions *m_actions = nullptr;
    QWidget *m_calendarBlock = nullptr;
    QVBoxLayout *m_calendarSlot = nullptr;
    QList<DevotionalDayMark> m_calendarMarks;
    QPointer<QWidget> m_calendar;
    DevotionalProgressHeader *m_progress = nullptr;
    QWidget *m_rail = nullptr;
    QVBoxLayout *m_railCalendarSlot = nullptr;
    QVBoxLayout *m_railStatsSlot = nullptr;
    QVBoxLayout *m_railByStepSlot = nullptr;
    DevotionalMonthCalendar *m_railCalendar = nullptr;
    DevotionalStreakStats *m_railStats = nullptr;
    DevotionalByStepSection *m_railByStep = nullptr;
    QList<int> m_railInputs;
    QList<DevotionalDayMark> m_railMarks;
    QList<DevotionalKindStat> m_railKinds;
    // The gate: its card or header over the step list; the step list outlives a change of
    // the gate and of the layout, so the walk is made once.
    QWidget *m_gateBox = nullptr;
    QVBoxLayout *m_gateColumn = nullptr;
    QPointer<QWidget> m_gateView;
    QWidget *m_stepSlot = nullptr;
    QVBoxLayout *m_stepColumn = nullptr;
    DevotionalWalk *m_walk = nullptr;
    DevotionalStepListSkeleton *m_skeleton = nullptr;
};
