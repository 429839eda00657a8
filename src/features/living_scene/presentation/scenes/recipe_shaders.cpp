/*
 * Turns a mood and a terrain palette into the gradients of a recipe scene, split by what they
 * depend on. Sky and warm glow depend on the background, so they are built in the constructor and
 * again when usePlain brings a new colour. Halo, disc, haze and mist depend on the mood alone and
 * are built by their const getters at the first call, then kept.
 */
#include "features/living_scene/presentation/scenes/recipe_shaders.h"

#include "features/living_scene/presentation/scenes/sky_gradients.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Color kHorizonGlow = Color::argb(0xFFE8C9A0);

std::uint8_t recipeShadeByte(double channel)
{
    // Takes a channel as a fraction and clamps before rounding, so an overshoot such as 1.02
    // becomes 255 instead of wrapping round.
    return std::uint8_t(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

} // namespace

std::vector<Color> RecipeShaders::shade(const MoodPalette &mood, const std::array<Color, 2> &colours)
{
    std::vector<Color> result(colours.begin(), colours.end());
    if (!mood.isNight()) {
        return result;
    }
    for (Color &c : result) {
        const Color s = saturate(c, 0.7);
        // 0.58 is what the 42 % blend leaves, and 0.0126 is 0.42 × 0.03. Black becomes (0, 0, 3)
        // and white (148, 148, 151).
        c = Color{
            recipeShadeByte(s.r / 255.0 * 0.58), recipeShadeByte(s.g / 255.0 * 0.58), recipeShadeByte(s.b / 255.0 * 0.58 + 0.0126), 255};
    }
    return result;
}

RecipeShaders::RecipeShaders(const MoodPalette &mood, const TerrainPalette &terrain)
    : SceneRidges(shade(mood, terrain.far), shade(mood, terrain.mid), shade(mood, terrain.near))
    , m_mood(mood)
    , m_terrain(terrain)
    , m_moodPlain(mood.nightPlain.value_or(kDefaultScenePlain))
    , m_rays(raysGradient())
    , m_horizonGlow(LinearSpec::vertical(
          {kHorizonGlow.withOpacity(0), kHorizonGlow.withOpacity(0.45), kHorizonGlow.withOpacity(0)}, {0, 0.55, 1}, 560, 660))
    , m_plain(m_moodPlain)
{
    // m_plain starts equal to m_moodPlain, so this first build uses the mood's sky stops
    // unshifted.
    buildSkyAndWarm();
}

void RecipeShaders::usePlain(Color plain)
{
    if (plain == m_plain) {
        return;
    }
    m_plain = plain;
    buildSkyAndWarm();
}

void RecipeShaders::buildSkyAndWarm()
{
    std::vector<Color> stops(m_mood.skyStops.begin(), m_mood.skyStops.end());
    if (m_plain != m_moodPlain) {
        // The stops near the top follow the background; the horizon stays.
        for (Color &stop : stops) {
            stop = shiftPlain(stop, m_plain, plainFraction(stop, m_mood.horizon, m_moodPlain), m_moodPlain);
        }
    }
    // Built from the local copy of the stops; m_mood stays as given, so repeated background
    // changes do not add up.
    m_sky.emplace(skyGradient(m_plain, stops, m_mood.horizon));
    const bool night = isNight();
    m_warm.emplace(warmGlowGradient(
        m_mood.sunX, m_mood.warmRadius, m_mood.warmCore, night ? 0.42 : 0.95, m_mood.warmMid, night ? 0.16 : 0.5, m_plain));
    ++m_skyBuilds;
}

const RadialSpec &RecipeShaders::halo() const
{
    // Nothing here depends on the plain, so usePlain never has to clear it; the same holds for the
    // disc, haze and mist.
    if (!m_halo) {
        m_halo.emplace(sunHaloGradient(m_mood.sunX, m_mood.haloRadius));
    }
    return *m_halo;
}

const RadialSpec &RecipeShaders::disc() const
{
    if (!m_disc) {
        m_disc.emplace(sunDiscGradient(m_mood.sunX));
    }
    return *m_disc;
}

const LinearSpec &RecipeShaders::haze() const
{
    if (!m_haze) {
        m_haze.emplace(hazeGradient(m_mood.haze, isNight() ? 0.3 : 0.55));
    }
    return *m_haze;
}

const std::vector<RadialSpec> &RecipeShaders::mist() const
{
    if (!m_mist) {
        m_mist.emplace(isNight() ? mistGradients(0.25, 0.1) : mistGradients(0.9, 0.45));
    }
    return *m_mist;
}
