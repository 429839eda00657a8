#pragma once

#include "features/devotional/application/devotional_reading_modes.h"
#include "features/devotional/domain/devotional_profile.h"
#include "features/devotional/domain/devotional_step.h"
#include "services/daily_surfaces/app_review_service.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

class Clock;
class DevotionalPlanBuilder;

// What a session item is; a session holds reading items only.
enum class SessionItemKind { read };

// One view of the session walk: a step of the level to read.
struct SessionItem
{
    SessionItemKind kind = SessionItemKind::read;
    DevotionalStep step;

    bool operator==(const SessionItem &) const = default;
};

// The walk of one level of today's plan, in plan order.
struct DevotionalSession
{
    QList<SessionItem> items;

    bool operator==(const DevotionalSession &) const = default;
};

struct DevotionalSessionBuilderDeps
{
    const Clock *clock = nullptr; // default: Clock::system()
    DevotionalPlanBuilder *plans = nullptr; // default: DevotionalPlanBuilder::instance()
    DevotionalReadingSources sources; // the chapter of the day; defaults are the process's
};

// The session screen's content: today's steps of a level, each as a reading item.
// Stateless.
class DevotionalSessionBuilder
{
public:
    static DevotionalSessionBuilder &instance();
    DevotionalSessionBuilder();
    explicit DevotionalSessionBuilder(DevotionalSessionBuilderDeps deps);

    // Today (the clock's local day) at `level`: the reading mode's chapter for that level,
    // then the plan builder's steps in English, the screen's own texts choosing their
    // language. Fails when the chapter or the content fails.
    Task<DevotionalSession> build(QString catechismSourceId, int level, DevotionalProfile profile, QString translationId) const;

private:
    const Clock &m_clock;
    DevotionalPlanBuilder &m_plans;
    DevotionalReadingSources m_sources;
};

// The items the screen walks through: every item of the session, in order.
QList<SessionItem> devotionalSessionForReader(const QList<SessionItem> &items);

// Whether a quiz item follows the step in the session: never, since a session holds
// reading items only (ids outside the session included).
bool devotionalStepHasQuiz(const QList<SessionItem> &items, const QString &stepId);

// When a session may hand the app-review service a moment of delight: halfway through a long
// level, or after the streak flourish is dismissed, given out only while the user is calmly
// on a step and only on a streak of three days or more. One object per session screen.
class DevotionalReviewMoments
{
public:
    static constexpr int kMinimumStreakDays = 3;

    // A step of a level of `total` steps has just been banked, the done count going from
    // `doneBefore` to `doneAfter`. Half is total / 2 rounded down; the halfway moment arms
    // when half > 1 and the count crosses it, unless a moment is already waiting. Levels of
    // three steps or fewer never arm it.
    void stepBanked(int doneAfter, int doneBefore, int total);
    // The streak flourish was dismissed: its moment replaces whatever was waiting.
    void flourishDismissed();
    // While `calm`, hands out the waiting moment once (and only on a streak of at least
    // three days; a shorter one drops it); otherwise keeps it waiting.
    std::optional<AppReviewTrigger> take(bool calm, int streakDays);

    std::optional<AppReviewTrigger> pending() const { return m_pending; }

private:
    std::optional<AppReviewTrigger> m_pending;
};
