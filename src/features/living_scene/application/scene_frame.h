#pragma once

#include "features/living_scene/application/scene_transform.h"
#include "utils/color.h"

// What each layer paint of a scene is given besides the scene's values.
struct SceneFrame
{
    // The placement for the size being painted.
    SceneTransform transform;
    // The colour behind the scene: the spec's own background, else the app's.
    Color background;
    // Clock seconds of this frame; 0 when the view shows its still picture.
    double time = 0;
    // False while the view shows the still picture: painters draw their still pose.
    bool animate = true;
};
