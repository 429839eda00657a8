#pragma once

#include "features/living_scene/application/scene_enums.h"
#include "features/living_scene/application/scene_transform.h"

class QPainter;

// The answer pulse over a living scene, on a painter already in design units: a warm band
// sweeping left to right across the land for a right answer, a white mist rising and
// clearing over it for a wrong one. `age` is seconds since the pulse began; nothing
// before 0 or from 2.3 s on.
void paintScenePulse(QPainter &painter, const SceneTransform &transform, ScenePulseKind kind, double age);
