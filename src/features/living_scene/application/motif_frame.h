#pragma once

#include "features/living_scene/application/scene_enums.h"
#include "features/living_scene/application/scene_recipe.h"
#include "utils/color.h"

#include <span>
#include <vector>

class FadedColors;

// The rules every motif painter shares, free of any canvas: where a motif lies among the
// scene's layers, how strongly it shows while it arrives and which colours it paints in
// when its beat was missed.

// The motif's layer: the sky for the heavenly kinds (star, stars, moon, rainbow, glory,
// mountain) wherever they stand, the weather over everything for what falls or flies
// (rain, hail, manna, locusts, lightning, wind, embers, birds, dove, ravens), else the
// near layer from y 775 down and the ground layer above it.
MotifLayer layerOf(const Motif &motif);

// Kinds that give light of their own (fire, flamingSword, lamp, lampstand, altar,
// cloudPillar, embers, star, glory, lightning): a missed beat washes them out only half
// way, so that they still glow.
bool isGlowingKind(MotifKind kind);

// The share of saturation a missed motif of the kind keeps: 0.5 for a glowing kind, else
// 0.12.
double motifFadeFactor(MotifKind kind);

// How opaque a motif is at its arrival value: the value kept within 0..1.
double motifAlpha(double arrival);

// A colour as a motif paints it: its faded variant first when `faded` is given, then its
// alpha multiplied by opacity × alpha (kept within 0..1).
Color motifInk(Color colour, const FadedColors *faded, double opacity, double alpha);

// What the motif frame reads of a recipe scene: its motifs in paint order, the two
// caches of washed-out colours it owns and whether its mood is a dark one.
struct MotifScene
{
    std::span<const Motif> motifs;
    // Factor 0.12, for every missed motif but the glowing ones.
    const FadedColors *faded = nullptr;
    // Factor 0.5, for the glowing kinds.
    const FadedColors *glowFaded = nullptr;
    // A night or storm mood: painters pick their darker or cooler colours.
    bool dark = false;
};

// One arrival value and one missed flag per motif, in the motifs' order. A motif past the
// end of either list has not arrived, or was not missed.
struct MotifValues
{
    std::vector<double> arrivals;
    std::vector<bool> missed;
};

// The faded colours a motif paints in: none unless its beat was missed, else the scene's
// cache for its kind.
const FadedColors *motifFadedColors(const MotifScene &scene, MotifKind kind, bool missed);
