#pragma once

#include "features/devotional/application/devotional_session.h"
#include "features/devotional/domain/devotional_profile.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class AppReviewService;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;
class DevotionalSynthesisLoader;
class DevotionalTelemetry;

// What the route of "Today's Journey" gives: the step to open first and the level.
struct DevotionalSessionArgs
{
    std::optional<QString> step;
    int level = 1;
};

// The flourish a banking earned: the level's steps done today after it, the streak and the
// level's step count.
struct DevotionalFlourishRecord
{
    int done = 0;
    int streak = 0;
    int total = 0;

    bool operator==(const DevotionalFlourishRecord &) const = default;
};

// What the session tells the devotional usage counts; `of` speaks to a DevotionalTelemetry.
struct DevotionalSessionTelemetry
{
    std::function<void(int level)> sessionStarted;
    std::function<void()> sessionEnded;
    std::function<void()> sessionCompleted;
    std::function<void(DevotionalStepKind)> stepViewed;
    std::function<void(DevotionalStepKind)> stepResumed;
    std::function<void()> stepLeft;
    std::function<void(DevotionalStepKind)> stepCompleted;

    static DevotionalSessionTelemetry of(DevotionalTelemetry &telemetry);
};

struct DevotionalSessionFlowDeps
{
    DevotionalStreakStore *streak = nullptr;
    DevotionalReadingPlanStore *readingPlan = nullptr;
    DevotionalProfileStore *profile = nullptr;
    // Default: the process's DevotionalTelemetry.
    std::optional<DevotionalSessionTelemetry> telemetry;
    AppReviewService *review = nullptr;
    DevotionalSynthesisLoader *synthesis = nullptr;
    // The devotional translation id now.
    std::function<QString()> translationId;
    // The catechism the widgets' preferences keep.
    std::function<QString()> catechismSourceId;
    // The day's session once the hymn and letter libraries are in.
    std::function<Task<DevotionalSession>(QString catechismSourceId, int level, DevotionalProfile profile, QString translationId)>
        build;
    // Called after every change of the state the page shows.
    std::function<void()> changed;
    // Plays the chime of a banked day.
    std::function<void()> playComplete;
    // Opens a step's link above the page and completes when it closes.
    std::function<Task<>(QString link)> push;
    // Runs `work` after the next frame.
    std::function<void(std::function<void()> work)> afterFrame;
};

// The logic of "Today's Journey", kept apart from its page so that it runs without a
// display: which step shows, banking each step in the streak with its one flourish of the
// day, the reading plan's chapter in the canonical mode, the telemetry of views and dwell,
// the review moments, and warming the synthesis board of the step ahead. The page owns it,
// calls its actions and rebuilds on `changed`. Work that finishes after the flow is gone
// still writes the streak and the reading plan, and changes nothing else.
class DevotionalSessionFlow : public QObject
{
    Q_OBJECT

public:
    DevotionalSessionFlow(DevotionalSessionArgs args, DevotionalSessionFlowDeps deps, QObject *parent = nullptr);
    // Reports the end of the session to the telemetry.
    ~DevotionalSessionFlow() override;

    // Reports the start and loads the session.
    void start();

    const DevotionalSessionArgs &args() const { return m_args; }
    // The stores and services in use (defaults filled in).
    const DevotionalSessionFlowDeps &deps() const { return m_deps; }
    const QList<SessionItem> &items() const { return m_items; }
    int index() const { return m_index; }
    bool loading() const { return m_loading; }
    QString loadedTranslation() const { return m_loadedTranslation; }
    bool finishReported() const { return m_finishReported; }
    std::optional<DevotionalFlourishRecord> pendingFlourish() const { return m_pendingFlourish; }
    std::optional<DevotionalFlourishRecord> shownFlourish() const { return m_shownFlourish; }
    bool flourishCounted() const { return m_flourishCounted; }
    int lastViewedIndex() const { return m_lastViewedIndex; }
    const DevotionalReviewMoments &reviewMoments() const { return m_review; }
    bool finished() const { return !m_loading && !m_shownFlourish && m_index >= m_items.size(); }
    // The current step; none once finished or while loading.
    std::optional<DevotionalStep> currentStep() const;
    // How the page keys a step's view: its id, "#" and the loaded translation.
    QString stepViewKey(const DevotionalStep &step) const;

    // The page's reading of the devotional translation: a change after loading reloads the
    // session after the frame, keeping the place.
    void watchTranslation(const QString &translationId);
    // The page shows the finish card: the first time, reports the completed session and
    // answers true (the page then plays the chime and celebrates after the frame).
    bool _reportFinish();

    Task<> _load(bool keepIndex = false);
    Task<DevotionalSession> _buildSession(QString translationId);
    int _startIndex(const QList<SessionItem> &items) const;
    // The "book" and integer "chapter" of a step link; none unless both are there.
    static std::optional<std::pair<QString, int>> _bookChapterOf(const QString &link);
    void _maybeWarmSynthesis();
    void _advance();
    Task<> _continueRead(DevotionalStep step);
    Task<> _openRead(DevotionalStep step);
    // A quiz or the synthesis solved inside its view: banked, the flourish left pending.
    Task<> _markSynthesisSolved(DevotionalStep step);
    Task<> _bankAndCelebrate(DevotionalStep step, bool celebrate);
    Task<> _bankStep(DevotionalStep step, bool celebrate);
    void _showPendingFlourish();
    void _playFlourish(DevotionalFlourishRecord record);
    void _setFlourish(std::optional<DevotionalFlourishRecord> record);
    void _dismissFlourish();
    void _markFlourishCounted();
    void _syncTelemetryView();
    void _flushReviewMoment();

private:
    void notify();

    DevotionalSessionArgs m_args;
    DevotionalSessionFlowDeps m_deps;
    QList<SessionItem> m_items;
    int m_index = 0;
    bool m_loading = true;
    QString m_loadedTranslation;
    bool m_finishReported = false;
    std::optional<DevotionalFlourishRecord> m_pendingFlourish;
    std::optional<DevotionalFlourishRecord> m_shownFlourish;
    bool m_flourishCounted = false;
    DevotionalReviewMoments m_review;
    int m_lastViewedIndex = -1;
};
