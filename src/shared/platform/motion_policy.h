#pragma once

#include "utils/animation_controller.h"

#include <chrono>
#include <optional>

// Whether the app animates. One process-wide value with no settings row of its own: it
// follows the desktop's "enable animations" switch when that can be read (GNOME's
// interface setting, KDE's animation speed), else animations are on. Tests set it.
// Every animated view asks here, so turning animations off makes transitions instant.
class MotionPolicy
{
public:
    static bool animationsEnabled();
    // Overrides the desktop's answer; nullopt goes back to reading the desktop.
    static void setAnimationsEnabled(std::optional<bool> enabled);
    // `ms` while animations are on, else 0.
    static int duration(int ms);
    // Runs `controller` to `target` over `duration` on `curve` (forward or back, whichever
    // way the target lies), or sets it there at once while animations are off.
    static void animate(AnimationController &controller, double target, std::chrono::milliseconds duration, Curve curve = Curve());

    // The desktop's switch, or nullopt when no desktop setting could be read.
    static std::optional<bool> readDesktopSetting();
};

// Sets the policy for a scope and restores the previous override after it.
class ScopedMotionPolicy
{
public:
    explicit ScopedMotionPolicy(bool enabled);
    ~ScopedMotionPolicy();
    ScopedMotionPolicy(const ScopedMotionPolicy &) = delete;
    ScopedMotionPolicy &operator=(const ScopedMotionPolicy &) = delete;

private:
    std::optional<bool> m_previous;
};
