#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The buildings family: the city, the tomb, the crosses, the columns, the ladder and the
// river. Each leaves the painter as it found it.

// A row of 3..12 flat-roofed houses on a rising slope, one window each; the windows are
// lamp-lit and pulse out of step only in dark moods while the scene moves (0.9 otherwise).
void paintCity(const MotifBrush &brush);

// The hill with its open door and the rolled stone; variant 1 adds the light streaming
// from the door, breathing while the scene moves (full when still).
void paintTomb(const MotifBrush &brush);

// One cross 76 high, or for variant 1 three, the middle one 84 high.
void paintCross(const MotifBrush &brush);

// 2..6 columns 34 apart under their entablature.
void paintColumns(const MotifBrush &brush);

// The ladder rising to the sky with its glow, fading in without growing; six lights climb
// it while the scene moves.
void paintLadder(const MotifBrush &brush);

// The river of life's outline moved so that its source lies at the motif's x, y, growing
// down from there by `alpha` (never past its full length), with its glints; the tint,
// when given, recolours the water. The scale is not used.
void paintRiverMotif(const MotifBrush &brush);
