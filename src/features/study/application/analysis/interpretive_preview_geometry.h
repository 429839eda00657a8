#pragma once

#include "constants/interpretive_senses.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// The teasers an interpretive panel shows before its result exists: the seven senses of
// the palette, how strongly each chip pulses, and the painted word map of a W × H box at
// a pulse value. The passage's wash is rwWashCrest (reference_result_display.h).
namespace InterpretivePreview {

using PaletteSense = InterpretiveSense;

// literal, historical, poetic, symbolic, typological, allegorical, prophetic.
const QList<PaletteSense> &paletteSenses();

// Chip i's tint opacity at pulse v: (1 − x) × 0.2 + 0.2, x = |((v + i/7) mod 1) × 2 − 1|.
double paletteChipOpacity(int index, double pulse);

// A word chip of the map: the line from its sense's node to its centre and its rounded
// rectangle there.
struct MapChip
{
    QPointF centre;
    QSizeF size;
    double opacity = 0;
};

struct MapSense
{
    QPointF node;
    QList<MapChip> chips;
};

// Centre C, ring radius R = 0.3 min(W, H), and per sense i at the angle 2πi/7 − π/2 its
// node on the ring with 2 (even i) or 3 (odd i) chips around it.
struct MapPlan
{
    QPointF centre;
    double radius = 0;
    QList<MapSense> senses;
};

MapPlan mapPlan(QSizeF box, double pulse);

} // namespace InterpretivePreview
