#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The lamps family: the altar, the lampstand, the lamp and the pillar of cloud or fire,
// whose flames, glows and smoke are the fire family's.

// Four stones with their fire and glow, and the smoke rising over them in its light-mood
// colour whatever the mood.
void paintAltar(const MotifBrush &brush);

// The seven-branched lampstand with a flame on each branch and a glow at its foot.
void paintLampstand(const MotifBrush &brush);

// A clay oil lamp with its glow and the flame at its nozzle.
void paintLamp(const MotifBrush &brush);

// Nine soft puffs stacked up from the foot, each swaying while the scene moves, the
// column growing by the raw arrival (overshoot included); variant 1 is the pillar of fire.
void paintCloudPillar(const MotifBrush &brush);
