#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"

#include <array>

// The twelve jewels of the city's foundation, which the fruit of the trees of life wear too.
inline constexpr std::array<Color, 12> kRevelationJewels{
    Color::argb(0xFFCFE3D4),
    Color::argb(0xFFA9BEDF),
    Color::argb(0xFFD9D6E8),
    Color::argb(0xFFA8D5B5),
    Color::argb(0xFFE6C1B1),
    Color::argb(0xFFE3A99B),
    Color::argb(0xFFE6DE9D),
    Color::argb(0xFFB9DED9),
    Color::argb(0xFFEDD48E),
    Color::argb(0xFFB8D8B0),
    Color::argb(0xFFE7B98F),
    Color::argb(0xFFCDB6DD),
};

// Every gradient the river of life paints, described once when the scene is made. Only
// the sky follows the page's plain colour, through `usePlain`; the rest never change. UI
// thread only.
class RevelationShaders
{
public:
    RevelationShaders();

    // Rebuilds the sky for a new plain colour; nothing for the same one.
    void usePlain(Color plain);

    Color plain() const { return m_plain; }
    const LinearSpec &sky() const { return m_sky; }
    const RadialSpec &warm() const { return m_warm; }
    const LinearSpec &shaft() const { return m_shaft; }
    const LinearSpec &wall() const { return m_wall; }
    const LinearSpec &ground() const { return m_ground; }
    const LinearSpec &riverWater() const { return m_riverWater; }
    // About the tree's glow centre in tree coordinates.
    const RadialSpec &treeGlow() const { return m_treeGlow; }

    // How many times the sky was described.
    int skyBuilds() const { return m_skyBuilds; }

    // The plain over the top two fifths, two warm stops moved along with it, then the
    // bright horizon from 69 % of the height down.
    static LinearSpec _buildSky(Color plain);

private:
    Color m_plain = kDefaultScenePlain;
    LinearSpec m_sky;
    RadialSpec m_warm;
    LinearSpec m_shaft;
    LinearSpec m_wall;
    LinearSpec m_ground;
    LinearSpec m_riverWater;
    RadialSpec m_treeGlow;
    int m_skyBuilds = 1;
};
