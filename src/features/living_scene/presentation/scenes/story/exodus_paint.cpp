/*
 * Paints the parted sea in four passes: the sky with its wind, the land, the standing walls, and
 * the moving light and spray in front. The left wall alone has shapes; mirrorWalls draws it twice
 * and climbWalls stretches it up from the horizon as the walls value grows. Dashed lines are
 * measured once and then moved by a phase taken from the frame's time. A still frame keeps the
 * dashes at phase 0 and leaves out gusts and spray.
 */
#include "features/living_scene/presentation/scenes/story/exodus_paint.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/dash_pattern.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_weather.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/exodus_data.h"
#include "features/living_scene/presentation/scenes/story/exodus_shaders.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"
#include "features/living_scene/presentation/scenes/stroke_dashes.h"
#include "theme/color_conversion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <vector>

namespace {

constexpr Color kExodusGustInk = Color::argb(0xFFC8E2F2);
constexpr Color kExodusShoreInk = Color::argb(0xFF172740);
constexpr Color kExodusShadowInk = Color::argb(0x99232428);
constexpr Color kExodusPuddleInk = Color::argb(0xFF9DB4C7);
constexpr Color kExodusRippleInk = Color::argb(0xFFE6D7B4);
constexpr Color kExodusStreakInk = Color::argb(0xFF8CC3D7);
constexpr Color kExodusCrestInk = Color::argb(0xFFD2ECF3);
constexpr Color kExodusEdgeInk = Color::argb(0xFFCFE8F0);
constexpr Color kExodusSprayInk = Color::argb(0xE6D6EEF6);
// Where the gusts enter (beyond the right edge) and how far they travel per period.
constexpr double kExodusGustEntry = 480;
constexpr double kExodusGustTravel = 680;
// How high a spray drop rises over its period.
constexpr double kExodusSprayRise = 34;

const DashPattern &exodusStreakDashes()
{
    // The travel of 42 is the whole pattern, 18 + 24, so the dashes land on themselves when the
    // phase wraps. The period in use is each streak's own, from kExodusStreaks.
    static const DashPattern pattern{{18, 24}, 42, 1, 1};
    return pattern;
}

const DashPattern &exodusCrestDashes()
{
    // Two dash lengths, 3 and 9, make the foam uneven; 3 + 6 + 9 + 5 = 23 is again the travel,
    // which hides the wrap.
    static const DashPattern pattern{{3, 6, 9, 5}, 23, 2.2, 0.8};
    return pattern;
}

const DashPattern &exodusEdgeDashes()
{
    static const DashPattern pattern{{3, 7}, 23, 1.8, 0.5};
    return pattern;
}

// Measured once: the crest, the edge and the streaks are stroked every frame.
const std::vector<PolylineContour> &exodusCrestContours()
{
    static const std::vector<PolylineContour> contours = SceneGeometry::metrics(exodusWallCrest());
    return contours;
}

const std::vector<PolylineContour> &exodusEdgeContours()
{
    static const std::vector<PolylineContour> contours = SceneGeometry::metrics(exodusWallEdge());
    return contours;
}

const std::vector<PolylineContour> &exodusStreakContours(std::size_t index)
{
    static const std::array<std::vector<PolylineContour>, kExodusStreaks.size()> contours = [] {
        std::array<std::vector<PolylineContour>, kExodusStreaks.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = SceneGeometry::metrics(exodusStreakLine(i));
        }
        return all;
    }();
    return contours[index];
}

// Each contour gets the same phase, so the pieces of one line move together.
void exodusStrokeAll(
    QPainter &painter, const std::vector<PolylineContour> &contours, const DashPattern &pattern, const QPen &pen, double phase)
{
    for (const PolylineContour &contour : contours) {
        strokeDashes(painter, contour, pattern, pen, phase);
    }
}

// The left and right visible edges of design space, below the horizon to the bottom.
QRectF exodusBelowHorizon(const SceneFrame &frame)
{
    // Takes its sides from the visible area and not from 0 to 430, so the sea also fills any width
    // shown beyond the design frame.
    const QRectF viewport = frame.transform.designViewport();
    return QRectF(QPointF(viewport.left(), kExodusHorizonY), QPointF(viewport.right(), viewport.bottom()));
}

} // namespace

// Maps y to 612 + (y - 612) × k, which leaves the horizon fixed: at k = 0.5 the crest's first
// point moves from 391.5 to 501.75. The painter stays changed, so callers save it before and
// restore it after.
void climbWalls(QPainter &painter, double k)
{
    painter.translate(0, kExodusHorizonY);
    painter.scale(1, k);
    painter.translate(0, -kExodusHorizonY);
}

// Runs draw twice, the second time with x mapped to 430 - x, so 204 becomes 226. Whatever draw
// does to the painter's transform it must undo itself, or the second run would be mirrored from
// the wrong place.
void mirrorWalls(QPainter &painter, const std::function<void()> &draw)
{
    draw();
    painter.save();
    painter.translate(430, 0);
    painter.scale(-1, 1);
    draw();
    painter.restore();
}

