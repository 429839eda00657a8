/*
 * Paints the trees, palms, sheep and birds of a scene, one painter per motif, reading placement,
 * count and variant from the brush and the clock from its frame. Trees and palms bracket each
 * instance with the brush's enter and leave and draw in local units with y negative upward; sheep
 * and birds place themselves in canvas coordinates instead. The sheep are handed on to paintSheep,
 * with the head angle worked out here. Sway, lean, grazing and flight are computed afresh from the
 * frame's time, so no state is kept between frames.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_nature.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/pasture_sheep.h"
#include "utils/curves.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

struct TreeKind
{
    Color leaves;
    Color highlights;
    // A factor on the vertical scale alone: at 0.6 the crown circles flatten into ellipses while
    // the tree keeps its full width.
    double height;
};

constexpr TreeKind kDefaultTree{Color::argb(0xFF8A9A78), Color::argb(0xFFB3BFA0), 1.0};
constexpr std::array<TreeKind, 5> kTreeKinds{{
    {Color::argb(0xFF3F6B4F), Color::argb(0xFF5E8A66), 1.35},
    {Color::argb(0xFF6FA05B), Color::argb(0xFF93BE7A), 1.0},
    {Color::argb(0xFF9AAE7A), Color::argb(0xFFB8C89A), 0.95},
    {Color::argb(0xFFA8A37E), Color::argb(0xFFC2BD98), 0.6},
    {Color::argb(0xFF7FA86A), Color::argb(0xFFA2C58B), 1.0},
}};

constexpr Color kTrunk = Color::argb(0xFF8F7A5C);
constexpr Color kFruit = Color::argb(0xFFD9784E);

struct Circle
{
    double x;
    double y;
    double r;
};

// Offsets from the tree's foot in units before the kind's height is applied; the topmost circle
// reaches y = -103.
constexpr std::array<Circle, 6> kCrown{{{0, -66, 21}, {-17, -57, 15}, {17, -57, 15}, {-11, -78, 14}, {11, -79, 14}, {0, -90, 13}}};
constexpr std::array<Circle, 3> kHighlights{{{-8, -86, 6}, {7, -94, 5}, {-21, -65, 5}}};
constexpr std::array<QPointF, 4> kFruits{{{-12, -60}, {6, -70}, {14, -54}, {-4, -80}}};

constexpr Color kPalmTrunk = Color::argb(0xFF8A6B4A);
constexpr Color kPalmFronds = Color::argb(0xFF5F8A57);

constexpr Color kBirds = Color::argb(0xFF6B6150);
constexpr Color kBirdsDark = Color::argb(0xFFB9C4CE);
constexpr Color kRavens = Color::argb(0xFF1F1B18);
constexpr Color kDove = Color::argb(0xFFFFFDF6);
constexpr Color kOliveLeaf = Color::argb(0xFF7E9A5B);

// Variants count from 1, so 1 takes entry 0 and 5 the last. The range test comes before the cast,
// so that 0 or a negative variant falls back to the default instead of wrapping to a huge index.
const TreeKind &treeKind(int v)
{
    return v >= 1 && v <= int(kTreeKinds.size()) ? kTreeKinds[std::size_t(v - 1)] : kDefaultTree;
}

// The arrival by which an instance's design offset is divided, so that instances keep
// their spacing while each grows about its own foot.
double instanceGrowth(const MotifBrush &brush)
{
    // The floor of 0.01 keeps the divisor above zero for a positive s while the arrival is still
    // 0.
    return brush.motif.s * std::clamp(brush.arrival, 0.01, 2.0);
}

// The ease of `alternate`, for the flock's grazing window.
double flockEase(double x)
{
    static const Curve curve = Curves::easeInOut();
    // Clamping lets the caller pass a stretched phase: below its window the result stays at the
    // start of the curve, past it at the end.
    return curve.transform(std::clamp(x, 0.0, 1.0));
}

// The tilt of sheep i's head at the frame's time. Its cycle uses the same 4 + 0.6 i and 1.1 i as
// the period and phase that paintFlockMotif gives the sheep, so the two places must change
// together.
double flockHeadAngle(const MotifBrush &brush, int i, bool lying)
{
    if (!brush.frame.animate) {
        return 6;
    }
    const double u = (brush.frame.time + 1.1 * i) / (4 + 0.6 * i);
    // The whole part numbers the half cycle and the rest is the progress through it; even ones
    // raise the angle and odd ones bring it back, so it never jumps. The absolute value keeps that
    // parity test right for a negative number, whose fmod would be negative.
    const double k = std::floor(u);
    const double q = u - k;
    const bool rising = std::fmod(std::abs(k), 2.0) < 1;
    if (lying) {
        const double e = flockEase(q);
        // Runs between -4 and 6 over the whole half cycle.
        return 10 * (rising ? e : 1 - e) - 4;
    }
    // The angle changes only between 35% and 65% of the half cycle and rests otherwise. For sheep
    // 0 at 3 s, q is 0.75 and the eased input 1.33 is clamped to 1, giving 28; at 5 s the next
    // half cycle has q = 0.25, clamped to 0, and still holds 28.
    const double e = flockEase((q - 0.35) / 0.3);
    return 28 * (rising ? e : 1 - e);
}

} // namespace

void paintTreeMotif(const MotifBrush &brush)
{
    static const QPainterPath &trunk
        = SceneGeometry::path(QStringLiteral("M-3.5,0 C-2.5,-16 -4.5,-32 -2,-48 L2.5,-48 C4.5,-32 3,-16 4.5,0 Z"));
    static const QPainterPath &boughs
        = SceneGeometry::path(QStringLiteral("M-1,-30 C-7,-37 -13,-41 -19,-43 M1.5,-37 C8,-43 13,-46 19,-47"));
    const int n = brush.motif.n;
    const TreeKind &kind = treeKind(brush.motif.v);
    const double s = brush.motif.s;
    const double growth = instanceGrowth(brush);
    QPainter &p = brush.canvas;
    const QBrush wood = fillInk(brush, kTrunk);
    const QBrush leaves = fillInk(brush, kind.leaves);
    const QBrush light = fillInk(brush, kind.highlights);
    for (int i = 0; i < n; ++i) {
        brush.enter();
        // Centres the row on the motif: three trees sit at -46, 0 and 46 times s, two at -23 and
        // 23. Dividing by the growth cancels the scale the instance is drawn under, so the spacing
        // does not open up during the arrival.
        p.translate((i - (n - 1) / 2.0) * 46 * s / growth, (i % 2 == 1 ? 6 * s : 0) / growth);
        p.scale(1, kind.height);
        // Turns a 0..1 swing into -0.6..0.6 degrees; the period and phase differ by index so that
        // neighbours do not lean in unison.
        const double lean = brush.frame.animate ? alternate(5 + 0.7 * i, brush.frame.time, -i) * 1.2 - 0.6 : 0;
        // The canvas's origin is the tree's foot, so the lean turns about it.
        p.rotate(lean);
        p.setPen(Qt::NoPen);
        p.fillPath(trunk, wood);
        p.strokePath(boughs, QPen(brush.inkColor(kTrunk), 1.8, Qt::SolidLine, Qt::RoundCap));
        for (const Circle &c : kCrown) {
            motifFillCircle(p, QPointF(c.x, c.y), c.r, leaves);
        }
        for (const Circle &c : kHighlights) {
            motifFillCircle(p, QPointF(c.x, c.y), c.r, light);
        }
        if (brush.motif.v == 3) {
            QPainterPath strands;
            for (const double x : {-24.0, -12.0, 0.0, 12.0, 24.0}) {
                strands.moveTo(x, -60);
                // The upper ends stay in the crown while the free ends shift by three times the
                // lean, at most 1.8 units.
                strands.quadTo(x + 4, -30, x + 3 * lean, -6);
            }
            p.strokePath(strands, QPen(brush.inkColor(kind.leaves), 1.4, Qt::SolidLine, Qt::RoundCap));
        } else if (brush.motif.v == 5) {
            const QBrush fruit = fillInk(brush, kFruit);
            for (const QPointF &f : kFruits) {
                motifFillCircle(p, f, 2.6, fruit);
            }
        }
        brush.leave();
    }
}

void paintPalm(const MotifBrush &brush)
{
    const int n = brush.motif.n;
    const double s = brush.motif.s;
    const double growth = instanceGrowth(brush);
    QPainter &p = brush.canvas;
    const QBrush trunkFill = fillInk(brush, kPalmTrunk);
    const QPen frondPen(brush.inkColor(kPalmFronds), 3, Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < n; ++i) {
        brush.enter();
        p.translate((i - (n - 1) / 2.0) * 60 * s / growth, 0);
        // The sway in units, -1.5..1.5. It moves the trunk's top and the crown together, while the
        // foot stays fixed at x = -3 and 3.
        const double f = brush.frame.animate ? alternate(4.6 + i, brush.frame.time, -0.8 * i) * 3 - 1.5 : 0;
        QPainterPath trunk;
        trunk.moveTo(-3, 0);
        trunk.quadTo(f + 4, -50, f + 8, -96);
        trunk.lineTo(f + 12, -96);
        trunk.quadTo(f + 9, -50, 3, 0);
        trunk.closeSubpath();
        p.setPen(Qt::NoPen);
        p.fillPath(trunk, trunkFill);
        QPainterPath fronds;
        for (int j = 0; j < 7; ++j) {
            const int k = j - 3;
            // Seven fronds fan out 0.42 radians apart about straight up, tilting slightly with the
            // sway; the middle one is 44 long and the outermost 32.
            const double a = 0.42 * k - std::numbers::pi / 2 + 0.02 * f;
            const double length = 44 - 4 * std::abs(k);
            fronds.moveTo(f + 10, -96);
            // The control point is lifted 6 units above the crown's centre at -96 and the tip
            // dropped 12 below it, which makes the fronds arch and droop. With no sway the middle
            // frond bends at y = -128.4 and ends at -128.
            fronds.quadTo(f + 10 + 0.6 * length * std::cos(a), 0.6 * length * std::sin(a) - 102, f + 10 + length * std::cos(a),
                length * std::sin(a) - 84);
        }
        p.strokePath(fronds, frondPen);
        brush.leave();
    }
}

void paintFlockMotif(const MotifBrush &brush)
{
    const int n = brush.motif.n;
    const double s = brush.motif.s;
    // Handed to paintSheep apart from the scale, so no offset needs dividing by it as for the
    // trees; an overshooting arrival is held to 1.2.
    const double growth = std::clamp(brush.arrival, 0.0, 1.2);
    for (int i = 0; i < n; ++i) {
        Sheep sheep;
        sheep.x = brush.motif.x + (i - (n - 1) / 2.0) * 34 * s + (i % 2 == 1 ? 8 : 0);
        sheep.y = brush.motif.y + (7 * (i % 3) - 10.5) * s;
        sheep.scale = s;
        sheep.period = 4 + 0.6 * i;
        sheep.phase = -1.1 * i;
        // The motif's height in the scene, not its scale, decides whether the sheep count as far.
        sheep.far = brush.motif.y < 775;
        sheep.lying = i == 1;
        sheep.delay = 0;
        paintSheep(brush.canvas, sheep, brush.faded, flockHeadAngle(brush, i, sheep.lying), growth, 1);
    }
}

void paintBirdsMotif(const MotifBrush &brush)
{
    if (!brush.frame.animate) {
        return;
    }
    static const QPainterPath &glyph = SceneGeometry::path(QStringLiteral("M1,2 Q4.5,1 8,6 Q11.5,1 15,2"));
    const MotifKind kind = brush.motif.kind;
    const bool dove = kind == MotifKind::dove;
    // Only plain birds use the motif's n, and a count of 0 or less still gives one bird.
    const int count = dove ? 1 : kind == MotifKind::ravens ? 3 : std::clamp(brush.motif.n, 1, 6);
    const Color colour = dove ? kDove : kind == MotifKind::ravens ? kRavens : brush.dark ? kBirdsDark : kBirds;
    QPainter &p = brush.canvas;
    const double t = brush.frame.time;
    const double f = wingScaleY(t);
    const QPen pen(brush.inkColor(colour), dove ? 2 : 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int i = 0; i < count; ++i) {
        const double period = dove ? 40 : 30 + 7 * i;
        // Each bird starts 9 s further into its own longer cycle, which spreads the birds along
        // the path.
        const double phase = cyclePhase(period, t + 9 * i);
        // Runs from -40 to 480 over one cycle, so that a bird enters from beyond the left edge.
        const double x = 520 * phase - 40;
        const double g = (dove ? 22 : 15) * brush.motif.s;
        const double y = brush.motif.y - 220 + 26 * i + 10 * std::sin(12 * phase + i);
        p.save();
        // The glyph is 16 units wide with its middle at 8. These steps fit it to the span g and
        // put its centre line on the origin before the wingbeat's scale applies, so the wings flap
        // about the body rather than about the glyph's top.
        p.translate(x + g / 2, y);
        p.scale(1, f);
        p.translate(-g / 2, -5);
        p.scale(g / 16, 0.56 * g / 16);
        p.setBrush(Qt::NoBrush);
        p.strokePath(glyph, pen);
        p.restore();
        // Drawn after the restore, in canvas coordinates, so the leaf travels with the dove but is
        // not squeezed by the wingbeat.
        if (dove) {
            p.setPen(Qt::NoPen);
            p.setBrush(fillInk(brush, kOliveLeaf));
            p.drawEllipse(QPointF(x + 0.55 * g, y + 4), 3, 1.2);
        }
    }
}
