#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_palettes.h"
#include "features/living_scene/presentation/scenes/scene_ridges.h"

#include <optional>
#include <vector>

// Every gradient a recipe scene paints, from its mood and terrain palettes: sky, warm glow,
// sun halo and disc, rays, horizon glow, haze, mist and the dry and wet gradients of the
// three ridges. A night mood (one with a night plain) darkens and desaturates the land.
// The ridges and their gradients are made once; halo, disc, haze and mist on first use;
// sky and warm glow follow the background through `usePlain`. UI thread only.
class RecipeShaders : public SceneRidges
{
public:
    RecipeShaders(const MoodPalette &mood, const TerrainPalette &terrain);

    // Follows a new background: rebuilds the sky and the warm glow only when `plain`
    // differs from the current one (the back layer calls this every frame).
    void usePlain(Color plain);

    // The land colour of a night palette: desaturated to 0.7 and blended 42 % towards
    // (0, 0, 0.03), opaque; a day palette's colours as they are.
    static std::vector<Color> shade(const MoodPalette &mood, const std::array<Color, 2> &colours);

    const MoodPalette &mood() const { return m_mood; }
    const TerrainPalette &terrain() const { return m_terrain; }
    bool isNight() const { return m_mood.isNight(); }

    Color plain() const { return m_plain; }
    const LinearSpec &sky() const { return *m_sky; }
    const RadialSpec &warm() const { return *m_warm; }
    const LinearSpec &rays() const { return m_rays; }
    const LinearSpec &horizonGlow() const { return m_horizonGlow; }
    const RadialSpec &halo() const;
    const RadialSpec &disc() const;
    const LinearSpec &haze() const;
    const std::vector<RadialSpec> &mist() const;

    // How many times the sky and the warm glow were described, together.
    int skyBuilds() const { return m_skyBuilds; }

private:
    void buildSkyAndWarm();

    MoodPalette m_mood;
    TerrainPalette m_terrain;
    // The plain the mood's sky stops are written against.
    Color m_moodPlain;
    LinearSpec m_rays;
    LinearSpec m_horizonGlow;
    Color m_plain;
    std::optional<LinearSpec> m_sky;
    std::optional<RadialSpec> m_warm;
    mutable std::optional<RadialSpec> m_halo;
    mutable std::optional<RadialSpec> m_disc;
    mutable std::optional<LinearSpec> m_haze;
    mutable std::optional<std::vector<RadialSpec>> m_mist;
    int m_skyBuilds = 0;
};
