#pragma once

#include "features/living_scene/application/gradient_spec.h"

// Every gradient the parted sea paints, built once with the scene and never changed: a
// dark scene follows no page colour and has no washed-out variants.
class ExodusShaders
{
public:
    ExodusShaders();

    // Night from the top of the frame to its bottom, lightening towards the horizon.
    const LinearSpec &sky() const { return m_sky; }
    // The pale glow over the horizon, about (215, 606).
    const RadialSpec &horizonGlow() const { return m_horizonGlow; }
    // The warm band of the morning watch along the horizon.
    const RadialSpec &dawnGlow() const { return m_dawnGlow; }
    // The sea, also the water of the walls.
    const LinearSpec &sea() const { return m_sea; }
    // The light on the walls' faces, strongest at the path.
    const LinearSpec &wallSheen() const { return m_wallSheen; }
    const LinearSpec &dryGround() const { return m_dryGround; }
    // The light down the middle of the path.
    const LinearSpec &stripGlow() const { return m_stripGlow; }

private:
    LinearSpec m_sky;
    RadialSpec m_horizonGlow;
    RadialSpec m_dawnGlow;
    LinearSpec m_sea;
    LinearSpec m_wallSheen;
    LinearSpec m_dryGround;
    LinearSpec m_stripGlow;
};
