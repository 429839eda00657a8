#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/ridge.h"
#include "features/living_scene/presentation/scenes/scene_ridges.h"

// Every gradient the evening pasture paints, described once when the scene is made. Only
// the sky follows the page's plain colour, through `usePlain`; the rest never change. UI
// thread only. Its three bands are green, their dry colours the green ones washed out.
class PsalmShaders : public SceneRidges
{
public:
    PsalmShaders();

    // Rebuilds the sky for a new plain colour; nothing for the same one.
    void usePlain(Color plain);

    Color plain() const { return m_plain; }
    const LinearSpec &sky() const { return m_sky; }
    const RadialSpec &glow() const { return m_glow; }
    const RadialSpec &sunDisc() const { return m_sunDisc; }
    const LinearSpec &rays() const { return m_rays; }
    const RadialSpec &mist() const { return m_mist; }
    const LinearSpec &pond() const { return m_pond; }
    const RadialSpec &windowGlow() const { return m_windowGlow; }

    // How many times the sky was described.
    int skyBuilds() const { return m_skyBuilds; }

    // The plain over the top two fifths, two stops moved along with it, then the evening
    // horizon from 70 % of the height down.
    static LinearSpec _buildSky(Color plain);

private:
    Color m_plain = kDefaultScenePlain;
    LinearSpec m_sky;
    RadialSpec m_glow;
    RadialSpec m_sunDisc;
    LinearSpec m_rays;
    RadialSpec m_mist;
    LinearSpec m_pond;
    RadialSpec m_windowGlow;
    int m_skyBuilds = 1;
};
