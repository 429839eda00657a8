/*
 * Paints the trees, leaves and stars as small fixed shapes that are placed, scaled and tinted for
 * each frame. A tree is drawn around its foot at (0, 0), and one shared transform carries both the
 * tree and its glow to their place, so the two grow together. The near trees are split over two
 * layers: their glows go with the glow layer and the trees themselves with the second land layer.
 * Both walk kLifeTrees in the same order and count the near trees separately, so the growth values
 * must follow that order too.
 */
#include "features/living_scene/presentation/scenes/story/revelation_paint_life.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/revelation_paint_city.h"
#include "features/living_scene/presentation/scenes/story/revelation_shaders.h"
#include "features/living_scene/presentation/scenes/story/river_of_life.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// A circle in tree coordinates: the foot is the origin and y grows downwards, so the crown has
// negative y.
struct RevelationDot
{
    double x;
    double y;
    double r;
};

constexpr Color kRevelationBark = Color::argb(0xFF8F7A5C);
constexpr Color kRevelationCanopyInk = Color::argb(0xFF8DAA70);
constexpr Color kRevelationHighlightInk = Color::argb(0xFFA9C38C);
constexpr double kRevelationFruitRadius = 2.4;
// Centred inside the crown; with radius 54 the glow reaches from y -124 to -16, well past the
// crown's top at -103.
constexpr QPointF kRevelationTreeGlowCenter(0, -70);
constexpr double kRevelationTreeGlowRadius = 54;

// The circles overlap into one crown. The first reaches down to y -66 + 21 = -45, which covers the
// trunk's top at -48.
constexpr std::array<RevelationDot, 6> kRevelationCanopy{{
    {0, -66, 21},
    {-17, -57, 15},
    {17, -57, 15},
    {-11, -78, 14},
    {11, -79, 14},
    {0, -90, 13},
}};
constexpr std::array<RevelationDot, 3> kRevelationHighlights{{{-8, -86, 6}, {7, -94, 5}, {-21, -65, 5}}};
// Fruit i takes jewel colour i, so this table must not outgrow kRevelationJewels.
constexpr std::array<QPointF, 12> kRevelationFruit{{
    {-12, -60},
    {4, -72},
    {16, -54},
    {-6, -76},
    {12, -66},
    {-18, -51},
    {0, -53},
    {8, -84},
    {-14, -70},
    {20, -62},
    {-4, -92},
    {6, -58},
}};

const QPainterPath &revelationTrunk()
{
    static const QPainterPath &path
        = SceneGeometry::path(QStringLiteral("M-3.5,0 C-2.5,-16 -4.5,-32 -2,-48 L2.5,-48 C4.5,-32 3,-16 4.5,0 Z"));
    return path;
}

const QPainterPath &revelationBranches()
{
    static const QPainterPath &path = SceneGeometry::path(QStringLiteral("M-1,-30 C-7,-37 -13,-41 -19,-43 M1.5,-37 C8,-43 13,-46 19,-47"));
    return path;
}

// A null set means the beat was not missed, and the colour is used as it is.
QColor revelationInk(Color colour, const FadedColors *faded)
{
    return toQColor(faded ? faded->of(colour) : colour);
}

// A large star's or a small one's path with its top tip at (x, y).
QString revelationStar(double x, double y, bool large)
{
    // The steps are relative and start at the top tip, so the centre lies below (x, y). A large
    // star is 12 units across, centred at y + 6; a small one is 9.8 across, centred at y + 4.9.
    const QString shape = large ? QStringLiteral("l1.6,4.4 4.4,1.6 -4.4,1.6 -1.6,4.4 -1.6,-4.4 -4.4,-1.6 4.4,-1.6 z")
                                : QStringLiteral("l1.3,3.6 3.6,1.3 -3.6,1.3 -1.3,3.6 -1.3,-3.6 -3.6,-1.3 3.6,-1.3 z");
    return QStringLiteral("M%1,%2 ").arg(x).arg(y) + shape;
}

} // namespace

