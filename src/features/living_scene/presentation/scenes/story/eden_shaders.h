#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/ridge.h"

#include <vector>

// The Eden garden's three bands of land: each meets the frame's sides at its `leftY` and
// `rightY`, has two crests and a valley near x 212 where the river comes down, and closes
// along the bottom edge.
const Ridge &edenFarRidge();
const Ridge &edenMiddleRidge();
const Ridge &edenNearRidge();

// Every gradient the Eden scene paints, described once on its first paint. The sky and
// the warm glow follow the page's plain colour through `usePlain`; the rest never change.
// UI thread only.
class EdenShaders
{
public:
    EdenShaders();

    // Rebuilds the sky and the warm glow for a new plain colour; nothing for the same one.
    void usePlain(Color plain);

    Color plain() const { return m_plain; }
    const LinearSpec &sky() const { return m_sky; }
    const RadialSpec &warm() const { return m_warm; }
    const RadialSpec &sunHalo() const { return m_sunHalo; }
    const RadialSpec &sunDisc() const { return m_sunDisc; }
    const LinearSpec &rays() const { return m_rays; }
    const LinearSpec &haze() const { return m_haze; }
    const std::vector<RadialSpec> &mistBands() const { return m_mistBands; }
    const RadialSpec &lifeGlow() const { return m_lifeGlow; }
    const LinearSpec &riverWater() const { return m_riverWater; }
    const LinearSpec &farDry() const { return m_farDry; }
    const LinearSpec &farGreen() const { return m_farGreen; }
    const LinearSpec &middleDry() const { return m_middleDry; }
    const LinearSpec &middleGreen() const { return m_middleGreen; }
    const LinearSpec &nearDry() const { return m_nearDry; }
    const LinearSpec &nearGreen() const { return m_nearGreen; }

    // How many times the sky and the warm glow were described, together.
    int skyBuilds() const { return m_skyBuilds; }

private:
    // The plain over the top two fifths, then three stops moved along with the plain and
    // the horizon.
    static LinearSpec _buildSky(Color plain);
    // Warm light about the sun fading out into the plain.
    static RadialSpec _buildWarm(Color plain);
    // A ridge's own band from its top to its bottom in two colours.
    static LinearSpec _ridge(const Ridge &ridge, std::vector<Color> colors);

    Color m_plain = kDefaultScenePlain;
    LinearSpec m_sky;
    RadialSpec m_warm;
    RadialSpec m_sunHalo;
    RadialSpec m_sunDisc;
    LinearSpec m_rays;
    LinearSpec m_haze;
    std::vector<RadialSpec> m_mistBands;
    RadialSpec m_lifeGlow;
    LinearSpec m_riverWater;
    LinearSpec m_farDry;
    LinearSpec m_farGreen;
    LinearSpec m_middleDry;
    LinearSpec m_middleGreen;
    LinearSpec m_nearDry;
    LinearSpec m_nearGreen;
    int m_skyBuilds = 1;
};
