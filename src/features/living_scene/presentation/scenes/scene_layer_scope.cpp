/*
 * Brackets a layer paint: the save comes before the transform and the hint, so the restore undoes
 * both, even on early return.
 */
#include "features/living_scene/presentation/scenes/scene_layer_scope.h"

#include "features/living_scene/presentation/scenes/scene.h"

SceneLayerScope::SceneLayerScope(QPainter &painter, const SceneFrame &frame)
    : m_painter(painter)
{
    m_painter.save();
    applySceneTransform(m_painter, frame.transform);
    m_painter.setRenderHint(QPainter::Antialiasing);
}

SceneLayerScope::~SceneLayerScope()
{
    m_painter.restore();
}
