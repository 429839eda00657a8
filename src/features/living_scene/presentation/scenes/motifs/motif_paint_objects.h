#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The objects family: the great fish, the lions and the well.

// The great fish bobbing with three bubbles rising from its head (3 units low with the
// bubbles half risen when still).
void paintGreatFish(const MotifBrush &brush);

// Two lions facing each other, their tails swishing out of step while the scene moves;
// variant 1 sets them before the dark mouth of their den.
void paintLions(const MotifBrush &brush);

// A well under its beam with the bucket swinging on its rope while the scene moves.
void paintWell(const MotifBrush &brush);
