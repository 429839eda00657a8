/*
 * Works out the geometry of the aura for one moment and decides when that moment may advance. The
 * clock accepts or drops ticks, its seconds become a phase, and the plan turns box, phase and
 * level into a glow and three closed outlines. The plan keeps nothing between calls, so equal
 * inputs give equal plans.
 */
#include "features/ai_chat/application/assistant_aura_plan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct AuraHarmonic
{
    // Has to stay a whole number, or the ripple would not meet itself after a full turn.
    int k;
    double amplitude;
};

struct AuraRingSpec
{
    AuraHarmonic first;
    AuraHarmonic second;
    Color color;
    double opacity;
    double sigma;
    double phaseOffset;
    double strokeWidth;
};

const AuraRingSpec *auraRingSpecs()
{
    static const AuraRingSpec specs[] = {
        {{3, 0.1}, {5, 0.06}, kAssistantAuraColorA, 0.55, 18, 0, 14},
        {{2, 0.12}, {4, 0.07}, lerpColor(kAssistantAuraColorA, kAssistantAuraColorB, 0.5), 0.7, 12, 1.7, 8},
        {{4, 0.08}, {6, 0.05}, lerpColor(kAssistantAuraColorB, Color::rgb(0xFFFFFF), 0.3), 0.6, 6, 3.4, 4},
    };
    return specs;
}

constexpr std::chrono::microseconds kAuraTickSpacing{33333};

} // namespace

double assistantAuraPhase(double seconds)
{
    // In radians, so one full ripple cycle takes 2π / 0.7, about 9 seconds.
    return seconds * 0.7;
}

AssistantAuraPlan assistantAuraPlan(QSizeF box, double phase, double level)
{
    const double clamped = std::clamp(level, 0.0, 1.0);
    AssistantAuraPlan plan;
    plan.centre = QPointF(box.width() / 2, box.height() / 2);
    const double shorter = std::min(box.width(), box.height());
    plan.glowRadius = shorter / 2;
    plan.glowOpacity = clamped * 0.2 + 0.05;
    // A 200 × 100 box gives a base radius of 28 and a glow radius of 50. The largest ripple, 0.12
    // + 0.07 in the second ring, takes the outline to at most about 33.3, still inside the glow.
    plan.baseRadius = shorter * 0.28;
    const double r0 = plan.baseRadius;
    for (int ring = 0; ring < 3; ++ring) {
        const AuraRingSpec &spec = auraRingSpecs()[ring];
        AssistantAuraRing out;
        out.color = spec.color;
        out.opacity = spec.opacity;
        out.blurSigma = spec.sigma;
        out.strokeWidth = spec.strokeWidth;
        out.points.reserve(kAssistantAuraRingPoints);
        const double p = phase + spec.phaseOffset;
        for (int i = 0; i < kAssistantAuraRingPoints; ++i) {
            // Dividing by one less than the point count makes the last angle exactly 2π, which
            // closes the outline.
            const double theta = double(i) / (kAssistantAuraRingPoints - 1) * 2 * std::numbers::pi;
            const double r = r0 + r0 * spec.first.amplitude * clamped * std::sin(spec.first.k * theta + p)
                + r0 * spec.second.amplitude * clamped * std::sin(spec.second.k * theta + p);
            out.points.append(QPointF(plan.centre.x() + r * std::cos(theta), plan.centre.y() + r * std::sin(theta)));
        }
        plan.rings.append(std::move(out));
    }
    return plan;
}

bool AssistantAuraClock::tick(std::chrono::microseconds elapsed)
{
    // Dropped ticks leave the last accepted time alone, so the spacing keeps adding up: of ticks
    // at 0, 16,667 and 33,334 µs, the first and third pass.
    if (m_lastAccepted && elapsed - *m_lastAccepted < kAuraTickSpacing) {
        return false;
    }
    m_lastAccepted = elapsed;
    m_seconds = double(elapsed.count()) / 1'000'000.0;
    return true;
}
