#pragma once

#include "features/living_scene/application/scene_state.h"

#include <chrono>
#include <optional>

// The rules of a living scene view apart from its painting: whether it is still, its
// clock, the frame cap, the answer pulse being shown and when the land still moves. The
// view feeds it the ticker's elapsed times and its parameters; tests feed it by hand.
//
// The ticker counts from zero every time it starts again, while the clock goes on from
// where motion stopped: a run's clock is the clock kept at its start plus the run's
// elapsed time, and the frame cap compares ticks of the current run only.
class LivingSceneViewState
{
public:
    // How long an answer pulse is drawn.
    static constexpr double kPulseSeconds = 2.3;
    // The land layers repaint this long after the land settled.
    static constexpr double kLandGraceSeconds = 0.05;

    struct Tick
    {
        // Within the frame cap: the view repaints.
        bool handled = false;
        // The land still moves: its layers repaint too.
        bool land = false;
    };

    explicit LivingSceneViewState(int maxFps = 60);

    // The still picture is shown when `reduceMotion` says so, else when the desktop asks
    // for no animations, else when the user's switch is off.
    static bool resolveStill(std::optional<bool> reduceMotion, bool animationsEnabled, bool motionEnabled);

    bool isStill() const { return m_still; }
    // Answers whether it changed.
    bool setStill(bool still);

    int maxFps() const { return m_maxFps; }
    void setMaxFps(int maxFps);
    // 1,000,000 / maxFps microseconds, in whole microseconds.
    std::chrono::microseconds minTickInterval() const;

    double clockSeconds() const { return m_clock; }
    // The clock the scene is applied at: the settled time while still.
    double applyTime() const;

    // The ticker (re)started, on leaving still or on being shown again: its elapsed times
    // count from zero again.
    void beginRun();
    // One frame of the ticker, `elapsed` since its start; `landSettledAt` is the scene's.
    Tick onTick(std::chrono::microseconds elapsed, double landSettledAt);

    // The pulse the view was created with, never played.
    void adoptPulse(const std::optional<ScenePulse> &pulse);
    // A pulse with a serial not seen before starts at the current clock; answers whether it
    // did.
    bool offerPulse(const std::optional<ScenePulse> &pulse);
    const std::optional<ScenePulseFrame> &pulseFrame() const { return m_pulseFrame; }
    // The pulse to paint, if any: never while still.
    std::optional<ScenePulseFrame> visiblePulse() const;

private:
    int m_maxFps;
    bool m_still = false;
    double m_clock = 0;
    // The clock when the current run began.
    double m_runBase = 0;
    // Elapsed time of the last handled tick of the current run; zero before one.
    std::chrono::microseconds m_lastTick{0};
    std::optional<ScenePulseFrame> m_pulseFrame;
    std::optional<int> m_lastPulseSerial;
};
