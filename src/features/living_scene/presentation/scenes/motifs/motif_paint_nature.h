#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The nature family: trees, palms, the flock and the birds, dove and ravens.

// n trees 46 × s apart, the odd ones 6 × s lower, each growing about its own foot and
// leaning while the scene moves; the variant picks the kind (1 tall and dark, 2 fresh,
// 3 with hanging strands, 4 a low dry shrub, 5 with fruit, any other the default tree).
// Nothing for a count of 0 or less.
void paintTreeMotif(const MotifBrush &brush);

// n palms 60 × s apart on one line, their crowns swaying while the scene moves.
void paintPalm(const MotifBrush &brush);

// n sheep in three staggered rows about the motif's foot, the second lying down and
// nodding, the others grazing; the sheep grow in with the arrival instead of fading.
void paintFlockMotif(const MotifBrush &brush);

// Birds (1..6), the three ravens or the dove with its olive leaf flying across the whole
// frame about 220 units above the motif's y. Only while the scene moves.
void paintBirdsMotif(const MotifBrush &brush);
