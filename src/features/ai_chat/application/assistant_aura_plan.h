#pragma once

#include "utils/color.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <chrono>
#include <optional>

// The assistant's listening aura as numbers: a pale blue glow and three rings whose
// k-fold ripples deepen with the microphone level and travel round with time. The view
// draws the plan; what it holds is fixed here so that it can be tested without pixels.

inline const Color kAssistantAuraColorA = Color::rgb(0x89CFF0);
inline const Color kAssistantAuraColorB = Color::rgb(0xD4ECFB);
inline constexpr int kAssistantAuraRingPoints = 141;

struct AssistantAuraRing
{
    // Closed: the last point repeats the first angle.
    QList<QPointF> points;
    Color color;
    double opacity = 0;
    double blurSigma = 0;
    double strokeWidth = 0;
};

struct AssistantAuraPlan
{
    QPointF centre;
    // The glow: a circle of the shorter side's half, colour A at `glowOpacity` in the
    // centre fading to nothing at the rim.
    double glowRadius = 0;
    double glowOpacity = 0;
    double baseRadius = 0;
    // Drawn in order, later rings on top.
    QList<AssistantAuraRing> rings;
};

// The level is clamped to 0..1; the phase is the time in seconds × 0.7.
AssistantAuraPlan assistantAuraPlan(QSizeF box, double phase, double level);
double assistantAuraPhase(double seconds);

// The aura's time: seconds since the current run of its ticker began, advanced at most
// about 30 times a second. A tick less than 33,333 µs after the last accepted one of the
// run is ignored; the first tick of every run is accepted.
class AssistantAuraClock
{
public:
    // A new run: the next tick is accepted and counts from zero again.
    void restart() { m_lastAccepted.reset(); }
    // Whether the tick at `elapsed` (since the run began) moved the time.
    bool tick(std::chrono::microseconds elapsed);
    double seconds() const { return m_seconds; }

private:
    std::optional<std::chrono::microseconds> m_lastAccepted;
    double m_seconds = 0;
};
