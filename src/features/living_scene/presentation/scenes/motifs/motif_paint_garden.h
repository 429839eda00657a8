#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The garden family: the serpent, the two who hide among the trees and the flaming sword.
// Drawn in the motif's own coordinates, growing in with the arrival.

// A serpent hanging in coils, its neck swaying and its tongue flicking (neither when
// still).
void paintSerpent(const MotifBrush &brush);

// Two heads, seen from behind, among bushes; the heads bob (rest when still).
void paintHiding(const MotifBrush &brush);

// A sword in its fire, turning about its hilt (upright when still).
void paintFlamingSword(const MotifBrush &brush);
