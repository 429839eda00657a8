#pragma once

// The painters of the parted sea's layers. Each draws in design units on a painter the
// scene has moved there (`applySceneTransform`) and keeps no state: a frame is painted
// from the values and the frame alone. With the frame standing still, nothing drifts: no
// gusts, no spray, the stars and glow at rest and every dash at phase 0.

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/exodus_timeline.h"

#include <functional>

class ExodusShaders;
class QPainter;

// The walls are drawn only above this height.
inline constexpr double kExodusWallsShown = 0.005;

// Back: the night sky and the breathing horizon glow over the whole visible area, the
// stars, the dawn band across the visible width and the wind.
void paintExodusBack(QPainter &painter, const ExodusShaders &shaders, const ExodusValues &values, const SceneFrame &frame);
// Land A: the sea across the visible width below the horizon and the far shore; with
// ground, the dry path with its lit strip, the walls' shadows, the puddles and the ripples.
void paintExodusLand(QPainter &painter, const ExodusShaders &shaders, const ExodusValues &values, const SceneFrame &frame);
// Land B: the two walls of water, climbing from the horizon with `walls`.
void paintExodusWalls(QPainter &painter, const ExodusShaders &shaders, const ExodusValues &values);
// Front: the streaks and crest dashes of both walls, the foam along the path's edges and
// the spray.
void paintExodusFront(QPainter &painter, const ExodusValues &values, const SceneFrame &frame);

// Squashes what is painted next towards the horizon line y 612 by `k`: collapsed onto it
// at 0, at full height at 1.
void climbWalls(QPainter &painter, double k);
// Calls `draw` for the left wall, then again mirrored about x 215 for the right one.
void mirrorWalls(QPainter &painter, const std::function<void()> &draw);

namespace ExodusPaint {

// The seven gusts crossing from right to left at `strength`; only while animating.
void _paintWind(QPainter &painter, const SceneFrame &frame, double strength);
// The streaks running down one wall's face.
void _paintStreaks(QPainter &painter, const SceneFrame &frame, const ExodusValues &values);
// The foam dashes along one wall's crest.
void _paintCrest(QPainter &painter, const SceneFrame &frame, const ExodusValues &values);
// The foam where one wall meets the dry path.
void _paintEdge(QPainter &painter, const SceneFrame &frame, const ExodusValues &values);
// The twelve drops rising from both crests; only while animating and the walls show.
void _paintSpray(QPainter &painter, const SceneFrame &frame, const ExodusValues &values);

} // namespace ExodusPaint
