#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "utils/color.h"

#include <array>

// Every gradient Jonah's storm paints, built once with the scene and never changed: a dark
// scene follows no page colour and has no washed-out variants.
class JonahShaders
{
public:
    JonahShaders();

    // The storm's sky and the clear night sky that shows through it as the storm falls.
    const LinearSpec &stormSky() const { return m_stormSky; }
    const LinearSpec &clearSky() const { return m_clearSky; }
    // One per cloud bank, over the bank's ellipse.
    const std::array<RadialSpec, 5> &clouds() const { return m_clouds; }
    // One per wave band, from its gradient top to its bottom.
    const std::array<LinearSpec, 3> &bands() const { return m_bands; }
    // The ship's lantern glow, in ship coordinates.
    const RadialSpec &lantern() const { return m_lantern; }
    const RadialSpec &moonHalo() const { return m_moonHalo; }

    // A night sky down the frame: the page's dark at the top, then the four colours, the
    // last holding from 0.7 of the height to the bottom.
    static LinearSpec _sky(Color c0, Color c1, Color c2, Color c3);

private:
    LinearSpec m_stormSky;
    LinearSpec m_clearSky;
    std::array<RadialSpec, 5> m_clouds;
    std::array<LinearSpec, 3> m_bands;
    RadialSpec m_lantern;
    RadialSpec m_moonHalo;
};
