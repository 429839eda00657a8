/*
 * Recolours scene paints by unpacking 8-bit colours into fractions, working on those, and packing
 * the result through one clamping and rounding step. The free functions keep no state;
 * `FadedColors` puts a memo in front of `saturate` for a fixed factor.
 */
#include "features/living_scene/application/scene_colors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Red, green and blue as fractions.
using SceneChannels = std::array<double, 3>;

SceneChannels sceneChannelsOf(Color colour)
{
    return {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0};
}

std::uint8_t sceneByteOf(double channel)
{
    return std::uint8_t(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

Color sceneColorOf(const SceneChannels &channels, std::uint8_t alpha)
{
    return Color{sceneByteOf(channels[0]), sceneByteOf(channels[1]), sceneByteOf(channels[2]), alpha};
}

} // namespace

Color saturate(Color colour, double s)
{
    const auto [r, g, b] = sceneChannelsOf(colour);
    // The weights of each row add up to 1 for any `s`, so greys keep their value. At `s` = 0 all
    // three rows are equal: pure red becomes 0.213 × 255, rounded to 54, in every channel.
    const SceneChannels result{
        (0.213 + 0.787 * s) * r + (0.715 - 0.715 * s) * g + (0.072 - 0.072 * s) * b,
        (0.213 - 0.213 * s) * r + (0.715 + 0.285 * s) * g + (0.072 - 0.072 * s) * b,
        (0.213 - 0.213 * s) * r + (0.715 - 0.715 * s) * g + (0.072 + 0.928 * s) * b,
    };
    return sceneColorOf(result, colour.a);
}

Color dim(Color colour, double factor)
{
    return colour.withAlpha(sceneByteOf(colour.a / 255.0 * factor));
}

Color shiftPlain(Color colour, Color plain, double fraction, Color from)
{
    const SceneChannels c = sceneChannelsOf(colour);
    const SceneChannels p = sceneChannelsOf(plain);
    const SceneChannels f = sceneChannelsOf(from);
    SceneChannels result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        // With a channel at 100, an old plain of 200, a new one of 50 and fraction 0.5, the result
        // is 100 - 150 × 0.5 = 25.
        result[i] = c[i] + (p[i] - f[i]) * (1.0 - fraction);
    }
    return sceneColorOf(result, colour.a);
}

double plainFraction(Color colour, Color target, Color from)
{
    const SceneChannels c = sceneChannelsOf(colour);
    const SceneChannels t = sceneChannelsOf(target);
    const SceneChannels f = sceneChannelsOf(from);
    const SceneChannels d{t[0] - f[0], t[1] - f[1], t[2] - f[2]};
    std::size_t channel = 2;
    if (std::abs(d[0]) >= std::abs(d[1]) && std::abs(d[0]) >= std::abs(d[2])) {
        channel = 0;
    } else if (std::abs(d[1]) >= std::abs(d[2])) {
        channel = 1;
    }
    // Guards the division below. Channels are steps of 1/255, so only equal colours fall under
    // this limit.
    if (std::abs(d[channel]) < 0.000001) {
        return 0;
    }
    // From 200 to a target of 100, a channel at 150 gives 0.5; one at 220 lies behind the start
    // and gives 0.
    return std::clamp((c[channel] - f[channel]) / d[channel], 0.0, 1.0);
}

Color FadedColors::of(Color colour) const
{
    const std::uint32_t key = colour.toArgb();
    const auto found = m_cache.find(key);
    if (found != m_cache.end()) {
        return found->second;
    }
    // The factor is fixed at construction, so a kept colour never goes stale. Storing it makes
    // this const method a write: threads must not share one object without a lock.
    const Color faded = saturate(colour, m_factor);
    m_cache.emplace(key, faded);
    return faded;
}

std::vector<Color> FadedColors::all(const std::vector<Color> &colours) const
{
    std::vector<Color> faded;
    faded.reserve(colours.size());
    for (const Color colour : colours) {
        faded.push_back(of(colour));
    }
    return faded;
}
