/*
 * Builds the day's session by resolving one chapter, handing it to the plan builder and wrapping
 * each returned step as a reading item. The clock is read once per build, so the chapter and the
 * plan agree on the day. A separate small state machine holds at most one review moment, armed by
 * crossing half of a level or by a dismissed flourish, and released by take().
 */
#include "features/devotional/application/devotional_session.h"

#include "features/devotional/application/devotional_plan_builder.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "utils/clock.h"

DevotionalSessionBuilder &DevotionalSessionBuilder::instance()
{
    static DevotionalSessionBuilder builder;
    return builder;
}

DevotionalSessionBuilder::DevotionalSessionBuilder()
    : DevotionalSessionBuilder(DevotionalSessionBuilderDeps{})
{ }

DevotionalSessionBuilder::DevotionalSessionBuilder(DevotionalSessionBuilderDeps deps)
    : m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_plans(deps.plans ? *deps.plans : DevotionalPlanBuilder::instance())
    , m_sources(deps.sources)
{
    // The chapter sources share the builder's clock unless they bring their own, so both see the
    // same day. m_clock is a reference, so this is the address of the clock itself, not of a
    // member.
    if (!m_sources.clock) {
        m_sources.clock = &m_clock;
    }
}

Task<DevotionalSession> DevotionalSessionBuilder::build(
    QString catechismSourceId, int level, DevotionalProfile profile, QString translationId) const
{
    const QDateTime now = m_clock.now().toLocalTime();
    const QString dayKey = devotionalDateKey(now);
    auto resolving = resolveCanonicalChapter(
        dayKey, level, profile.rovoderPlanStartDate(), profile.readingMode, profile.weeklyPlanStartDate(), m_sources);
    const std::optional<PlanReading> chapter = co_await resolving;
    auto building = m_plans.build(chapter, catechismSourceId, level, now, profile, translationId);
    const QList<DevotionalStep> steps = co_await building;
    DevotionalSession session;
    session.items.reserve(steps.size());
    for (const DevotionalStep &step : steps) {
        session.items.append(SessionItem{SessionItemKind::read, step});
    }
    co_return session;
}

QList<SessionItem> devotionalSessionForReader(const QList<SessionItem> &items)
{
    return items;
}

bool devotionalStepHasQuiz(const QList<SessionItem> & /*items*/, const QString & /*stepId*/)
{
    return false;
}

void DevotionalReviewMoments::stepBanked(int doneAfter, int doneBefore, int total)
{
    // With 7 steps half is 3: going from 2 to 3 done arms the moment, going from 3 to 4 does not.
    const int half = total / 2;
    if (half > 1 && doneBefore < half && doneAfter >= half && !m_pending) {
        m_pending = AppReviewTrigger::devotionalHalfway;
    }
}

void DevotionalReviewMoments::flourishDismissed()
{
    m_pending = AppReviewTrigger::devotionalStreakFlourish;
}

std::optional<AppReviewTrigger> DevotionalReviewMoments::take(bool calm, int streakDays)
{
    if (!m_pending || !calm) {
        return std::nullopt;
    }
    const AppReviewTrigger trigger = *m_pending;
    // Cleared before the streak is compared, so a moment taken on a short streak is spent.
    m_pending.reset();
    return streakDays >= kMinimumStreakDays ? std::optional<AppReviewTrigger>(trigger) : std::nullopt;
}
