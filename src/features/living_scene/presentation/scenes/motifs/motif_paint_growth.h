#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The growth family: wheat, a vine on its trellis, a bunch of grapes, seedlings and
// flowers.

// A row of n stalks (kept within 6..40) from the motif's x, y, rising with the arrival
// (up to its overshoot, 1.15 at most) and swaying in a wave, each 0.15 s ahead of its
// left neighbour; upright when still.
void paintWheat(const MotifBrush &brush);

// A vine climbing its trellis, with leaves and two clusters of berries.
void paintVine(const MotifBrush &brush);

// A bunch of grapes hanging from a bar, with a leaf.
void paintGrapes(const MotifBrush &brush);

// The Eden scene's flowers (for flowers) or near plants (for seedlings) at their own
// places, each grown about its foot by the arrival (kept within 0..1.12) at full opacity.
void paintGrowth(const MotifBrush &brush);
