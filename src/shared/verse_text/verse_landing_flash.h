#pragma once

#include "utils/color.h"

#include <QString>

class AnimationController;

// The reader flashes the verse a user lands on from elsewhere in the app. A landing is
// marked by the reader route's `flash` parameter, whose value only has to be new: the
// reader arms the flash when it differs from the last one it armed, so opening the same
// verse twice flashes it twice.

// "&flash=" and the next value of a process-wide counter (1 first), for a "/bible?"
// location that already has a parameter.
QString verseLandingFlashQuery();

// A "/bible" location naming a verse, with its `flash` parameter renewed (the others kept
// in their order); any other location as it is.
QString withVerseLandingFlash(const QString &location);

// The glow behind a landed verse as the flow pieces carry it: its colour and the
// animation whose value is its opacity (0..1). `shape`, when given, maps the animation's
// value to the opacity (a controller run linearly over the whole flash). Two flashes are
// equal when they share colour, animation object and shape.
struct VerseLandingFlash
{
    // The wash: 0→1 with an ease-out over the first 200 ms, held until 1,300 ms, then
    // 1→0 with an ease-in-out until 2,200 ms; the theme's accent at 0.28.
    static constexpr int kTotalMs = 2200;
    static constexpr int kRiseMs = 200;
    static constexpr int kHoldMs = 1100;
    static constexpr int kFallMs = 900;
    static constexpr double kAccentAlpha = 0.28;

    Color color;
    const AnimationController *opacity = nullptr;
    double (*shape)(double) = nullptr;

    // The opacity now; 0 without an animation.
    double value() const;

    friend bool operator==(const VerseLandingFlash &, const VerseLandingFlash &) = default;
};

// The wash's opacity `elapsedMs` into a flash: the curve above; 0 outside it.
double verseLandingFlashOpacity(double elapsedMs);
