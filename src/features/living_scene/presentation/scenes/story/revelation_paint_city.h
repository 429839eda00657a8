#pragma once

// The river of life's sky, light and city: the back layer (sky, warm glow, light shafts)
// and the first land layer (wall, towers, gates, ground, foundation stones and river).
// Each draws in design units on a painter the scene has moved there and keeps no state.
// `faded` is the scene's set for missed beats, passed on only where the element's faded
// flag is set.

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/revelation_timeline.h"

#include <QString>

#include <array>

class FadedColors;
class QPainter;
class RevelationShaders;

// A shaft of the light that needs no sun, swaying in strength.
struct LightShaft
{
    double left;
    double top;
    double right;
    double bottom;
    double period;
    double phase;
};

inline constexpr std::array<LightShaft, 3> kRevelationShafts{{
    {205, 360, 225, 622, 5.0, 0},
    {94, 400, 106, 630, 6.5, -2.0},
    {324, 400, 336, 630, 5.8, -3.5},
}};

// The four gabled towers on the wall, and its three arched gates (the middle one, centred
// on x 215 where the river comes out, wider and higher).
const QString &revelationTowers();
const QString &revelationGates();

// The foundation stones' left edges, i × 430 / 12 from x 0.5, each 34.8 wide.
double revelationStoneLeft(int index);
inline constexpr double kRevelationStoneWidth = 34.8;

// Back: the sky, the warm glow breathing every 8 s at `light`, and from the sixth beat
// the three shafts (never faded).
void paintRevelationBack(
    QPainter &painter, const RevelationShaders &shaders, const RevelationValues &values, const SceneFrame &frame, const FadedColors &faded);
// Land A: the wall, its top line and the ground run one unit past both visible edges; the
// towers, gates and stones keep the design frame; then the river unrolled by its reach.
void paintRevelationLandA(
    QPainter &painter, const RevelationShaders &shaders, const RevelationValues &values, const SceneFrame &frame, const FadedColors &faded);

namespace RevelationPaint {

// Squashes what is painted next towards the central gate (215, 654) by the reach: nothing
// of the river's length at 0, all of it at 1. The river and its glints share it.
void _unrollRiver(QPainter &painter, double reach);

} // namespace RevelationPaint
