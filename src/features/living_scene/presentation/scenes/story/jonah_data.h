#pragma once

// The constant tables of Jonah's storm (Jonah 1), in design units of the 430 × 932 frame:
// the cloud banks of the back layer, the three bands of waves of the glow layer with their
// crests, and the spray flecks, stars and lightning keys it shares with the recipe scenes
// (storm_weather.h, story_keyframes.h).

#include "utils/color.h"

#include <QString>

#include <array>

// One bank of cloud: an ellipse about its centre that drifts ±30 units to and fro.
struct CloudBank
{
    double x;
    double y;
    double radiusX;
    double radiusY;
    double period;
    double delay;
    double opacity;
};

// Painted in this order; the bolt strikes between the second and the third.
inline constexpr std::array<CloudBank, 5> kJonahCloudBanks{{
    {120, 380, 170, 30, 24, 0, 0.35},
    {330, 470, 160, 26, 30, -8, 0.45},
    {80, 566, 150, 30, 22, -4, 1.0},
    {300, 552, 180, 34, 28, -12, 1.0},
    {200, 598, 200, 26, 20, -6, 1.0},
}};

// The bank before which the bolt is drawn.
inline constexpr std::size_t kJonahBoltBeforeBank = 2;

// One band of waves: its crest (path data of one move and 172 lines at x 0, 5, … 860,
// repeating every 430 units), the top and bottom of its gradient with its two colours, how
// long its crest takes to slide left by one repeat, how it bobs, and its foam's opacity.
struct WaveBand
{
    const char *crest;
    double gradientTop;
    double gradientBottom;
    Color top;
    Color bottom;
    double driftPeriod;
    double bobPeriod;
    double bobDelay;
    double foam;
};

// The width after which a crest repeats; the bands are drawn at offsets of twice it when the
// view shows design space beside the frame.
inline constexpr double kJonahCrestRepeat = 430;
inline constexpr double kJonahBandTile = 860;

// Far to near; the ship rides between the middle and the near band.
extern const std::array<WaveBand, 3> kJonahWaveBands;
inline constexpr std::size_t kJonahShipBeforeBand = 2;
