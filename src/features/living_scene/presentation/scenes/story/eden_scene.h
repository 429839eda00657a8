#pragma once

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/story/eden_timeline.h"
#include "features/living_scene/presentation/scenes/story/eden_shaders.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <memory>

// The garden of Genesis 2: a dry plain at first light that, beat by beat, takes light,
// water, a garden, a river parting four ways, the two trees, birds and at last flowers
// and rays. A beat reached through a wrong answer still brings its element, weaker and in
// washed-out colours. Everything it paints is its own constant data.
class EdenScene final : public TimelineScene<EdenTimeline>
{
public:
    EdenScene();

    void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;

    // The gradients, described on first use.
    EdenShaders &shaders() const;
    // The washed-out colours of missed beats: 12 % of their saturation kept.
    const FadedColors &faded() const { return m_faded; }

private:
    FadedColors m_faded{0.12};
    mutable std::unique_ptr<EdenShaders> m_shaders;
};
