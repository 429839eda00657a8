#pragma once

#include "features/living_scene/application/story/jonah_timeline.h"
#include "features/living_scene/presentation/scenes/story/jonah_shaders.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

// Jonah's storm (Jonah 1): a lone ship on a night sea under a tempest that every right
// answer calms by a seventh and a wrong one by a fourteenth, until the sea lies still under
// the moon and the stars. One storm value drives the whole picture: the sky and clouds and
// lightning (back), the waves and the ship (glow) and the rain, spray and flash (front). It
// has no land layers, so the view never repaints them on ticks.
class JonahScene final : public TimelineScene<JonahTimeline>
{
public:
    JonahScene() = default;

    void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandA(QPainter &, const SceneValues &, const SceneFrame &) const override { }
    void paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandB(QPainter &, const SceneValues &, const SceneFrame &) const override { }
    void paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;

    const JonahShaders &shaders() const { return m_shaders; }

private:
    JonahShaders m_shaders;
};