void paintExodusBack(QPainter &painter, const ExodusShaders &shaders, const ExodusValues &values, const SceneFrame &frame)
{
    const QRectF viewport = frame.transform.designViewport();
    painter.fillRect(viewport, shaders.sky().build(1.0));
    // A still frame takes 0.875, the value the formula gives when bounce is at 0.5.
    const double glow = frame.animate ? 0.75 + 0.25 * bounce(frame.time, 8) : 0.875;
    // The glow is clear beyond its radius, so only its square within the view is filled.
    const RadialSpec &horizon = shaders.horizonGlow();
    const QRectF around(horizon.center() - QPointF(horizon.radius(), horizon.radius()), QSizeF(2 * horizon.radius(), 2 * horizon.radius()));
    painter.fillRect(viewport & around, horizon.build(glow));
    // The shared star field at full strength twinkles by exactly this sky's rule.
    paintStoryStars(painter, frame, 1.0);
    if (values.dawn > 0) {
        // The band reaches from 52 above the horizon to 48 below it.
        painter.fillRect(QRectF(QPointF(viewport.left(), 560), QPointF(viewport.right(), 660)), shaders.dawnGlow().build(values.dawn));
    }
    ExodusPaint::_paintWind(painter, frame, values.wind);
}

void paintExodusLand(QPainter &painter, const ExodusShaders &shaders, const ExodusValues &values, const SceneFrame &frame)
{
    painter.fillRect(exodusBelowHorizon(frame), shaders.sea().build(1.0));
    painter.fillPath(SceneGeometry::path(exodusFarShore()), toQColor(kExodusShoreInk));
    const double ground = values.ground;
    // Written as a negated comparison so that a NaN also stops here, as does zero. The sea and the
    // far shore are already painted by then, as they do not wait for the ground.
    if (!(ground > 0)) {
        return;
    }
    painter.fillPath(SceneGeometry::path(exodusDryPath()), shaders.dryGround().build(ground));
    // The strip keeps 0.35 of its strength without any path light. With ground and pathLight both
    // at 0.5 it gets (0.35 + 0.325) × 0.5 = 0.3375.
    painter.fillPath(SceneGeometry::path(exodusLitStrip()), shaders.stripGlow().build((0.35 + 0.65 * values.pathLight) * ground));
    const QColor shadow = toQColor(dim(kExodusShadowInk, ground));
    for (const QString &data : exodusWallShadows()) {
        painter.fillPath(SceneGeometry::path(data), shadow);
    }
    // Keeps the missing pen and the puddle brush from reaching whatever is painted next.
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const ExodusPuddle &puddle : kExodusPuddles) {
        painter.setBrush(toQColor(kExodusPuddleInk.withOpacity(puddle.alpha * ground)));
        painter.drawEllipse(QPointF(puddle.x, puddle.y), puddle.radiusX, puddle.radiusY);
    }
    painter.restore();
    painter.strokePath(SceneGeometry::path(exodusRippleMarks()),
        QPen(toQColor(dim(kExodusRippleInk.withOpacity(0.18), ground)), 1.2, Qt::SolidLine, Qt::RoundCap));
}

void paintExodusWalls(QPainter &painter, const ExodusShaders &shaders, const ExodusValues &values)
{
    if (!(values.walls > kExodusWallsShown)) {
        return;
    }
    const QBrush &sheen = shaders.wallSheen().build(values.walls);
    const QBrush &water = shaders.sea().build(1.0);
    const QPainterPath &foot = SceneGeometry::path(exodusWallFoot());
    const QPainterPath &body = SceneGeometry::path(exodusWallBody());
    mirrorWalls(painter, [&] {
        // The foot is filled before the climb is applied: it lies below the horizon, and at 0.5
        // the stretch would pull its bottom from 932 up to 772, off the frame's edge.
        painter.fillPath(foot, sheen);
        painter.save();
        climbWalls(painter, values.walls);
        // Water goes on at full strength and the sheen over it at the walls' value, so a low wall
        // shows mostly the sea's own colours.
        painter.fillPath(body, water);
        painter.fillPath(body, sheen);
        painter.restore();
    });
}

void paintExodusFront(QPainter &painter, const ExodusValues &values, const SceneFrame &frame)
{
    if (values.walls > kExodusWallsShown) {
        // Streaks and crest share the wall body's climb, so they stay on its face at any height.
        mirrorWalls(painter, [&] {
            painter.save();
            climbWalls(painter, values.walls);
            ExodusPaint::_paintStreaks(painter, frame, values);
            ExodusPaint::_paintCrest(painter, frame, values);
            painter.restore();
        });
    }
    // Depends on the ground, not the walls, and is drawn without the climb because the edge lies
    // on the floor, beside the dry path.
    if (values.ground > 0) {
        mirrorWalls(painter, [&] { ExodusPaint::_paintEdge(painter, frame, values); });
    }
    // Not mirrored: the spray table already has drops for both crests, and mirroring would double
    // them.
    ExodusPaint::_paintSpray(painter, frame, values);
}