const std::array<Sparkle, 6> &revelationSparkles()
{
    static const std::array<Sparkle, 6> table{{
        {revelationStar(60, 560, true), 2.6, 0},
        {revelationStar(170, 540, false), 3.4, -1.0},
        {revelationStar(268, 552, true), 2.9, -2.0},
        {revelationStar(368, 568, false), 3.8, -0.5},
        {revelationStar(226, 760, false), 3.1, -1.6},
        {revelationStar(200, 880, true), 2.7, -0.8},
    }};
    return table;
}

void paintRevelationGlow(
    QPainter &painter, const RevelationShaders &shaders, const RevelationValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    const FadedColors *fruit = values.fruitFaded ? &faded : nullptr;
    const FadedColors *far = values.lifeTreesFaded ? &faded : nullptr;
    const FadedColors *bank = values.bankTreesFaded ? &faded : nullptr;
    std::size_t farIndex = 0;
    for (const LifeTree &tree : kLifeTrees) {
        // The index moves on only at far trees, so it counts those and not positions in
        // kLifeTrees. The size test keeps it inside the growth values if the table holds more far
        // trees.
        if (tree.far && farIndex < values.lifeTrees.size()) {
            const double growth = values.lifeTrees[farIndex++];
            // The glow comes first, so that it shines from behind its own tree.
            paintTreeGlow(painter, frame, shaders.treeGlow(), tree, far, growth);
            paintLifeTree(painter, tree, far, fruit, growth, values.fruit);
        }
    }
    if (values.riverReach > 0 && values.river > 0) {
        painter.save();
        // The same transform as for the water, so the glints stay on the river while it is still
        // unrolling.
        RevelationPaint::_unrollRiver(painter, values.riverReach);
        paintRiverGlints(painter, frame, values.river);
        painter.restore();
    }
    std::size_t bankIndex = 0;
    for (const LifeTree &tree : kLifeTrees) {
        if (!tree.far && bankIndex < values.bankTrees.size()) {
            // Uses the same near-tree count as paintRevelationLandB; a change to one loop's test
            // or order has to be made in the other, or a glow would grow with another tree's
            // value.
            paintTreeGlow(painter, frame, shaders.treeGlow(), tree, bank, values.bankTrees[bankIndex++]);
        }
    }
}

void paintRevelationLandB(QPainter &painter, const RevelationValues &values, const FadedColors &faded)
{
    const FadedColors *fruit = values.fruitFaded ? &faded : nullptr;
    const FadedColors *bank = values.bankTreesFaded ? &faded : nullptr;
    std::size_t bankIndex = 0;
    for (const LifeTree &tree : kLifeTrees) {
        if (!tree.far && bankIndex < values.bankTrees.size()) {
            paintLifeTree(painter, tree, bank, fruit, values.bankTrees[bankIndex++], values.fruit);
        }
    }
}

void paintRevelationFront(QPainter &painter, const RevelationValues &values, const SceneFrame &frame, const FadedColors &faded)
{
    paintRevelationStars(painter, frame, values.starsFaded ? &faded : nullptr, values.stars);
    paintLeaves(painter, frame, values.leavesFaded ? &faded : nullptr, values.leaves);
}

void paintLifeTree(
    QPainter &painter, const LifeTree &tree, const FadedColors *treeFaded, const FadedColors *fruitFaded, double growth, double fruit)
{
    // Also stops a negative growth, which would turn the tree upside down through the scale.
    if (!(growth > 0)) {
        return;
    }
    painter.save();
    RevelationPaint::_enterTree(painter, tree, growth);
    const QColor bark = revelationInk(kRevelationBark, treeFaded);
    painter.fillPath(revelationTrunk(), bark);
    // The branches are open curves: with a brush still set, drawPath would fill the area between
    // each curve and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(bark, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(revelationBranches());
    // The bark pen has to go before the circles, or each of them would get an outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(revelationInk(kRevelationCanopyInk, treeFaded));
    for (const RevelationDot &dot : kRevelationCanopy) {
        painter.drawEllipse(QPointF(dot.x, dot.y), dot.r, dot.r);
    }
    painter.setBrush(revelationInk(kRevelationHighlightInk, treeFaded));
    for (const RevelationDot &dot : kRevelationHighlights) {
        painter.drawEllipse(QPointF(dot.x, dot.y), dot.r, dot.r);
    }
    if (fruit > 0) {
        for (std::size_t i = 0; i < kRevelationFruit.size(); ++i) {
            const Color jewel = fruitFaded ? fruitFaded->of(kRevelationJewels[i]) : kRevelationJewels[i];
            // The strength goes into the colour and not the radius, so fruits appear at full size
            // and gain only in presence.
            painter.setBrush(toQColor(dim(jewel, fruit)));
            painter.drawEllipse(kRevelationFruit[i], kRevelationFruitRadius, kRevelationFruitRadius);
        }
    }
    painter.restore();
}

