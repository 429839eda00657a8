#pragma once

// The five hand-made story scenes the living scene view builds by a spec's kind.

#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/story/eden_scene.h"
#include "features/living_scene/presentation/scenes/story/exodus_scene.h"
#include "features/living_scene/presentation/scenes/story/jonah_scene.h"
#include "features/living_scene/presentation/scenes/story/psalm_scene.h"
#include "features/living_scene/presentation/scenes/story/revelation_scene.h"
