#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

// The regalia family: the harp, the potter at his wheel, the throne and the scroll. All
// grow in about their foot.

// The harp's frame and seven strings fanning toward the yoke, trembling while the scene
// moves.
void paintHarp(const MotifBrush &brush);

// The kick wheel turning with the vessel drawn up and pressed down on it while the scene
// moves (still: at full height, the mark at full length).
void paintPotter(const MotifBrush &brush);

// The throne on its sea of glass under the bow, with seven lamps and the glory over all,
// breathing while the scene moves (full when still).
void paintThrone(const MotifBrush &brush);

// An open scroll between its rollers with four lines of writing.
void paintScroll(const MotifBrush &brush);
