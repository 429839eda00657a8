#pragma once

// The Eden scene's growing plants, built ahead of that scene: its near plants and its
// flowers, which the recipe scenes' seedlings and flowers motifs draw as well.

#include "features/living_scene/presentation/scenes/story/story_shapes.h"
#include "utils/color.h"

#include <vector>

// A round shrub of four circles: three in the dark colour at (x0, y0) radius 7s,
// (x0 + 9s, y0 − 3s) radius 9s and (x0 + 17s, y0 + s) radius 6s, and a small highlight in
// the light colour at (x0 + 7s, y0 − 7s) radius 4s, every number to one decimal.
Sprout edenShrub(Color dark, Color light, double x0, double y0, double s, double start);

// A grass tuft of three blades drawn from (x, y) as relative quadratic curves, scaled by s
// and written to one decimal, stroked 1.4 wide in 0xFF8CA06B.
Sprout edenGrassTuft(double x, double y, double s, double start);

// A flower: one small circle.
Sprout edenFlower(Color colour, double start, double x, double y, double radius);

// The 17 near plants over the near ridge, in paint order: eight shrubs, then nine tufts.
// Built on first use, kept for the run.
const std::vector<Sprout> &edenNearPlants();

// The 24 flowers in three colours, one every 0.05 s. Built on first use, kept for the run.
const std::vector<Sprout> &edenFlowers();
