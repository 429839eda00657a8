#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The light family: lightning over everything, glory and the mountain behind the land.

// A storm's double flash once every 9 s, variant v flashing 3 v s later: the sky flash
// over the whole view and the bolt down to the motif's x, y. Nothing when still.
void paintLightning(const MotifBrush &brush);

// The radiance over the whole view about the motif and three shafts of light standing on
// it (at 0.425 when still).
void paintGlory(const MotifBrush &brush);

// A mountain under a cloud of rising puffs; v = 1 adds lightning on its summit. Fades in
// without growing.
void paintMountain(const MotifBrush &brush);

// The strength of the bolt and of the sky flash at a phase of the 9 s storm cycle.
double lightningBolt(double phase);
double lightningFlash(double phase);
