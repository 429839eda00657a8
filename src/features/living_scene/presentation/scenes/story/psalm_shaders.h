#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/ridge.h"

// Every gradient the evening pasture paints, described once when the scene is made. Only
// the sky follows the page's plain colour, through `usePlain`; the rest never change. UI
// thread only.
class PsalmShaders
{
public:
    PsalmShaders();

    // Rebuilds the sky for a new plain colour; nothing for the same one.
    void usePlain(Color plain);

    Color plain() const { return m_plain; }
    // The three bands: their dry colours the green ones washed out.
    const Ridge &far() const { return m_far; }
    const Ridge &mid() const { return m_mid; }
    const Ridge &near() const { return m_near; }
    const LinearSpec &farDry() const { return m_farDry; }
    const LinearSpec &farWet() const { return m_farWet; }
    const LinearSpec &midDry() const { return m_midDry; }
    const LinearSpec &midWet() const { return m_midWet; }
    const LinearSpec &nearDry() const { return m_nearDry; }
    const LinearSpec &nearWet() const { return m_nearWet; }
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
    Ridge m_far;
    Ridge m_mid;
    Ridge m_near;
    LinearSpec m_farDry;
    LinearSpec m_farWet;
    LinearSpec m_midDry;
    LinearSpec m_midWet;
    LinearSpec m_nearDry;
    LinearSpec m_nearWet;
    LinearSpec m_sky;
    RadialSpec m_glow;
    RadialSpec m_sunDisc;
    LinearSpec m_rays;
    RadialSpec m_mist;
    LinearSpec m_pond;
    RadialSpec m_windowGlow;
    int m_skyBuilds = 1;
};
