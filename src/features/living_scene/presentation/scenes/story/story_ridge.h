#pragma once

// The story scenes' gradient of one ridge band, shared by every scene that paints ridges.

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/presentation/scenes/ridge.h"

// The vertical gradient of `colors` (stops 0 and 1) from the ridge's `top` to its
// `bottom`: the band's own range, not its path's.
LinearSpec ridgeGradient(const Ridge &ridge, std::vector<Color> colors);
