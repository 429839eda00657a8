#pragma once

// The night sky and the rain of the story scenes' storm (the star field also lights the
// parted sea's sky), built ahead of those scenes and shared with the recipe scenes' star,
// lightning and rain motifs.

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story_keyframes.h"

#include <array>

class QPainter;

// One star of the field: its box's corner, its size and its twinkle's period and delay.
struct StoryStar
{
    double x;
    double y;
    double size;
    double period;
    double delay;
};

inline constexpr std::array<StoryStar, 26> kStoryStars{{
    {34, 58, 1.4, 2.5, 0},
    {88, 40, 1.0, 3.4, -1.3},
    {142, 70, 1.2, 4.3, -2.6},
    {206, 46, 1.6, 5.2, -3.9},
    {268, 62, 1.0, 6.1, -5.2},
    {322, 38, 1.3, 2.5, -0.5},
    {392, 52, 1.0, 3.4, -1.8},
    {58, 120, 1.0, 4.3, -3.1},
    {176, 112, 1.3, 5.2, -4.4},
    {240, 128, 1.0, 6.1, -5.7},
    {352, 110, 1.4, 2.5, -1.0},
    {410, 140, 1.0, 3.4, -2.3},
    {24, 190, 1.2, 4.3, -3.6},
    {118, 176, 1.0, 5.2, -4.9},
    {290, 184, 1.2, 6.1, -0.2},
    {380, 200, 1.0, 2.5, -1.5},
    {70, 264, 1.4, 3.4, -2.8},
    {210, 250, 1.0, 4.3, -4.1},
    {330, 270, 1.2, 5.2, -5.4},
    {160, 330, 1.0, 6.1, -0.7},
    {400, 330, 1.3, 2.5, -2.0},
    {40, 380, 1.0, 3.4, -3.3},
    {260, 372, 1.2, 4.3, -4.6},
    {120, 440, 1.0, 5.2, -5.9},
    {350, 452, 1.4, 6.1, -1.2},
    {214, 470, 1.0, 2.5, -2.5},
}};

// The bolt's zig-zag, from (112, 500) down to its point at (94, 612).
const QString &stormBoltPath();

// One spray fleck thrown up from the waves: its box's corner, its diameter, period and delay.
struct SprayFleck
{
    double x;
    double y;
    double size;
    double period;
    double delay;
};

inline constexpr std::array<SprayFleck, 8> kSprayFlecks{{
    {60, 770, 2, 1.6, 0},
    {140, 790, 3, 2.0, -0.5},
    {196, 772, 2, 2.4, -1.0},
    {250, 760, 3, 1.6, -1.5},
    {312, 780, 2, 2.0, 0},
    {372, 768, 3, 2.4, -0.5},
    {410, 790, 2, 1.6, -1.0},
    {98, 756, 3, 2.0, -1.5},
}};

// One of the 42 rain streaks, made from its index rather than kept in a table.
struct RainDrop
{
    double delay;
    double length;
    double startX;
    double period;
};

RainDrop rainDrop(int index);

// The field of 26 stars, each twinkling between 0.15 and 0.75 on its own slow ping-pong
// (0.45 when still), times the strength.
void paintStoryStars(QPainter &painter, const SceneFrame &frame, double strength);

// The 42 slanted rain streaks falling over the whole frame (invisible above y 336, full
// from y 541 down), then the eight spray flecks; only while animating and at a strength
// above 0. Never faded.
void paintRainAndSpray(QPainter &painter, const SceneFrame &frame, double strength);
