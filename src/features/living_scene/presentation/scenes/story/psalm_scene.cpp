/*
 * Hands each of the five layer calls to its painter function, with the scene's shaders where that
 * painter needs them, the values read as PsalmValues and the washed-out colour set. Each call
 * holds a SceneLayerScope on the stack, so it lasts until the layer has been painted.
 */
#include "features/living_scene/presentation/scenes/story/psalm_scene.h"

#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/story/psalm_paint.h"

void PsalmScene::paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    // Must come before the sky is painted below, since it is what brings the sky gradient in line
    // with this frame's background. The other layers don't call it, so they leave the shaders as
    // they found them.
    m_shaders.usePlain(frame.background);
    const SceneLayerScope layer(painter, frame);
    paintPsalmBack(painter, m_shaders, valuesAs<PsalmValues>(values), frame, m_faded);
}

void PsalmScene::paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintPsalmLandA(painter, m_shaders, valuesAs<PsalmValues>(values), frame, m_faded);
}

void PsalmScene::paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintPsalmGlow(painter, valuesAs<PsalmValues>(values), frame, m_faded);
}

void PsalmScene::paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintPsalmLandB(painter, m_shaders, valuesAs<PsalmValues>(values), frame, m_faded);
}

void PsalmScene::paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    const SceneLayerScope layer(painter, frame);
    paintPsalmFront(painter, m_shaders, valuesAs<PsalmValues>(values), frame, m_faded);
}
