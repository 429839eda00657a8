#pragma once

#include "utils/color.h"

#include <array>

// The fixed ink of everything drawn over a living scene that has its own background colour
// (the question view, the quiz chrome, the completion view), in place of the app palette.
// There is exactly one: views are handed `&SceneForeground::instance()` while such a scene
// is shown, and none otherwise.
class SceneForeground
{
public:
    static const SceneForeground &instance();

    SceneForeground(const SceneForeground &) = delete;
    SceneForeground &operator=(const SceneForeground &) = delete;

    // Question and option texts, titles, icons.
    const Color text = Color::argb(0xFFF1EADB);
    // Secondary text and quiet links.
    const Color textSecondary = Color::argb(0xFFCFC6B5);
    // The top row's title, the question counter, the source line.
    const Color textMuted = Color::argb(0xFFA9A08E);
    // Card fill behind options and outlined buttons.
    const Color surface = Color::argb(0xBD162030);
    // Hairline borders of options and outlined buttons.
    const Color border = Color::argb(0x33D6CDB8);
    // The picked option before checking.
    const Color accent = Color::argb(0xFFA7B6C2);
    const Color checkDisabledFill = Color::argb(0xD1283242);
    const Color checkDisabledInk = Color::argb(0xFFA9A08E);
    const Color checkDisabledBorder = Color::argb(0x38D6CDB8);
    // The result bar's surface.
    const Color resultBar = Color::argb(0xFF1B2638);
    // The primary button's fill and ink.
    const Color primary = Color::argb(0xFF2F7D4A);
    const Color onPrimary = Color::argb(0xFFFFFFFF);
    // The progress marks: right, wrong, current and the track.
    const Color progressRight = Color::argb(0xFF6FB283);
    const Color progressWrong = Color::argb(0xFFD08A6A);
    const Color progressCurrent = Color::argb(0xFFA7B6C2);
    const Color progressTrack = Color::argb(0x38D6CDB8);
    // Difficulty chips: easy, medium, hard.
    const std::array<Color, 3> difficulty{Color::argb(0xFF74D38E), Color::argb(0xFFF0BA62), Color::argb(0xFFF08A8E)};

private:
    constexpr SceneForeground() = default;
};

inline const SceneForeground &SceneForeground::instance()
{
    static constexpr SceneForeground foreground;
    return foreground;
}
