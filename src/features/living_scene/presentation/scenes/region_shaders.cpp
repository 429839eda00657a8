/*
 * Describes a region's gradients from its palette, the ridges through the base class and the rest
 * here. The sky and the warm glow are built as a pair because both contain the plain colour, so
 * whichever is asked for first fills in the two. The others do not depend on the plain and stay as
 * they are when it changes.
 */
#include "features/living_scene/presentation/scenes/region_shaders.h"

#include "features/living_scene/presentation/scenes/sky_gradients.h"

namespace {

std::vector<Color> wetColours(const std::array<Color, 2> &colours)
{
    return std::vector<Color>(colours.begin(), colours.end());
}

} // namespace

// The base is constructed before `m_palette`, so the ridge colours come from the argument; the
// copy serves the gradients built later.
RegionShaders::RegionShaders(const RegionPalette &palette)
    : SceneRidges(wetColours(palette.far), wetColours(palette.mid), wetColours(palette.near))
    , m_palette(palette)
    , m_rays(raysGradient())
    , m_mist(mistGradients(0.9, 0.45))
{ }

void RegionShaders::usePlain(Color plain)
{
    if (plain == m_plain) {
        return;
    }
    m_plain = plain;
    // Before the first use the new plain is just stored, and the pair is built from it on demand.
    if (m_sky) {
        buildSkyAndWarm();
    }
}

void RegionShaders::buildSkyAndWarm() const
{
    const std::vector<double> fractions = m_palette.skyMidFractions();
    std::vector<Color> stops;
    stops.reserve(m_palette.skyStops.size());
    for (std::size_t i = 0; i < m_palette.skyStops.size(); ++i) {
        // A stop without a fraction of its own takes 1.0, so a shorter list is not read past its
        // end.
        stops.push_back(shiftPlain(m_palette.skyStops[i], m_plain, i < fractions.size() ? fractions[i] : 1.0));
    }
    m_sky.emplace(skyGradient(m_plain, stops, m_palette.horizon));
    m_warm.emplace(warmGlowGradient(m_palette.sunX, m_palette.warmRadius, m_palette.warmCore, 0.95, m_palette.warmMid, 0.5, m_plain));
    ++m_skyBuilds;
}

const LinearSpec &RegionShaders::sky() const
{
    if (!m_sky) {
        buildSkyAndWarm();
    }
    return *m_sky;
}

const RadialSpec &RegionShaders::warm() const
{
    if (!m_warm) {
        buildSkyAndWarm();
    }
    return *m_warm;
}

const RadialSpec &RegionShaders::halo() const
{
    if (!m_halo) {
        m_halo.emplace(sunHaloGradient(m_palette.sunX, m_palette.haloRadius));
    }
    return *m_halo;
}

const RadialSpec &RegionShaders::disc() const
{
    if (!m_disc) {
        m_disc.emplace(sunDiscGradient(m_palette.sunX));
    }
    return *m_disc;
}

const LinearSpec &RegionShaders::haze() const
{
    if (!m_haze) {
        m_haze.emplace(hazeGradient(m_palette.haze, 0.55));
    }
    return *m_haze;
}
