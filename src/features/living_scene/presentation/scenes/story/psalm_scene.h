#pragma once

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/story/psalm_timeline.h"
#include "features/living_scene/presentation/scenes/story/psalm_shaders.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

// The evening pasture of Psalm 23: dry ridges under a low warm sun that, beat by beat,
// green, gain still waters, a flock, a winding path, a thinning valley mist, rising warm
// motes and at last the house of the Lord with its lit window under rays of light. A beat
// reached through a wrong answer still brings its element, weaker and in washed-out
// colours. Everything it paints is its own constant data.
class PsalmScene final : public TimelineScene<PsalmTimeline>
{
public:
    PsalmScene() = default;

    void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;

    const PsalmShaders &shaders() const { return m_shaders; }
    // The washed-out colours of missed beats: 12 % of their saturation kept.
    const FadedColors &faded() const { return m_faded; }

private:
    FadedColors m_faded{0.12};
    // Its sky follows the page's background on every back-layer paint.
    mutable PsalmShaders m_shaders;
};
