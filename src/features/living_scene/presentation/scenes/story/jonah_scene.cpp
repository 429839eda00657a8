/*
 * Hands each of the scene's three painted layers to a free painter function, after casting the
 * shared values to Jonah's own type. The scene holds only its gradients, and the frame and the
 * values come in with every call.
 */
#include "features/living_scene/presentation/scenes/story/jonah_scene.h"

#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/story/jonah_paint_sea.h"
#include "features/living_scene/presentation/scenes/story/jonah_paint_sky.h"
#include "features/living_scene/presentation/scenes/story/jonah_paint_weather.h"

void JonahScene::paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    // The scope needs a name: an unnamed temporary would be destroyed before the painting on the
    // next line.
    const SceneLayerScope layer(painter, frame);
    paintJonahBack(painter, m_shaders, valuesAs<JonahValues>(values), frame);
}

void JonahScene::paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintJonahSea(painter, m_shaders, valuesAs<JonahValues>(values), frame);
}

void JonahScene::paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintJonahWeather(painter, valuesAs<JonahValues>(values), frame);
}
