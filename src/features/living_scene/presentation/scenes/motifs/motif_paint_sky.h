#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The sky motifs, painted behind the land in design coordinates about the motif's x, y
// with sizes times s; they fade in with the arrival without growing.

// Seven bands sweeping clockwise from the left end over the top by the arrival (kept
// within 0..1) times 180°.
void paintRainbow(const MotifBrush &brush);

// A bright star: a halo and four glints that pulse, and a four-pointed core that grows in
// with the arrival and pulses.
void paintBrightStar(const MotifBrush &brush);

// The storm's field of 26 stars at 0.9 × the arrival, twinkling (steady when still);
// never faded.
void paintStarsMotif(const MotifBrush &brush);

// The moon with its breathing halo: full, or a crescent for v = 1.
void paintMoonMotif(const MotifBrush &brush);
