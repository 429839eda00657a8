/*
 * Connects the five layer calls of the scene to the functions that paint the river of life,
 * passing the values on as RevelationValues along with the washed-out colour set. Each call opens
 * a SceneLayerScope that lasts until its layer is finished.
 */
#include "features/living_scene/presentation/scenes/story/revelation_scene.h"

#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/story/revelation_paint_city.h"
#include "features/living_scene/presentation/scenes/story/revelation_paint_life.h"

void RevelationScene::paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    // Gives the shaders this frame's background before the back painter asks them for the sky;
    // called afterwards, it would leave the sky one frame behind. The method is const, which is
    // why m_shaders has to be mutable.
    m_shaders.usePlain(frame.background);
    const SceneLayerScope layer(painter, frame);
    paintRevelationBack(painter, m_shaders, valuesAs<RevelationValues>(values), frame, m_faded);
}

void RevelationScene::paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintRevelationLandA(painter, m_shaders, valuesAs<RevelationValues>(values), frame, m_faded);
}

void RevelationScene::paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintRevelationGlow(painter, m_shaders, valuesAs<RevelationValues>(values), frame, m_faded);
}

void RevelationScene::paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintRevelationLandB(painter, valuesAs<RevelationValues>(values), m_faded);
}

void RevelationScene::paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintRevelationFront(painter, valuesAs<RevelationValues>(values), frame, m_faded);
}
