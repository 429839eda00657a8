#include "features/living_scene/presentation/scenes/motifs/motif_paint_sky.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>
#include <array>

namespace {

// Outermost first.
constexpr std::array<Color, 7> kRainbowBands{
    Color::argb(0xFFE8877C),
    Color::argb(0xFFF0B074),
    Color::argb(0xFFF2D88A),
    Color::argb(0xFFA9CB8E),
    Color::argb(0xFF8FB7D2),
    Color::argb(0xFF8E9BD0),
    Color::argb(0xFFB39BCB),
};

constexpr Color kStarHaloCore = Color::argb(0xFFFFF6D8);
constexpr Color kStarHaloEdge = Color::argb(0xFFFFF0C4);
constexpr Color kStarGlint = Color::argb(0xFFFFFBEE);
constexpr Color kStarCore = Color::argb(0xFFFFFCF2);

constexpr Color kMoonHalo = Color::argb(0xFFB9CBDD);
constexpr Color kMoonDisc = Color::argb(0xFFE6EDF3);
constexpr Color kMoonShadow = Color::argb(0xFF0E1826);

const QPainterPath &brightStarCore()
{
    static const QPainterPath &core
        = SceneGeometry::path(QStringLiteral("M0,-11 L2.6,-2.6 L11,0 L2.6,2.6 L0,11 L-2.6,2.6 L-11,0 L-2.6,-2.6 Z"));
    return core;
}

} // namespace

void paintRainbow(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const double sweep = std::clamp(brush.arrival, 0.0, 1.0) * 180;
    if (sweep <= 0) {
        return;
    }
    QPainter &p = brush.canvas;
    p.save();
    p.setBrush(Qt::NoBrush);
    QPen band(Qt::NoBrush, 7 * motif.s, Qt::SolidLine, Qt::FlatCap);
    const double opacity = brush.dark ? 0.35 : 0.5;
    for (std::size_t i = 0; i < kRainbowBands.size(); ++i) {
        const double r = (250 - 7.0 * double(i)) * motif.s;
        band.setColor(brush.inkColor(kRainbowBands[i], opacity));
        p.setPen(band);
        QPainterPath arc;
        arc.arcMoveTo(QRectF(motif.x - r, motif.y - r, 2 * r, 2 * r), 180);
        // Clockwise on screen from the left end: a negative sweep in Qt's angles.
        arc.arcTo(QRectF(motif.x - r, motif.y - r, 2 * r, 2 * r), 180, -sweep);
        p.drawPath(arc);
    }
    p.restore();
}

void paintBrightStar(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const double s = motif.s;
    const double a = brush.frame.animate ? 0.85 + 0.15 * bounce(brush.frame.time, 4) : 1;
    QPainter &p = brush.canvas;
    const QPointF center(motif.x, motif.y);
    p.save();
    QRadialGradient halo(center, 70 * s * a);
    halo.setColorAt(0, brush.inkColor(kStarHaloCore, 0.55));
    halo.setColorAt(0.4, brush.inkColor(kStarHaloEdge, 0.18));
    halo.setColorAt(1, brush.inkColor(kStarHaloEdge, 0));
    motifFillCircle(p, center, 70 * s * a, QBrush(halo));
    p.setPen(QPen(brush.inkColor(kStarGlint, 0.55 * a), 1.2 * s, Qt::SolidLine, Qt::RoundCap));
    const double straight = 60 * s * a;
    const double diagonal = 0.7 * 34 * s * a;
    p.drawLine(center - QPointF(0, straight), center + QPointF(0, straight));
    p.drawLine(center - QPointF(straight, 0), center + QPointF(straight, 0));
    p.drawLine(center - QPointF(diagonal, diagonal), center + QPointF(diagonal, diagonal));
    p.drawLine(center - QPointF(diagonal, -diagonal), center + QPointF(diagonal, -diagonal));
    p.restore();
    brush.enter();
    p.scale(a, a);
    p.fillPath(brightStarCore(), fillInk(brush, kStarCore));
    brush.leave();
}

void paintStarsMotif(const MotifBrush &brush)
{
    paintStoryStars(brush.canvas, brush.frame, 0.9 * brush.alpha());
}

void paintMoonMotif(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const double r = 12 * motif.s;
    const double a = brush.frame.animate ? 0.85 + 0.15 * bounce(brush.frame.time, 8) : 1;
    QPainter &p = brush.canvas;
    const QPointF center(motif.x, motif.y);
    p.save();
    QRadialGradient halo(center, 8 * r);
    halo.setColorAt(0, brush.inkColor(kMoonHalo, 0.34 * a));
    halo.setColorAt(0.4, brush.inkColor(kMoonHalo, 0.1 * a));
    halo.setColorAt(1, brush.inkColor(kMoonHalo, 0));
    motifFillCircle(p, center, 8 * r, QBrush(halo));
    motifFillCircle(p, center, r, fillInk(brush, kMoonDisc));
    if (motif.v == 1) {
        motifFillCircle(p, center + QPointF(0.45 * r, -0.2 * r), 0.85 * r, fillInk(brush, kMoonShadow));
    }
    p.restore();
}
