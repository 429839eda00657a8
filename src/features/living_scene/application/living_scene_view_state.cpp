/*
 * Turns ticker times and offered pulses into what a scene view should draw, with one clock shared
 * by both. Each run starts with `beginRun`, after which `onTick` moves the clock and ends a pulse
 * that has run out. While still, the getters hide the pulse and give the settled time, but leave
 * the clock and pulse as they are.
 */
#include "features/living_scene/application/living_scene_view_state.h"

#include "features/living_scene/application/scene_clock.h"

#include <algorithm>

LivingSceneViewState::LivingSceneViewState(int maxFps)
    : m_maxFps(std::max(1, maxFps))
{ }

bool LivingSceneViewState::resolveStill(std::optional<bool> reduceMotion, bool animationsEnabled, bool motionEnabled)
{
    if (reduceMotion) {
        return *reduceMotion;
    }
    if (!animationsEnabled) {
        return true;
    }
    return !motionEnabled;
}

bool LivingSceneViewState::setStill(bool still)
{
    if (still == m_still) {
        return false;
    }
    m_still = still;
    return true;
}

void LivingSceneViewState::setMaxFps(int maxFps)
{
    // At least 1, because `minTickInterval` divides by it.
    m_maxFps = std::max(1, maxFps);
}

std::chrono::microseconds LivingSceneViewState::minTickInterval() const
{
    return std::chrono::microseconds(1'000'000 / m_maxFps);
}

double LivingSceneViewState::applyTime() const
{
    return m_still ? kSceneSettledTime : m_clock;
}

void LivingSceneViewState::beginRun()
{
    m_runBase = m_clock;
    // A value left from the last run would exceed the new small elapsed times, and ticks would be
    // dropped until they caught up.
    m_lastTick = std::chrono::microseconds(0);
}

LivingSceneViewState::Tick LivingSceneViewState::onTick(std::chrono::microseconds elapsed, double landSettledAt)
{
    // At 60 fps the interval is 16,666 microseconds, so after a tick handled at 20,000 one at
    // 30,000 is dropped. Zero lets the first tick through.
    if (m_lastTick.count() != 0 && elapsed - m_lastTick < minTickInterval()) {
        return {};
    }
    m_lastTick = elapsed;
    m_clock = m_runBase + double(elapsed.count()) / 1e6;
    if (m_pulseFrame && m_clock - m_pulseFrame->startedAt >= kPulseSeconds) {
        m_pulseFrame.reset();
    }
    return Tick{.handled = true, .land = m_clock <= landSettledAt + kLandGraceSeconds};
}

void LivingSceneViewState::adoptPulse(const std::optional<ScenePulse> &pulse)
{
    if (pulse) {
        m_lastPulseSerial = pulse->serial;
    }
}

bool LivingSceneViewState::offerPulse(const std::optional<ScenePulse> &pulse)
{
    if (!pulse || m_lastPulseSerial == pulse->serial) {
        return false;
    }
    m_lastPulseSerial = pulse->serial;
    m_pulseFrame = ScenePulseFrame{pulse->kind, m_clock};
    return true;
}

std::optional<ScenePulseFrame> LivingSceneViewState::visiblePulse() const
{
    return m_still ? std::nullopt : m_pulseFrame;
}
