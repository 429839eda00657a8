#pragma once

#include <utility>

class DevotionalStreakStore;

// How many of a level's steps the store reports done today, and how many the level has:
// (1, 1) for level 1 once its Scripture is read.
std::pair<int, int> devotionalLevelProgress(const DevotionalStreakStore &store, int level);
