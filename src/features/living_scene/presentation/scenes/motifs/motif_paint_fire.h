#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The fire family: the flame and glow other painters borrow, the fire (open fire, burning
// bush, furnace) and the smoke. Drawn in the motif's own coordinates.

// One flame standing on the painter's origin: three teardrops, outside in, flickering in
// height and leaning on the flame time 6 t + phase; upright at full height when still.
void paintFlame(const MotifBrush &brush, double width, double height, double phase);

// A warm glow about the origin of the radius, pulsing every 1.6 s (at 1 when still).
void paintFireGlow(const MotifBrush &brush, double radius, double strength = 0.55);

// The fire by its variant: 1 the burning bush, 2 the furnace, any other the open fire.
// Grows in with the arrival.
void paintFire(const MotifBrush &brush);

// Seven puffs rising from the motif's foot on their own periods, evenly spread up the
// column when still. Fades in without growing.
void paintSmoke(const MotifBrush &brush);
