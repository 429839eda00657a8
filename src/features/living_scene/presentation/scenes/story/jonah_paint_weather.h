#pragma once

// The front layer of Jonah's storm: the rain and the sea spray while the storm is above
// 0.2, and the lightning's flash over the whole picture, on the bolt's nine-second cycle.
// Nothing at all while the frame stands still.

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/jonah_timeline.h"

class QPainter;

void paintJonahWeather(QPainter &painter, const JonahValues &values, const SceneFrame &frame);

namespace JonahPaint {

// The pale wash of a lightning strike over the design viewport at the flash's strength.
void _paintFlash(QPainter &painter, const SceneFrame &frame, double storm);

} // namespace JonahPaint
