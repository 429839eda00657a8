#include "features/living_scene/presentation/scenes/story/eden_scene.h"

#include "features/living_scene/presentation/scenes/story/eden_data_plants.h"
#include "features/living_scene/presentation/scenes/story/eden_paint_land.h"
#include "features/living_scene/presentation/scenes/story/eden_paint_sky.h"

EdenScene::EdenScene() = default;

void EdenScene::apply(const SceneInputs &inputs, double time)
{
    m_timeline.apply(inputs, time);
}

std::shared_ptr<const SceneValues> EdenScene::valuesAt(double time)
{
    return m_timeline.valuesAt(time);
}

std::shared_ptr<const SceneValues> EdenScene::settled(const SceneInputs &inputs) const
{
    return std::make_shared<const EdenValues>(
        EdenTargets::of(inputs.state, inputs.showWord).toValues(edenFarPlants().size(), edenFlowers().size(), edenNearPlants().size()));
}

double EdenScene::landSettledAt() const
{
    return m_timeline.landSettledAt();
}

EdenShaders &EdenScene::shaders() const
{
    if (!m_shaders) {
        m_shaders = std::make_unique<EdenShaders>();
    }
    return *m_shaders;
}

void EdenScene::paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    paintEdenBack(painter, *this, valuesAs<EdenValues>(values), frame);
}

void EdenScene::paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    paintEdenLandA(painter, *this, valuesAs<EdenValues>(values), frame);
}

void EdenScene::paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    paintEdenLifeGlow(painter, *this, valuesAs<EdenValues>(values), frame);
}

void EdenScene::paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    paintEdenLandB(painter, *this, valuesAs<EdenValues>(values), frame);
}

void EdenScene::paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    paintEdenFront(painter, *this, valuesAs<EdenValues>(values), frame);
}
