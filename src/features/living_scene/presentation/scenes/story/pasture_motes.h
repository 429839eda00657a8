#pragma once

// The warm motes rising through the front of the story scenes' evening pasture, built
// ahead of that scene and shared with the recipe scenes' embers.

#include "features/living_scene/application/scene_frame.h"

#include <array>

class QPainter;

// One rising spark: its box's corner, its size and its cycle's period and delay.
struct WarmMote
{
    double x;
    double y;
    double size;
    double period;
    double delay;
};

inline constexpr std::array<WarmMote, 12> kWarmMotes{{
    {40, 760, 3, 7.0, 0},
    {96, 700, 4, 8.6, -1.9},
    {140, 780, 3, 10.2, -3.8},
    {196, 660, 3, 11.8, -5.7},
    {230, 740, 4, 7.0, -7.6},
    {268, 690, 3, 8.6, -0.5},
    {300, 770, 4, 10.2, -2.4},
    {344, 660, 3, 11.8, -4.3},
    {390, 730, 3, 7.0, -6.2},
    {412, 790, 4, 8.6, -8.1},
    {60, 660, 3, 10.2, -1.0},
    {176, 820, 3, 11.8, -2.9},
}};

// Each mote rises 90 units and drifts 18 to the right per cycle (eased), fading in over
// its first fifth to 0.9 and out over the rest: a soft halo around a core dot, both times
// the strength. Only while animating and at a strength above 0; never faded.
void paintWarmMotes(QPainter &painter, const SceneFrame &frame, double strength);