void paintTreeGlow(
    QPainter &painter, const SceneFrame &frame, const RadialSpec &glow, const LifeTree &tree, const FadedColors *faded, double growth)
{
    if (!(growth > 0)) {
        return;
    }
    // The still value 0.875 matches a bounce value of 0.5, the middle of the formula.
    const double pulse = frame.animate ? 0.75 + 0.25 * bounce(frame.time, 6) : 0.875;
    painter.save();
    RevelationPaint::_enterTree(painter, tree, growth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow.build(pulse, faded));
    painter.drawEllipse(kRevelationTreeGlowCenter, kRevelationTreeGlowRadius, kRevelationTreeGlowRadius);
    painter.restore();
}

void paintLeaves(QPainter &painter, const SceneFrame &frame, const FadedColors *faded, double strength)
{
    // A still frame shows no leaves at all, whatever their strength.
    if (!frame.animate || !(strength > 0)) {
        return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const Leaf &leaf : kRevelationLeaves) {
        // The phase offsets in the table start the leaves at different points of their cycles, and
        // every offset, turn and alpha below follows from this one value.
        const LeafFall fall = leafFall(cyclePhase(leaf.period, frame.time, leaf.phase));
        const Color ink = faded ? faded->of(leaf.color) : leaf.color;
        painter.setBrush(toQColor(dim(ink, fall.alpha * strength)));
        // Each leaf has its own save, so its move and turn don't carry over to the next.
        painter.save();
        // Adding half the oval's 8 by 4 size moves the origin to its centre, so the rotation turns
        // the leaf in place. With no fall yet, the leaf at (92, 700) is centred on (96, 702).
        painter.translate(leaf.x + 4 + fall.dx, leaf.y + 2 + fall.dy);
        painter.rotate(fall.angle);
        painter.drawEllipse(QRectF(-4, -2, 8, 4));
        painter.restore();
    }
    painter.restore();
}

void paintRevelationStars(QPainter &painter, const SceneFrame &frame, const FadedColors *faded, double strength)
{
    if (!(strength > 0)) {
        return;
    }
    const Color white = faded ? faded->of(Color::argb(0xFFFFFFFF)) : Color::argb(0xFFFFFFFF);
    for (const Sparkle &sparkle : revelationSparkles()) {
        const SparkleTwinkle twinkle = sparkleTwinkle(sparkle.period, sparkle.phase, frame.time, frame.animate);
        // The twinkle scales about the middle of the star's bounds; scaling about the design
        // origin would make the star wander as it changes size.
        const QPointF centre = SceneGeometry::bounds(sparkle.path).center();
        painter.save();
        painter.translate(centre);
        painter.scale(twinkle.scale, twinkle.scale);
        painter.translate(-centre);
        painter.fillPath(SceneGeometry::path(sparkle.path), toQColor(dim(white, twinkle.alpha * strength)));
        painter.restore();
    }
}

namespace RevelationPaint {

// Moving first and scaling second keeps the foot fixed at any growth: with tree scale 1 and growth
// 0.5, the crown point (0, -90) lands 45 units above the foot. The change adds to the painter's
// current transform, so each use needs its own save and restore.
void _enterTree(QPainter &painter, const LifeTree &tree, double growth)
{
    painter.translate(tree.x, tree.y);
    painter.scale(tree.scale * growth, tree.scale * growth);
}

} // namespace RevelationPaint
