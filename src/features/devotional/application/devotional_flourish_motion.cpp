#include "features/devotional/application/devotional_flourish_motion.h"

#include <algorithm>
#include <cmath>

namespace DevotionalFlourishMotion {

double _phase(double v, double a, double b, const Curve &curve)
{
    if (v <= a) {
        return 0;
    }
    if (v >= b) {
        return 1;
    }
    return curve.transform((v - a) / (b - a));
}

int _lerpInt(int a, int b, double x)
{
    return int(std::lround(a + (b - a) * x));
}

Frame cardFrame(double v, bool reducedMotion)
{
    Frame frame;
    if (reducedMotion) {
        return frame;
    }
    frame.scale = 0.8 + 0.2 * _phase(v, 0, 0.34, Curves::easeOutBack());
    frame.t = _phase(v, 0.30, 0.78, Curves::easeOutCubic());
    return frame;
}

Frame overlayFrame(double v, bool reducedMotion)
{
    Frame frame;
    const double fadeIn = _phase(v, 0, 0.14);
    const double fadeOut = _phase(v, 0.84, 1);
    frame.opacity = std::clamp(fadeIn * (1 - fadeOut), 0.0, 1.0);
    frame.backdropAlpha = 0.42 * frame.opacity;
    if (!reducedMotion) {
        frame.t = _phase(v, 0.22, 0.55, Curves::easeOutCubic());
        frame.scale = 0.72 + 0.28 * _phase(v, 0, 0.34, Curves::easeOutBack()) - 0.04 * fadeOut;
    }
    return frame;
}

QString streakLine(int streak, bool spanish)
{
    if (spanish) {
        return streak == 1 ? QStringLiteral("Racha de 1 día") : QStringLiteral("Racha de %1 días").arg(streak);
    }
    return streak == 1 ? QStringLiteral("1 day streak") : QStringLiteral("%1 day streak").arg(streak);
}

QString tallyText(int done, int total, bool spanish)
{
    return QStringLiteral("%1/%2").arg(done).arg(total) + (spanish ? QStringLiteral(" hoy") : QStringLiteral(" today"));
}

} // namespace DevotionalFlourishMotion
