/*
 * Fixes two stops at the ridge's edges, so `colors` needs two entries, top first.
 */
#include "features/living_scene/presentation/scenes/story/story_ridge.h"

#include <utility>

LinearSpec ridgeGradient(const Ridge &ridge, std::vector<Color> colors)
{
    return LinearSpec::vertical(std::move(colors), {0, 1}, ridge.top, ridge.bottom);
}
