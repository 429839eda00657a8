#pragma once

// The Eden garden's far plants: five shrubs and three grass tufts on the far and middle
// ground, growing first after the beat that plants the garden. The near plants and the
// flowers are the shared tables of eden_plants.h.

#include "features/living_scene/presentation/scenes/story/eden_plants.h"

#include <vector>

// The 8 far plants in paint order, their starts those of `kEdenFarPlantStarts`. Built on
// first use, kept for the run.
const std::vector<Sprout> &edenFarPlants();
