#include "features/living_scene/presentation/scenes/story/exodus_scene.h"

#include "features/living_scene/presentation/scenes/scene_layer_scope.h"
#include "features/living_scene/presentation/scenes/story/exodus_paint.h"

void ExodusScene::apply(const SceneInputs &inputs, double time)
{
    m_timeline.apply(inputs, time);
}

std::shared_ptr<const SceneValues> ExodusScene::valuesAt(double time)
{
    return m_timeline.valuesAt(time);
}

std::shared_ptr<const SceneValues> ExodusScene::settled(const SceneInputs &inputs) const
{
    return std::make_shared<const ExodusValues>(ExodusTargets::of(inputs.state, inputs.showWord).toValues());
}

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
