#pragma once

#include "utils/color.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The colour arithmetic every living scene shares. Channels are worked in doubles 0..1,
// every result channel is clamped to 0..1 and rounded to 8 bits once, at the end.

// The plain a sky starts from when no other is given, and the shaders' first background.
inline constexpr Color kDefaultScenePlain = Color::argb(0xFFF6F1E4);

// The colour through the saturation matrix of SVG's feColorMatrix "saturate" with the
// given amount: 1 keeps it, 0 gives its luminance grey (weights 0.213, 0.715, 0.072).
// Alpha is kept.
Color saturate(Color colour, double amount);

// The colour with its alpha multiplied by `factor` (kept within 0..1).
Color dim(Color colour, double factor);

// The colour moved by the step from the old plain `from` to the new `plain`, the more the
// nearer it lies to the old plain: red, green and blue each gain (plain − from) ×
// (1 − fraction). A sky stop at fraction 0 becomes the new plain; one at 1 stays.
Color shiftPlain(Color colour, Color plain, double fraction, Color from = kDefaultScenePlain);

// How far the colour lies on the way from `from` to `target`, 0..1, judged by the channel
// in which the two differ most (ties to red, then green); 0 when they do not differ.
double plainFraction(Color colour, Color target, Color from = kDefaultScenePlain);

// The washed-out colours of missed beats, each computed once: `saturate` with the kept
// share of saturation `factor`. Lives as long as the scene that made it.
class FadedColors
{
public:
    explicit FadedColors(double factor)
        : m_factor(factor)
    { }

    double factor() const { return m_factor; }

    // A memo, so looking a colour up is a read for the scene that paints with it.
    Color of(Color colour) const;
    std::vector<Color> all(const std::vector<Color> &colours) const;

    std::size_t cachedCount() const { return m_cache.size(); }

private:
    double m_factor;
    mutable std::unordered_map<std::uint32_t, Color> m_cache;
};
