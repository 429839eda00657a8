/*
 * Checks each scroll report against distance and time limits, and on the first that passes emits a
 * signal and records the review moment.
 */
#include "services/daily_surfaces/read_to_end_watcher.h"

#include "utils/async.h"
#include "utils/clock.h"

ReadToEndWatcher::ReadToEndWatcher(AppReviewTrigger trigger, ReadToEndWatcherDeps deps, QObject *parent)
    : QObject(parent)
    , m_trigger(trigger)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_review(deps.review ? *deps.review : AppReviewService::instance())
    , m_startedMs(m_clock.monotonicMs())
{ }

void ReadToEndWatcher::onScroll(int attachedViews, double maxScrollExtent, double position)
{
    if (m_fired || attachedViews != 1 || maxScrollExtent < kMinimumExtent || maxScrollExtent - position > kNearEnd) {
        return;
    }
    // Arriving too early does not use up the watcher; a later scroll near the end can still fire.
    if (m_clock.monotonicMs() - m_startedMs < kMinimumMs) {
        return;
    }
    // Set before the signal, so a slot that causes another scroll cannot make it fire twice.
    m_fired = true;
    Q_EMIT fired();
    fireAndForget(m_review.recordDelight(m_trigger), QStringLiteral("read to end"));
}
