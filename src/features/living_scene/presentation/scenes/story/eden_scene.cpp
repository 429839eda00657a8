/*
 * Passes each of the Eden scene's five paint layers on to a free function, handing over the scene
 * itself so that the function can reach its gradients and washed-out colours. The general values
 * are first viewed as EdenValues, so they must come from the Eden timeline.
 */
#include "features/living_scene/presentation/scenes/story/eden_scene.h"

#include "features/living_scene/presentation/scenes/story/eden_paint_land.h"
#include "features/living_scene/presentation/scenes/story/eden_paint_sky.h"

EdenScene::EdenScene() = default;

EdenShaders &EdenScene::shaders() const
{
    // Built by whichever layer asks first, through the mutable pointer because painting is const.
    // No lock guards it, so calls must stay on one thread.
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
