#pragma once

#include <functional>

enum class HapticKind { SelectionClick, LightImpact, MediumImpact, HeavyImpact };

// Haptic feedback. A desktop has no actuator, so the app's feedback does nothing; the
// hook lets tests count what a gesture asked for.
class Haptics
{
public:
    Haptics() = delete;

    static void selectionClick() { play(HapticKind::SelectionClick); }
    static void lightImpact() { play(HapticKind::LightImpact); }
    static void mediumImpact() { play(HapticKind::MediumImpact); }
    static void heavyImpact() { play(HapticKind::HeavyImpact); }

    // Replaces the hook (none: feedback does nothing); returns the previous one.
    static std::function<void(HapticKind)> setHook(std::function<void(HapticKind)> hook);

private:
    static void play(HapticKind kind);
};
