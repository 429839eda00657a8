#pragma once

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

#include <array>

// The weather family: what falls or blows over the whole frame at fixed design places,
// whatever the motif's position. Motion only: nothing while the frame stands still.

// One streak of wind: its height, length, period and delay.
struct Gust
{
    double y;
    double length;
    double period;
    double delay;
};

inline constexpr std::array<Gust, 7> kGusts{{
    {300, 120, 4.6, 0},
    {392, 90, 5.4, -1.7},
    {520, 140, 3.6, -3.4},
    {604, 100, 4.2, -1.1},
    {700, 130, 3.4, -2.8},
    {782, 110, 4.8, -0.5},
    {866, 150, 3.9, -2.2},
}};

// Rain: the storm's rain and spray at the arrival times the heaviness s (kept within
// 0.2..1), never faded. Hail: 36 stones falling with their streaks, hidden above y 330.
void paintRainMotif(const MotifBrush &brush);

// Forty flakes drifting down from y 360.
void paintManna(const MotifBrush &brush);

// Seventy locusts crossing from right to left.
void paintLocusts(const MotifBrush &brush);

// The seven gusts crossing from right to left.
void paintWindMotif(const MotifBrush &brush);

// The warm motes at the arrival, never faded.
void paintEmbers(const MotifBrush &brush);
