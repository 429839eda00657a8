#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_palettes.h"
#include "features/living_scene/presentation/scenes/scene_ridges.h"

#include <optional>
#include <vector>

// Every gradient a region scene paints, from its region palette. Always by day: no night
// shading and no horizon glow. The ridges, their gradients, the rays and the mist are made
// at construction; sky and warm glow on first use and anew through `usePlain`; halo, disc
// and haze on first use. UI thread only.
class RegionShaders : public SceneRidges
{
public:
    explicit RegionShaders(const RegionPalette &palette);

    // Follows a new background: rebuilds the sky and the warm glow only when `plain`
    // differs from the current one (the back layer calls this every frame).
    void usePlain(Color plain);

    const RegionPalette &palette() const { return m_palette; }

    Color plain() const { return m_plain; }
    const LinearSpec &sky() const;
    const RadialSpec &warm() const;
    const LinearSpec &rays() const { return m_rays; }
    const RadialSpec &halo() const;
    const RadialSpec &disc() const;
    const LinearSpec &haze() const;
    const std::vector<RadialSpec> &mist() const { return m_mist; }

    // How many times the sky and the warm glow were described, together.
    int skyBuilds() const { return m_skyBuilds; }

private:
    void buildSkyAndWarm() const;

    RegionPalette m_palette;
    LinearSpec m_rays;
    std::vector<RadialSpec> m_mist;
    Color m_plain = kDefaultScenePlain;
    mutable std::optional<LinearSpec> m_sky;
    mutable std::optional<RadialSpec> m_warm;
    mutable std::optional<RadialSpec> m_halo;
    mutable std::optional<RadialSpec> m_disc;
    mutable std::optional<LinearSpec> m_haze;
    mutable int m_skyBuilds = 0;
};
