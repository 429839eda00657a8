#pragma once

#include "features/living_scene/application/scene_spec.h"
#include "features/living_scene/application/scene_state.h"

#include <QSet>

#include <optional>

// What the caller shows in a living scene view; the trivia session passes its scene, the
// beat and missed beats of its scene state, its last pulse, no word, lift 24, 60 fps and
// no motion override.
struct LivingSceneViewParams
{
    SceneSpec spec;
    int beat = 0;
    QSet<int> missed;
    std::optional<ScenePulse> pulse;
    // Float the chapter word over the land (and let the scene raise its word progress).
    bool showWord = false;
    // Handed to `SceneTransform::fit`.
    double lift = 24;
    // True always shows the still picture, false always moves; absent, the desktop's
    // switch and the user's setting decide.
    std::optional<bool> reduceMotion;
    int maxFps = 60;
};
