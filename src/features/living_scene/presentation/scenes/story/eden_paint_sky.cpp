/*
 * Paints the Eden scene's rearmost and foremost layers by handing one element after another, back
 * to front, to its painter, with gradients from the scene's shaders and strengths from the
 * timeline's values. The layer scope lasts until the function returns, so each call after it draws
 * in the same space.
 */
#include "features/living_scene/presentation/scenes/story/eden_paint_sky.h"

#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"
#include "features/living_scene/presentation/scenes/story/eden_paint_land.h"
#include "features/living_scene/presentation/scenes/story/eden_paint_river.h"
#include "features/living_scene/presentation/scenes/story/eden_scene.h"

void paintEdenBack(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame)
{
    EdenShaders &s = scene.shaders();
    // Must run before the sky and warm glow are read: a changed background rebuilds both, and
    // painting first would show the old colour.
    s.usePlain(frame.background);
    const FadedColors *faded = &scene.faded();
    const SceneLayerScope layer(painter, frame);
    paintSky(painter, frame, s.sky());
    paintWarmGlow(painter, frame, s.warm(), values.warmGlowFaded ? faded : nullptr, values.warmGlow);
    paintRays(painter, frame, s.rays(), values.flowersFaded ? faded : nullptr, values.flowers);
    paintSun(painter, frame, s.sunDisc(), values.sunFaded ? faded : nullptr, s.sunHalo(), values.sun, values.sunLift);
}

void paintEdenFront(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame)
{
    const EdenShaders &s = scene.shaders();
    const SceneLayerScope layer(painter, frame);
    paintMistBands(painter, frame, s.mistBands(), values.mist);
    paintEdenGlints(painter, scene, values, frame);
    paintMotes(painter, frame, values.moteWarmth);
    paintBirds(painter, frame, values.birdsFaded ? &scene.faded() : nullptr, values.birds);
}
