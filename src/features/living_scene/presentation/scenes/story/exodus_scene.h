#pragma once

#include "features/living_scene/application/story/exodus_timeline.h"
#include "features/living_scene/presentation/scenes/story/exodus_shaders.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

// The parted sea of Exodus 14: a night sea under stars; a strong east wind; the waters
// part into two walls climbing beat by beat with the dry path between them, which
// brightens until the dawn of the morning watch. A dark scene: a missed beat only weakens
// its element (a half wind, dimmer crests, a half-lit path, a half dawn). It has no glow
// layer. Everything it paints is its own constant data.
class ExodusScene final : public TimelineScene<ExodusTimeline>
{
public:
    ExodusScene() = default;

    void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;

    const ExodusShaders &shaders() const { return m_shaders; }

private:
    ExodusShaders m_shaders;
};
