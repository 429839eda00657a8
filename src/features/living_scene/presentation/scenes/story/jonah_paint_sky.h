#pragma once

// The back layer of Jonah's storm: the storm's sky, the clear night with its moon and
// stars showing through as the storm falls, and the five cloud banks with the lightning
// bolt between the second and the third. Drawn in design units on a painter the scene has
// moved there; no state is kept between frames.

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/jonah_timeline.h"

class JonahShaders;
class QPainter;

// Where the moon stands and how large its disc is.
inline constexpr double kJonahMoonX = 318;
inline constexpr double kJonahMoonY = 446;
inline constexpr double kJonahMoonRadius = 11;

void paintJonahBack(QPainter &painter, const JonahShaders &shaders, const JonahValues &values, const SceneFrame &frame);

namespace JonahPaint {

// The moon's halo, breathing while animating, and its disc, at `strength` (the clear sky's
// share, 1 − storm).
void _paintMoon(QPainter &painter, const JonahShaders &shaders, const SceneFrame &frame, double strength);
// The bolt at the lightning's brightness for `storm`; nothing between strikes, below the
// lightning's floor or while the frame stands still.
void _paintBolt(QPainter &painter, const SceneFrame &frame, double storm);

} // namespace JonahPaint
