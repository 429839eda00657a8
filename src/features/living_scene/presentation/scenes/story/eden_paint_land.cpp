/*
 * Paints the garden's ground from back to front in three passes, each under its own scene layer
 * scope. The scene supplies gradients and faded colours, the values supply growth, strengths and
 * the faded flags, and nothing here changes either. A part whose flag is off gets a null
 * `FadedColors` and so keeps its plain colours. The order of the calls is the depth order, so
 * moving one changes what covers what.
 */
#include "features/living_scene/presentation/scenes/story/eden_paint_land.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/land_painters.h"
#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"
#include "features/living_scene/presentation/scenes/story/eden_data_plants.h"
#include "features/living_scene/presentation/scenes/story/eden_data_trees.h"
#include "features/living_scene/presentation/scenes/story/eden_paint_river.h"
#include "features/living_scene/presentation/scenes/story/eden_scene.h"

#include <QPainter>

namespace {

constexpr double kTreeLayerMargin = 8;

void edenPaintTrees(QPainter &painter, const EdenScene &scene, const EdenValues &values)
{
    if (values.trees <= 0) {
        return;
    }
    const FadedColors *faded = values.treesFaded ? &scene.faded() : nullptr;
    const auto paint = [&](QPainter &target) {
        // The glow circle is the tree of life's first shape: the glow layer paints it.
        const double life = values.treeOfLife;
        const double knowledge = values.treeOfKnowledge;
        // Growth goes in as a span with one value per sprout. The strength stays 1 here because a
        // partial one is applied once to the whole layer. The last argument leaves out one leading
        // shape; the tree of knowledge has no glow and omits it.
        paintSprouts(target, std::span(&edenTreeOfLife(), 1), std::span(&life, 1), faded, 1, 1);
        paintSprouts(target, std::span(&edenTreeOfKnowledge(), 1), std::span(&knowledge, 1), faded, 1);
    };
    // At full strength the trees go straight to the painter. Below it they are drawn as one group
    // and blended together, so at 0.5 the trunk does not show through the crown.
    if (values.trees >= 1) {
        paint(painter);
        return;
    }
    static const QRectF bounds = SceneGeometry::unionOf(edenTreeOfLife().shapes)
                                     .united(SceneGeometry::unionOf(edenTreeOfKnowledge().shapes))
                                     .adjusted(-kTreeLayerMargin, -kTreeLayerMargin, kTreeLayerMargin, kTreeLayerMargin);
    paintGroupLayer(painter, bounds, values.trees, paint);
}

} // namespace

void paintEdenLandA(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame)
{
    const EdenShaders &s = scene.shaders();
    const FadedColors *green = values.greenFaded ? &scene.faded() : nullptr;
    const SceneLayerScope layer(painter, frame);
    paintRidge(painter, frame, edenFarRidge(), s.farDry());
    // The green lies over the dry ridge at strength `green`: at 0.3 the dry colours still show
    // through, so they must be painted first and in full.
    paintRidge(painter, frame, edenFarRidge(), s.farGreen(), values.green, green);
    paintHaze(painter, frame, s.haze());
    paintRidge(painter, frame, edenMiddleRidge(), s.middleDry());
    paintRidge(painter, frame, edenMiddleRidge(), s.middleGreen(), values.green, green);
    paintSprouts(painter, edenFarPlants(), values.farPlants, values.plantsFaded ? &scene.faded() : nullptr, values.plants);
}

void paintEdenLifeGlow(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame)
{
    if (values.treeOfLife <= 0 || values.trees <= 0) {
        return;
    }
    const double pulse = frame.animate ? 0.55 + 0.45 * bounce(frame.time, 5) : 0.55;
    const SceneLayerScope layer(painter, frame);
    const QPointF foot = edenTreeOfLife().origin();
    painter.translate(foot);
    // Scaling about the foot keeps it in place: at growth 0.5 the circle's centre moves from y 624
    // to 659 (694 − 35) and its radius becomes 26.
    painter.scale(values.treeOfLife, values.treeOfLife);
    painter.translate(-foot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scene.shaders().lifeGlow().build(pulse * values.trees, values.treesFaded ? &scene.faded() : nullptr));
    painter.drawEllipse(QPointF(kEdenLifeGlowX, kEdenLifeGlowY), kEdenLifeGlowRadius, kEdenLifeGlowRadius);
}

void paintEdenLandB(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame)
{
    const EdenShaders &s = scene.shaders();
    const FadedColors *faded = &scene.faded();
    const SceneLayerScope layer(painter, frame);
    edenPaintTrees(painter, scene, values);
    paintRidge(painter, frame, edenNearRidge(), s.nearDry());
    paintRidge(painter, frame, edenNearRidge(), s.nearGreen(), values.green, values.greenFaded ? faded : nullptr);
    paintSprouts(painter, edenNearPlants(), values.nearPlants, values.plantsFaded ? faded : nullptr, values.plants);
    // The river sets up no scene transform itself and relies on the scope opened above.
    paintEdenRiverBody(painter, scene, values);
    paintSprouts(painter, edenFlowers(), values.flowerGrowth, values.flowersFaded ? faded : nullptr, values.flowers);
}
