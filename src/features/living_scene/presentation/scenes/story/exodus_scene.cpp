/*
 * Routes each of the scene's four layers to its painter: a method opens a SceneLayerScope on the
 * painter, casts the shared values to ExodusValues and calls the matching paint function. The
 * scope is a named local, so it lasts until the method returns; as an unnamed temporary it would
 * end before anything was painted.
 */
#include "features/living_scene/presentation/scenes/story/exodus_scene.h"

#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/story/exodus_paint.h"

void ExodusScene::paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintExodusBack(painter, m_shaders, valuesAs<ExodusValues>(values), frame);
}

void ExodusScene::paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintExodusLand(painter, m_shaders, valuesAs<ExodusValues>(values), frame);
}

void ExodusScene::paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintExodusWalls(painter, m_shaders, valuesAs<ExodusValues>(values));
}

void ExodusScene::paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintExodusFront(painter, valuesAs<ExodusValues>(values), frame);
}
