/*
 * Paints the rainbow, the bright star, the field of stars and the moon. Most shapes are placed
 * directly at the motif's x, y with sizes multiplied by s; only the star's core goes through the
 * brush's enter and leave. Soft light comes from radial gradients whose last stop is transparent
 * and whose radius matches the area they fill. The field of stars is passed on to paintStoryStars.
 */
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
#include <cmath>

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
    // An arrival past 1 is held at the full half circle, and one of 0 or less paints nothing.
    const double sweep = std::clamp(brush.arrival, 0.0, 1.0) * 180;
    if (sweep <= 0) {
        return;
    }
    // The seven bands are concentric rings, so one radial gradient about the bow's centre
    // paints them all, each band's edges eased over a unit as an antialiased stroke's
    // would be; the sweep is cut by the half-plane or wedge it fills. Seven stroked arcs,
    // each rasterised over its half-disc of bounds, cost several times as much.
    const double s = motif.s;
    const double opacity = brush.dark ? 0.35 : 0.5;
    // Half the width of the blend at each band's edge, in canvas units and not scaled by s. The
    // bands are 7 s wide, so neighbouring blends stay apart while s is above 1/7.
    constexpr double kEdge = 0.5;
    const double outer = (250 + 3.5) * s + kEdge;
    const QPointF center(motif.x, motif.y);
    QRadialGradient bow(center, outer);
    // Turns a radius into a gradient position. The clamp matters because setColorAt ignores
    // positions outside 0..1, which a small s or rounding could produce.
    const auto stop = [&bow, outer](double r, const QColor &colour) { bow.setColorAt(std::clamp(r / outer, 0.0, 1.0), colour); };
    const std::size_t last = kRainbowBands.size() - 1;
    const QColor innermost = brush.inkColor(kRainbowBands[last], opacity);
    const double inner = (250 - 7.0 * double(last) - 3.5) * s;
    // The transparent stop keeps the band's own colour, so the edge fades by opacity alone with no
    // foreign tint.
    QColor clear = innermost;
    clear.setAlpha(0);
    stop(inner - kEdge, clear);
    stop(inner + kEdge, innermost);
    // Works outward from the innermost band and ends at 1, since band 0 has no band outside it and
    // i - 1 would wrap. With s = 1, band 6 meets band 5 at radius 211.5: band 6 holds up to 211
    // and band 5 starts at 212.
    for (std::size_t i = last; i > 0; --i) {
        // The boundary between band i (inside) and band i − 1 (outside).
        const double boundary = (250 - 7.0 * double(i) + 3.5) * s;
        stop(boundary - kEdge, brush.inkColor(kRainbowBands[i], opacity));
        stop(boundary + kEdge, brush.inkColor(kRainbowBands[i - 1], opacity));
    }
    const QColor outermost = brush.inkColor(kRainbowBands[0], opacity);
    clear = outermost;
    clear.setAlpha(0);
    stop(outer - 2 * kEdge, outermost);
    stop(outer, clear);

    QPainter &p = brush.canvas;
    if (sweep >= 180) {
        // Ends cut flat along the horizontal through the centre, as flat caps would.
        p.fillRect(QRectF(motif.x - outer, motif.y - outer, 2 * outer, outer), QBrush(bow));
        return;
    }
    // The wedge from the left end (180°) clockwise over the top to 180° − sweep, its far
    // side beyond the bow: the square's corners it passes, then the ray's end.
    const double end = (180 - sweep) * M_PI / 180;
    const double reach = outer * M_SQRT2 + 1;
    // Five points are the most needed: the centre, the left end, two corners and the ray's end. At
    // a sweep of 90° there are four, with the top left corner passed and the ray pointing straight
    // up; at 150° both corners are in.
    std::array<QPointF, 5> wedge{};
    std::size_t count = 0;
    wedge[count++] = center;
    wedge[count++] = QPointF(motif.x - outer - 1, motif.y);
    // Without the corner, the straight side from the left end to the ray's end would cut across
    // the bow once the sweep grows large.
    if (sweep > 45) {
        wedge[count++] = QPointF(motif.x - outer - 1, motif.y - outer - 1);
    }
    if (sweep > 135) {
        wedge[count++] = QPointF(motif.x + outer + 1, motif.y - outer - 1);
    }
    // The sine is subtracted because y grows downward on the canvas while the angle is measured
    // upward.
    wedge[count++] = QPointF(motif.x + reach * std::cos(end), motif.y - reach * std::sin(end));
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(bow));
    p.drawPolygon(wedge.data(), int(count));
}

void paintBrightStar(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const double s = motif.s;
    // One pulse of 0.85..1 scales the halo, the glints and the core together, and also dims the
    // glints.
    const double a = brush.frame.animate ? 0.85 + 0.15 * bounce(brush.frame.time, 4) : 1;
    QPainter &p = brush.canvas;
    const QPointF center(motif.x, motif.y);
    p.save();
    QRadialGradient halo(center, 70 * s * a);
    halo.setColorAt(0, brush.inkColor(kStarHaloCore, 0.55));
    halo.setColorAt(0.4, brush.inkColor(kStarHaloEdge, 0.18));
    halo.setColorAt(1, brush.inkColor(kStarHaloEdge, 0));
    motifFillGlow(p, center, 70 * s * a, QBrush(halo));
    p.setPen(QPen(brush.inkColor(kStarGlint, 0.55 * a), 1.2 * s, Qt::SolidLine, Qt::RoundCap));
    const double straight = 60 * s * a;
    // The offset along each axis; 0.7 is close to 1/√2, so the diagonal rays reach about 34 units
    // against 60 for the upright and level ones.
    const double diagonal = 0.7 * 34 * s * a;
    p.drawLine(center - QPointF(0, straight), center + QPointF(0, straight));
    p.drawLine(center - QPointF(straight, 0), center + QPointF(straight, 0));
    p.drawLine(center - QPointF(diagonal, diagonal), center + QPointF(diagonal, diagonal));
    p.drawLine(center - QPointF(diagonal, -diagonal), center + QPointF(diagonal, -diagonal));
    p.restore();
    // The core is drawn in the brush's local units, so s is not multiplied in here as it is for
    // the halo; only the pulse is added.
    brush.enter();
    p.scale(a, a);
    p.fillPath(brightStarCore(), fillInk(brush, kStarCore));
    brush.leave();
}

void paintStarsMotif(const MotifBrush &brush)
{
    // The motif's position, scale and variant are not read, since the field belongs to the whole
    // sky.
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
    // Only the halo's opacity breathes; its radius of 8 r, 96 units at s = 1, and the disc stay
    // constant.
    halo.setColorAt(0, brush.inkColor(kMoonHalo, 0.34 * a));
    halo.setColorAt(0.4, brush.inkColor(kMoonHalo, 0.1 * a));
    halo.setColorAt(1, brush.inkColor(kMoonHalo, 0));
    motifFillGlow(p, center, 8 * r, QBrush(halo));
    motifFillCircle(p, center, r, fillInk(brush, kMoonDisc));
    if (motif.v == 1) {
        // The crescent is made by covering, not clipping, so this must follow the disc. The
        // smaller circle is shifted right and up by about 0.49 r, which leaves the lit part on the
        // lower left, about 0.64 r at its thickest.
        motifFillCircle(p, center + QPointF(0.45 * r, -0.2 * r), 0.85 * r, fillInk(brush, kMoonShadow));
    }
    p.restore();
}
