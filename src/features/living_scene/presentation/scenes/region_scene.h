#pragma once

#include "features/living_scene/application/region_timeline.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_palettes.h"
#include "features/living_scene/application/scene_spec.h"
#include "features/living_scene/presentation/scenes/region_shaders.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <memory>

// The plain landscape of a canon region, for a chapter with neither a hand-made scene nor
// a recipe: light rises at beat 1, the far, middle and near ridges take colour at beats 2,
// 3 and 4, the mist thins and the motes turn gold at 5, birds cross at 6 and rays shine at
// 7; missed beats are washed out. Always a light scene, without motifs, structure, glow
// layer or chapter word.
class RegionScene final : public TimelineScene<RegionTimeline>
{
public:
    explicit RegionScene(const SceneSpec &spec);

    void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;

    const RegionPalette &palette() const { return m_palette; }
    // Made at the first paint.
    const RegionShaders &shaders() const;

private:
    const RegionPalette &m_palette;
    FadedColors m_faded{0.12};
    mutable std::unique_ptr<RegionShaders> m_shaders;
    // The sky and warm glow of the last frames, copied while they stand still.
    mutable SkyPicture m_skyPicture;
};
