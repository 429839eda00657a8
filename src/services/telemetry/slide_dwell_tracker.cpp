#include "services/telemetry/slide_dwell_tracker.h"

#include "services/lifecycle/app_lifecycle.h"
#include "utils/async.h"
#include "utils/clock.h"

SlideDwellTracker::SlideDwellTracker()
    : SlideDwellTracker(SlideDwellOptions{})
{ }

SlideDwellTracker::SlideDwellTracker(SlideDwellOptions options, SlideDwellDeps deps, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_lifecycle(deps.lifecycle ? *deps.lifecycle : AppLifecycle::instance())
{ }

void SlideDwellTracker::enter(const QString &key)
{
    bank();
    if (m_options.landingKey && key == *m_options.landingKey) {
        m_current.reset();
        m_running = false;
        return;
    }
    m_current = key;
    restartStopwatch();
    if (!m_observing) {
        m_observing = true;
        // The tracker is the context: a destroyed tracker drops out of the notifier.
        connect(&m_lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
            runGuarded([this, state] { didChangeAppLifecycleState(state); }, QStringLiteral("SlideDwellTracker"));
        });
    }
}

void SlideDwellTracker::leave()
{
    bank();
    m_current.reset();
    m_running = false;
}

void SlideDwellTracker::resetAll()
{
    m_totals.clear();
    m_current.reset();
    m_running = false;
    m_startedMs = 0;
}

DwellTotals SlideDwellTracker::snapshotMs()
{
    bank();
    return m_totals;
}

void SlideDwellTracker::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed) {
        if (m_current) {
            restartStopwatch();
        }
        return;
    }
    const bool banked = bank();
    m_running = false;
    if (banked && m_onPauseBanked) {
        m_onPauseBanked();
    }
}

void SlideDwellTracker::restartStopwatch()
{
    m_running = true;
    m_startedMs = m_clock.monotonicMs();
}

bool SlideDwellTracker::bank()
{
    if (!m_current || !m_running) {
        return false;
    }
    const qint64 now = m_clock.monotonicMs();
    const qint64 elapsed = now - m_startedMs;
    m_startedMs = now;
    if (elapsed <= 0) {
        return false;
    }
    for (auto &entry : m_totals) {
        if (entry.first == *m_current) {
            entry.second = std::min(m_options.capMs, entry.second + elapsed);
            return true;
        }
    }
    m_totals.append({*m_current, std::min(m_options.capMs, elapsed)});
    return true;
}
