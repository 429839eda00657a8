#pragma once

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/story/revelation_timeline.h"
#include "features/living_scene/presentation/scenes/story/revelation_shaders.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

// The river of life of Revelation 22: the wall of the holy city with its towers, gates and
// jewelled foundation in a bright, warm sky that, beat by beat, gains the river of the
// water of life, the trees of life either side of it and by the near bank, their twelve
// fruits and falling leaves, the light that needs no sun and the morning star. A beat
// reached through a wrong answer still brings its element, weaker and in washed-out
// colours (the trees still grow to full size). Everything it paints is its own constant
// data.
class RevelationScene final : public TimelineScene<RevelationTimeline>
{
public:
    RevelationScene() = default;

    void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;

    const RevelationShaders &shaders() const { return m_shaders; }
    // The washed-out colours of missed beats: 12 % of their saturation kept.
    const FadedColors &faded() const { return m_faded; }

private:
    FadedColors m_faded{0.12};
    // Its sky follows the page's background on every back-layer paint.
    mutable RevelationShaders m_shaders;
};