namespace ExodusPaint {

void _paintWind(QPainter &painter, const SceneFrame &frame, double strength)
{
    if (!(strength > 0) || !frame.animate) {
        return;
    }
    for (const Gust &gust : kGusts) {
        // The left end runs from 480 through 140 at half a period to -200, so a gust up to 200
        // long has left the design frame before it starts again on the right.
        const double left = kExodusGustEntry - kExodusGustTravel * cyclePhase(gust.period, frame.time, gust.delay);
        // Rebuilt for each gust, as its ends move with the gust; the light peaks in the middle at
        // 0.4 × strength and fades to nothing at both ends.
        QLinearGradient gradient(QPointF(left, 0), QPointF(left + gust.length, 0));
        gradient.setColorAt(0, toQColor(kExodusGustInk.withOpacity(0)));
        gradient.setColorAt(0.5, toQColor(kExodusGustInk.withOpacity(0.4 * strength)));
        gradient.setColorAt(1, toQColor(kExodusGustInk.withOpacity(0)));
        painter.fillRect(QRectF(left, gust.y, gust.length, 1), gradient);
    }
}

void _paintStreaks(QPainter &painter, const SceneFrame &frame, const ExodusValues &values)
{
    // Fades with both values: walls at 0.5 and crest at 1 give 0.12.
    const QPen pen(toQColor(dim(kExodusStreakInk, values.walls * 0.24 * values.crest)), 1.2, Qt::SolidLine, Qt::RoundCap);
    const DashPattern &pattern = exodusStreakDashes();
    for (std::size_t i = 0; i < kExodusStreaks.size(); ++i) {
        // A quarter of the way through its period a streak's dashes have moved 0.25 × 42 = 10.5
        // units.
        const double phase = frame.animate ? cyclePhase(kExodusStreaks[i].period, frame.time) * pattern.travel : 0;
        exodusStrokeAll(painter, exodusStreakContours(i), pattern, pen, phase);
    }
}

void _paintCrest(QPainter &painter, const SceneFrame &frame, const ExodusValues &values)
{
    const DashPattern &pattern = exodusCrestDashes();
    // Round joins suit the crest's many short segments, where a dash can run across a corner.
    const QPen pen(toQColor(dim(kExodusCrestInk, 0.8 * values.crest)), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const double phase = frame.animate ? cyclePhase(pattern.period, frame.time) * pattern.travel : 0;
    exodusStrokeAll(painter, exodusCrestContours(), pattern, pen, phase);
}

void _paintEdge(QPainter &painter, const SceneFrame &frame, const ExodusValues &values)
{
    const DashPattern &pattern = exodusEdgeDashes();
    const QPen pen(toQColor(dim(kExodusEdgeInk, 0.5 * values.ground)), 1.4, Qt::SolidLine, Qt::RoundCap);
    const double phase = frame.animate ? cyclePhase(pattern.period, frame.time) * pattern.travel : 0;
    exodusStrokeAll(painter, exodusEdgeContours(), pattern, pen, phase);
}

void _paintSpray(QPainter &painter, const SceneFrame &frame, const ExodusValues &values)
{
    if (!frame.animate || !(values.walls > kExodusWallsShown)) {
        return;
    }
    // The ink's own alpha, 0xE6 or about 0.9, is multiplied into the opacity passed to withOpacity
    // below.
    const double ownAlpha = kExodusSprayInk.a / 255.0;
    painter.save();
    // Drops start from the crest at its present height, and their rise shrinks with it: 34 becomes
    // 17 at half height.
    climbWalls(painter, values.walls);
    painter.setPen(Qt::NoPen);
    for (const ExodusSpray &drop : kExodusSpray) {
        const double p = cyclePhase(drop.period, frame.time, drop.delay);
        // This is the drop's opacity, not its height. It climbs to 0.85 in the first quarter and
        // then falls to 0: p = 0.1 gives 0.34 and p = 0.625 gives 0.425. Being 0 at both ends, it
        // hides the jump back to the crest.
        const double rise = p < 0.25 ? p * 0.85 / 0.25 : (1 - (p - 0.25) / 0.75) * 0.85;
        painter.setBrush(toQColor(kExodusSprayInk.withOpacity(rise * values.crest * ownAlpha)));
        const double r = drop.size / 2;
        // The table holds the corner of the drop's box, so r is added to reach the centre. The
        // first drop, at (14, 398) with size 2 and drift -6, is centred at (12, 382) when p is
        // 0.5.
        painter.drawEllipse(QPointF(drop.x + r + drop.drift * p, drop.y + r - kExodusSprayRise * p), r, r);
    }
    painter.restore();
}

} // namespace ExodusPaint
