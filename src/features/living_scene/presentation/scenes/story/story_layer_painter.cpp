/*
 * Pairs the constructor's save with the destructor's restore, so the transform and the
 * antialiasing hint last just as long as the object.
 */
#include "features/living_scene/presentation/scenes/story/story_layer_painter.h"

#include "features/living_scene/presentation/scenes/scene.h"

StoryLayerPainter::StoryLayerPainter(QPainter &painter, const SceneFrame &frame)
    : m_painter(painter)
{
    m_painter.save();
    applySceneTransform(m_painter, frame.transform);
    m_painter.setRenderHint(QPainter::Antialiasing);
}

StoryLayerPainter::~StoryLayerPainter()
{
    m_painter.restore();
}
