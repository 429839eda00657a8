#pragma once

#include "utils/animation_controller.h"

#include <QObject>

class QWidget;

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
    // For endless animations (spins, drifts): repeats `controller` while `view` is shown
    // and animations are on (`reverse`: back and forth), else stops it where it stands.
    // Views call it on show and hide and on MotionPolicyNotifier::changed.
    static void syncEndless(const QWidget *view, AnimationController &controller, bool reverse = false);

    // The desktop's switch, or nullopt when no desktop setting could be read.
    static std::optional<bool> readDesktopSetting();
    // Starts that read on a thread of its own, for the first ask to take: GNOME's switch
    // is read by starting its settings program, which the UI thread would otherwise wait
    // for in the middle of the first frame. The app calls it once, at start.
    static void readDesktopSettingSoon();
};

// Tells running views that the answer of `animationsEnabled()` may have changed, so
// that endless animations (spins, drifts) stop or resume.
class MotionPolicyNotifier : public QObject
{
    Q_OBJECT

public:
    static MotionPolicyNotifier &instance();

Q_SIGNALS:
    void changed();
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
