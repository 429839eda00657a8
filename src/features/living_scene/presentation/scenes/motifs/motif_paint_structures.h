#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The structures family: walls, tents, the tower, the boat and the ark.

// A battlemented wall: variant 1 broken in three with rubble in the gaps, variant 2 in
// three pieces with the gate in the middle one, any other whole with its gate.
void paintWallMotif(const MotifBrush &brush);

// 1..7 tents 62 × s apart, the odd ones 6 lower, each growing about its own foot; the
// lamp-lit doors glow out of step only in dark moods while the scene moves (0.9 otherwise).
void paintTents(const MotifBrush &brush);

// The unfinished tower: six tiers with their ramps under a broken crown.
void paintTower(const MotifBrush &brush);

// A boat rocking on the water; variant 1 carries a lit lantern.
void paintBoat(const MotifBrush &brush);

// The ark rocking on the flood.
void paintArk(const MotifBrush &brush);
