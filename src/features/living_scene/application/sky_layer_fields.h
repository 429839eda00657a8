#pragma once

// The layers a region scene and a recipe scene both draw over their land, with the same
// values at rest: the mist bands, the motes, the birds and the rays. A faded layer shows a
// beat that was missed, in faded colours.
struct SkyLayerFields
{
    // Opacity of the mist bands.
    double mist = 0.95;
    // Warmth of the light motes by day: white at 0, gold at 1.
    double motes = 0;
    // Strength of the birds.
    double birds = 0;
    bool birdsFaded = false;
    // Opacity of the rays; a recipe scene draws its horizon glow with it at night.
    double rays = 0;
    bool raysFaded = false;

    friend bool operator==(const SkyLayerFields &, const SkyLayerFields &) = default;
};
