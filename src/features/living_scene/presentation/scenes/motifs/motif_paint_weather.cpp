/*
 * Places each hailstone, flake, locust and gust from its index and the frame time alone, so no
 * particle state is kept between frames and the same time gives the same picture. Remainders of
 * index multiples stand in for random scatter, and varied periods keep the particles from moving
 * in step. The rain, manna, locust and wind painters return before touching the canvas when the
 * frame is not animated. Embers hand the frame on to a shared story painter, as rain does.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_weather.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/story/pasture_motes.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHailStones = 36;
constexpr double kHailTop = 330;
constexpr double kHailFadeSpan = 220;
constexpr Color kHailStreak = Color::argb(0xFFEAF2F8);
constexpr Color kHailStone = Color::argb(0xFFFFFFFF);
constexpr int kMannaFlakes = 40;
constexpr Color kMannaInk = Color::argb(0xFFFFFBF0);
constexpr int kLocustCount = 70;
constexpr Color kLocustInk = Color::argb(0xFF5A4E36);
constexpr Color kLocustInkDark = Color::argb(0xFF3D3A2E);
constexpr Color kWindInk = Color::argb(0xFFB9A98A);
constexpr Color kWindInkDark = Color::argb(0xFFC8E2F2);

// The non-negative remainder of a whole number.
int weatherMod(int value, int modulus)
{
    const int r = value % modulus;
    // In C++ a remainder takes the sign of the dividend, so -3 % 5 gives -3, lifted here to 2. The
    // modulus must be positive.
    return r < 0 ? r + modulus : r;
}

// Changes the painter's pen and does not put it back; paintRainMotif saves and restores around the
// call.
void weatherHail(const MotifBrush &brush)
{
    QPainter &p = brush.canvas;
    const double t = brush.frame.time;
    QPen streak(brush.inkColor(kHailStreak), 2, Qt::SolidLine, Qt::RoundCap);
    const QBrush stone = fillInk(brush, kHailStone, 0.9);
    for (int i = 0; i < kHailStones; ++i) {
        // Five fall periods, 0.55 to 1.03, and a shift of 0.23 per stone: stone 7 has period 0.79
        // and runs 1.61 ahead of the frame time.
        const double phase = cyclePhase(0.55 + 0.12 * weatherMod(i, 5), t + 0.23 * i);
        const double y = 980 * phase - 20;
        // The fall covers y -20 to 960, so a stone is skipped for about the first 0.36 of its
        // cycle.
        if (y < kHailTop) {
            continue;
        }
        // Start columns lie 12 to 441 and drift 60 left over a full fall: stone 5 gives 485 mod
        // 430 = 55, so it starts from x 67.
        const double x = weatherMod(97 * i, 430) + 12 - 60 * phase;
        // Only the streak uses this ramp: at y 440 e is 0.5 and the streak's opacity 0.4, reaching
        // its full 0.8 at y 550. The stone keeps 0.9.
        const double e = std::clamp((y - kHailTop) / kHailFadeSpan, 0.0, 1.0);
        streak.setColor(brush.inkColor(kHailStreak, 0.8 * e));
        p.setPen(streak);
        p.drawLine(QPointF(x, y), QPointF(x - 1.5, y - 9));
        motifFillCircle(p, QPointF(x, y), 1.4, stone);
    }
}

} // namespace

void paintRainMotif(const MotifBrush &brush)
{
    if (!brush.frame.animate) {
        return;
    }
    brush.canvas.save();
    if (brush.motif.kind == MotifKind::hail) {
        weatherHail(brush);
    } else {
        paintRainAndSpray(brush.canvas, brush.frame, brush.alpha() * std::clamp(brush.motif.s, 0.2, 1.0));
    }
    brush.canvas.restore();
}

void paintManna(const MotifBrush &brush)
{
    if (!brush.frame.animate) {
        return;
    }
    QPainter &p = brush.canvas;
    const double t = brush.frame.time;
    p.save();
    for (int i = 0; i < kMannaFlakes; ++i) {
        const double phase = cyclePhase(9 + 1.7 * weatherMod(i, 5), t + 1.1 * i);
        // Fades a flake in over the first tenth of its cycle and out over the last 0.15, so the
        // jump from y 920 back to 360 happens unseen. Phase 0.05 and phase 0.925 both give 0.5.
        const double envelope = phase < 0.1 ? phase / 0.1 : (phase > 0.85 ? (1 - phase) / 0.15 : 1);
        const double x = weatherMod(53 * i, 420) + 8 + 10 * std::sin(1.3 * (i + t));
        const double y = 360 + 560 * phase;
        // The remainder gives three radii: 1.6, 2.1 and 2.6.
        motifFillCircle(p, QPointF(x, y), 1.6 + 0.5 * weatherMod(i, 3), fillInk(brush, kMannaInk, 0.85 * envelope));
    }
    p.restore();
}

void paintLocusts(const MotifBrush &brush)
{
    if (!brush.frame.animate) {
        return;
    }
    QPainter &p = brush.canvas;
    const double t = brush.frame.time;
    p.save();
    // All locusts share one brush and no outline, so both are set once before the loop; the save
    // and restore keep them from leaking to the next motif.
    p.setPen(Qt::NoPen);
    p.setBrush(fillInk(brush, brush.dark ? kLocustInkDark : kLocustInk, 0.75));
    for (int i = 0; i < kLocustCount; ++i) {
        const double phase = cyclePhase(3.4 + 0.9 * weatherMod(i, 7), t + 0.37 * i);
        // Runs from x 480 to -80, so the wrap falls outside the 0..430 design width; the sine adds
        // a flutter of 9 either way.
        const double x = 480 - 560 * phase;
        const double y = weatherMod(37 * i, 300) + 520 + 9 * std::sin(i + 7 * t);
        p.drawEllipse(QPointF(x, y), 2.0, 1.1);
    }
    p.restore();
}

void paintWindMotif(const MotifBrush &brush)
{
    if (!brush.frame.animate) {
        return;
    }
    QPainter &p = brush.canvas;
    const Color colour = brush.dark ? kWindInkDark : kWindInk;
    // The ends use the same colour at zero opacity, so the streak fades out without changing hue.
    const QColor clear = brush.inkColor(colour, 0);
    const QColor middle = brush.inkColor(colour, 0.4);
    for (const Gust &gust : kGusts) {
        // The left end travels from 480 to -200. The longest gust is 150, so even that one has
        // passed x 0 before its cycle restarts.
        const double x = 480 - 680 * cyclePhase(gust.period, brush.frame.time, gust.delay);
        QLinearGradient streak(QPointF(x, 0), QPointF(x + gust.length, 0));
        streak.setColorAt(0, clear);
        streak.setColorAt(0.5, middle);
        streak.setColorAt(1, clear);
        // Filling with an explicit brush leaves the painter's pen and brush alone, so this painter
        // needs no save and restore.
        p.fillRect(QRectF(QPointF(x, gust.y), QPointF(x + gust.length, gust.y + 1)), streak);
    }
}

void paintEmbers(const MotifBrush &brush)
{
    paintWarmMotes(brush.canvas, brush.frame, brush.alpha());
}
