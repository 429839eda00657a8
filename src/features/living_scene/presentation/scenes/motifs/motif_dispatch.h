#pragma once

#include "features/living_scene/application/motif_frame.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

class QPainter;

// Calls the painter of the brush's motif kind.
void paintMotif(const MotifBrush &brush);

// What paints one motif: `paintMotif`, or a stand-in that watches the calls.
using MotifPainter = void (*)(const MotifBrush &brush);

// Paints, in the order of the scene's motif list, every motif of the layer that has
// arrived (arrival above 0), in the faded colours of its kind when its beat was missed.
// `painter` is in design units.
void paintMotifs(QPainter &painter, const MotifScene &scene, const MotifValues &values, const SceneFrame &frame, MotifLayer layer,
    MotifPainter paint = paintMotif);
