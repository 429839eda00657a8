/*
 * Places stars, rain streaks and spray flecks directly from the frame's time, so nothing is
 * remembered from one frame to the next. `paintRainAndSpray` checks whether to paint at all, then
 * saves the painter around `stormRain` and `stormSpray`, which leave their pen and brush changed.
 * The stars have a painter of their own that also works on still frames.
 */
#include "features/living_scene/presentation/scenes/story/storm_weather.h"

#include "features/living_scene/application/ambient_timing.h"
#include "theme/color_conversion.h"
#include "utils/color.h"
#include "utils/curves.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr Color kStarInk = Color::argb(0xFFEAF1F8);
constexpr Color kRainInk = Color::argb(0xFFBED4E4);
// The ink has its own alpha, 0xD9 or about 0.85, which `stormSpray` multiplies back in because
// `setAlphaF` replaces it.
constexpr Color kSprayInk = Color::argb(0xD9C8DCE8);
constexpr std::array<double, 5> kRainPeriods{0.7, 0.97, 0.79, 1.06, 0.88};
constexpr int kRainDropCount = 42;
// Where a streak starts to show and where it reaches full strength: 0.36 and 0.58 of the
// frame's height.
constexpr double kRainFadeTop = 335.52;
constexpr double kRainFadeSpan = 205.04;
constexpr double kRainSlantDegrees = 14;
// From the streak's upper end to its lower one, so the leading tip is the brightest.
constexpr std::array<double, 3> kRainSegmentStrength{0.2, 0.5, 1.0};

double stormEaseOut(double x)
{
    static const Curve curve = Curves::easeOut();
    return curve.transform(std::clamp(x, 0.0, 1.0));
}

void stormRain(QPainter &painter, const SceneFrame &frame, double strength)
{
    QColor colour = toQColor(kRainInk);
    QPen pen(colour, 1.0, Qt::SolidLine, Qt::FlatCap);
    for (int i = 0; i < kRainDropCount; ++i) {
        const RainDrop drop = rainDrop(i);
        const double p = cyclePhase(drop.period, frame.time, drop.delay);
        // The streak's centre: for a length of 14 at p = 0.5 it is 500 - 40 + 7 = 467, where the
        // fade is (467 - 335.52) / 205.04, about 0.64.
        const double y = 1000 * p - 40 + drop.length / 2;
        // Drifting 240 left per 1000 down is a slope of about 13.5 degrees, so the fall nearly
        // follows the streak's own slant; change the two together.
        const double x = drop.startX + 0.5 - 240 * p;
        const double fade = std::clamp((y - kRainFadeTop) / kRainFadeSpan, 0.0, 1.0);
        if (fade <= 0) {
            continue;
        }
        painter.save();
        painter.translate(x, y);
        painter.rotate(kRainSlantDegrees);
        const double third = drop.length / 3;
        for (std::size_t k = 0; k < kRainSegmentStrength.size(); ++k) {
            colour.setAlphaF(float(std::clamp(fade * 0.62 * strength * kRainSegmentStrength[k], 0.0, 1.0)));
            pen.setColor(colour);
            painter.setPen(pen);
            // Thirds run down from the centre: a length of 21 starts them at -10.5, -3.5 and 3.5.
            const double from = -drop.length / 2 + third * double(k);
            painter.drawLine(QPointF(0, from), QPointF(0, from + third));
        }
        painter.restore();
    }
}

void stormSpray(QPainter &painter, const SceneFrame &frame, double strength)
{
    QColor colour = toQColor(kSprayInk);
    const double ownAlpha = kSprayInk.a / 255.0;
    painter.setPen(Qt::NoPen);
    for (const SprayFleck &fleck : kSprayFlecks) {
        const double p = cyclePhase(fleck.period, frame.time, fleck.delay);
        const double m = stormEaseOut(p);
        // Rises to 0.8 over the first quarter of the cycle and falls to 0 over the rest; both
        // branches meet at 0.8 when p is 0.25.
        const double envelope = p < 0.25 ? 0.8 * stormEaseOut(p / 0.25) : 0.8 * (1 - stormEaseOut((p - 0.25) / 0.75));
        colour.setAlphaF(float(std::clamp(envelope * strength * ownAlpha, 0.0, 1.0)));
        painter.setBrush(colour);
        const double r = fleck.size / 2;
        painter.drawEllipse(QPointF(fleck.x + r - 26 * m, fleck.y + r - 30 * m), r, r);
    }
}

} // namespace

const QString &stormBoltPath()
{
    static const QString bolt = QStringLiteral("M112,500 L102,532 L114,536 L98,572 L110,576 L94,612");
    return bolt;
}

RainDrop rainDrop(int index)
{
    // A negative index counts as 0, since its remainder would turn into a huge array index below.
    const int i = std::max(index, 0);
    RainDrop drop{};
    drop.length = i % 2 == 0 ? 14 : 21;
    drop.period = kRainPeriods[std::size_t(i % 5)];
    // Negative delays start the drops at different points of their cycles; index 5 gives 1.85 mod
    // 1.1, so -0.75.
    drop.delay = -std::fmod(0.37 * i, 1.1);
    // Seven columns 97 apart, each further row moved 9 right: index 10 starts at 291 + 9 = 300.
    // Index 41 reaches 627, beyond the frame's right edge, to make up for the drift to the left.
    drop.startX = 97.0 * (i % 7) + 9.0 * (i / 7);
    return drop;
}

void paintStoryStars(QPainter &painter, const SceneFrame &frame, double strength)
{
    QColor colour = toQColor(kStarInk);
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const StoryStar &star : kStoryStars) {
        const double twinkle = frame.animate ? 0.15 + 0.6 * alternate(star.period, frame.time, star.delay) : 0.45;
        const double a = std::clamp(twinkle * strength, 0.0, 1.0);
        if (a <= 0) {
            continue;
        }
        colour.setAlphaF(float(a));
        painter.setBrush(colour);
        const double r = star.size / 2;
        painter.drawEllipse(QPointF(star.x + r, star.y + r), r, r);
    }
    painter.restore();
}

void paintRainAndSpray(QPainter &painter, const SceneFrame &frame, double strength)
{
    if (!frame.animate || strength <= 0) {
        return;
    }
    painter.save();
    stormRain(painter, frame, strength);
    stormSpray(painter, frame, strength);
    painter.restore();
}
