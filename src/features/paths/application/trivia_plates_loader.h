#pragma once

#include "utils/task.h"

class AssetPackStore;
class PlateIndex;

// The plate index for the trivia journeys, once its plates are loaded; null before. Left
// out, `index` is the process's.
PlateIndex *triviaPlates(PlateIndex *index = nullptr);

// Makes sure the asset packs and then the plate index are loaded, and answers whether the
// plates are: the hub and the journeys build again with their pictures on true.
Task<bool> loadTriviaPlates(AssetPackStore &packs, PlateIndex *index = nullptr);
