/*
 * Draws a fixed table of sparks, each placed purely from the frame's time, so nothing is stored
 * between frames. One cycle phase drives both the eased path and the uneased fade.
 */
#include "features/living_scene/presentation/scenes/story/pasture_motes.h"

#include "features/living_scene/application/ambient_timing.h"
#include "theme/color_conversion.h"
#include "utils/color.h"
#include "utils/curves.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace {

constexpr Color kMoteHalo = Color::argb(0x73FAD68C);
constexpr Color kMoteCore = Color::argb(0xF2FADCA0);

double moteEaseInOut(double x)
{
    static const Curve curve = Curves::easeInOut();
    return curve.transform(std::clamp(x, 0.0, 1.0));
}

} // namespace

void paintWarmMotes(QPainter &painter, const SceneFrame &frame, double strength)
{
    // With the frame still there is no resting pose: the motes vanish.
    if (!frame.animate || strength <= 0) {
        return;
    }
    QColor halo = toQColor(kMoteHalo);
    QColor core = toQColor(kMoteCore);
    const double haloAlpha = kMoteHalo.a / 255.0;
    const double coreAlpha = kMoteCore.a / 255.0;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const WarmMote &mote : kWarmMotes) {
        const double p = cyclePhase(mote.period, frame.time, mote.delay);
        const double e = moteEaseInOut(p);
        // The two slopes meet at 0.9 when p is 0.2; p 0.1 and p 0.6 both give 0.45. It is 0 at
        // both ends, which hides the jump back to the start.
        const double fade = p < 0.2 ? 0.9 * p / 0.2 : 0.9 * (1 - (p - 0.2) / 0.8);
        const double half = mote.size / 2;
        // The table holds the box's corner, so half the size is added: the first mote's centre
        // goes from (41.5, 761.5) to (59.5, 671.5).
        const QPointF center(mote.x + half + 18 * e, mote.y + half - 90 * e);
        const double r = half + 3;
        const double h = std::clamp(haloAlpha * fade * strength, 0.0, 1.0);
        QRadialGradient glow(center, r + 8);
        halo.setAlphaF(float(h));
        glow.setColorAt(0, halo);
        // The halo holds its full strength out to r, then fades over 8 units. A size of 3 gives r
        // 4.5 and a stop at 0.36.
        glow.setColorAt(r / (r + 8), halo);
        halo.setAlphaF(0);
        glow.setColorAt(1, halo);
        // The halo is clear at its rim and beyond: its square shows the same circle.
        painter.fillRect(QRectF(center.x() - r - 8, center.y() - r - 8, 2 * (r + 8), 2 * (r + 8)), glow);
        core.setAlphaF(float(std::clamp(coreAlpha * fade * strength, 0.0, 1.0)));
        painter.setBrush(core);
        painter.drawEllipse(center, half, half);
    }
    painter.restore();
}
