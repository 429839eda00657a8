#pragma once

#include "features/living_scene/application/scene_enums.h"
#include "utils/color.h"

#include <array>
#include <optional>
#include <vector>

// The sky and light of a recipe scene, one per `SkyMood`. Positions are in the 430 × 932
// design frame.
struct MoodPalette
{
    // The sky from high to low.
    std::array<Color, 3> skyStops;
    // The colour at the bottom of the sky (y 932).
    Color horizon;
    // Centre and middle colours of the warm glow.
    Color warmCore;
    Color warmMid;
    // The horizon haze band.
    Color haze;
    // x of the sun, the warm glow and the rays' apex.
    double sunX = 215;
    // Whether the sun's disc is drawn; otherwise only its halo.
    bool sunDisc = true;
    double haloRadius = 118;
    double warmRadius = 330;
    // Present only for the night moods: the scene's background, the plain its sky starts
    // from, and the switch to the night way of painting.
    std::optional<Color> nightPlain;

    bool isNight() const { return nightPlain.has_value(); }
};

// The three ridges of a terrain (each the top and bottom colour of its gradient) and what
// it builds on them.
struct TerrainPalette
{
    std::array<Color, 2> far;
    std::array<Color, 2> mid;
    std::array<Color, 2> near;
    TerrainStructure structure = TerrainStructure::none;
};

// Everything a region scene paints with, sky and land together. Region scenes are always
// light: there is no night plain.
struct RegionPalette
{
    Region region = Region::law;
    std::array<Color, 3> skyStops;
    Color horizon;
    Color warmCore;
    Color warmMid;
    Color haze;
    std::array<Color, 2> far;
    std::array<Color, 2> mid;
    std::array<Color, 2> near;
    double sunX = 215;
    bool sunDisc = true;
    double haloRadius = 118;
    double warmRadius = 330;

    // For each sky stop in order, how far it lies from the default plain towards the
    // horizon (`plainFraction` with the default `from`).
    std::vector<double> skyMidFractions() const;
};

const MoodPalette &moodPalette(SkyMood mood);
const TerrainPalette &terrainPalette(Terrain terrain);
const RegionPalette &regionPalette(Region region);
