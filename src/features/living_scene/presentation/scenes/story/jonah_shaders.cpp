/*
 * Builds the gradients of the storm scene from the cloud and wave tables and a handful of fixed
 * inks. All the work happens in the constructor's initialiser list, and painters afterwards read
 * the finished specs through the getters.
 */
#include "features/living_scene/presentation/scenes/story/jonah_shaders.h"

#include "features/living_scene/presentation/scenes/story/jonah_data.h"

namespace {

constexpr Color kJonahSkyTop = Color::argb(0xFF11181F);
constexpr Color kJonahCloudCore = Color::argb(0xFF3B4955);
constexpr Color kJonahCloudEdge = Color::argb(0xFF34414C);
constexpr Color kJonahLanternInk = Color::argb(0xFFF6CF86);
constexpr Color kJonahHaloInk = Color::argb(0xFFB9CBDD);

RadialSpec jonahCloud(const CloudBank &bank)
{
    // The rim stop is the edge ink at opacity 0, so from 0.6 outward the colour stays put and only
    // the opacity falls.
    return RadialSpec::ellipse(bank.x, bank.y, bank.radiusX, bank.radiusY,
        {kJonahCloudCore.withOpacity(0.95), kJonahCloudEdge.withOpacity(0.5), kJonahCloudEdge.withOpacity(0)}, {0, 0.6, 1});
}

LinearSpec jonahBand(const WaveBand &band)
{
    return LinearSpec::vertical({band.top, band.bottom}, {0, 1}, band.gradientTop, band.gradientBottom);
}

} // namespace

LinearSpec JonahShaders::_sky(Color c0, Color c1, Color c2, Color c3)
{
    // Repeating c3 at 0.7 and 1.0 keeps the sky flat from y 652.4 (0.7 × 932) down.
    return LinearSpec::vertical({kJonahSkyTop, c0, c1, c2, c3, c3}, {0, 0.45, 0.6, 0.66, 0.7, 1.0}, 0, 932);
}

// The halo's centre repeats kJonahMoonX and kJonahMoonY as plain numbers, so moving the moon means
// changing both places.
JonahShaders::JonahShaders()
    : m_stormSky(_sky(Color::argb(0xFF151D25), Color::argb(0xFF1D2831), Color::argb(0xFF27343F), Color::argb(0xFF30404C)))
    , m_clearSky(_sky(Color::argb(0xFF162129), Color::argb(0xFF223340), Color::argb(0xFF2F4553), Color::argb(0xFF3A5262)))
    , m_clouds{jonahCloud(kJonahCloudBanks[0]), jonahCloud(kJonahCloudBanks[1]), jonahCloud(kJonahCloudBanks[2]),
          jonahCloud(kJonahCloudBanks[3]), jonahCloud(kJonahCloudBanks[4])}
    , m_bands{jonahBand(kJonahWaveBands[0]), jonahBand(kJonahWaveBands[1]), jonahBand(kJonahWaveBands[2])}
    , m_lantern(QPointF(-26, -9), 12, {kJonahLanternInk.withOpacity(0.9), kJonahLanternInk.withOpacity(0)}, {0, 1})
    , m_moonHalo(QPointF(318, 446), 96, {kJonahHaloInk.withOpacity(0.34), kJonahHaloInk.withOpacity(0.1), kJonahHaloInk.withOpacity(0)},
          {0, 0.4, 1})
{ }
