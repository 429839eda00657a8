#pragma once

#include "utils/color.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The stained-glass pattern the stained-glass palettes lay over their cards: a grid of
// jittered glass cells, each a jewel colour lit from its centre and outlined in lead,
// under a soft top light. Pure geometry and colour; the views paint what this computes.

inline constexpr Color kStainedGlassLead = Color::argb(0xFF0A0A0F);
inline constexpr double kStainedGlassLeadWidth = 1.6;

// Each colour channel multiplied by `factor`, clamped and rounded; always opaque.
Color scaleColor(Color color, double factor);

// Five jewels from one tint: the tint, scaled by 0.8 and 1.12, blended 40 % toward
// 0xFF120A24, and scaled by 0.92.
std::vector<Color> stainedGlassTintPalette(Color tint);
// The six jewels of a named mix ("royal", "ocean", "eden", "fire", "frost", "wine",
// "warm"); "cool", anything else or none give the cool mix.
std::vector<Color> stainedGlassJewelMix(const std::optional<QString> &kind);
// The tint's palette when a tint is given, else the mix.
std::vector<Color> stainedGlassJewels(std::optional<Color> tint, const std::optional<QString> &mixKind);

// frac(sin(n × 12.9898) × 43758.5453), in 0..1.
double stainedGlassHash(int n);

struct StainedGlassGrid
{
    int columns = 8;
    int rows = 3;
};
// ceil(width / 15) columns within 8..48, ceil(height / 13) rows within 3..10.
StainedGlassGrid stainedGlassGrid(QSizeF size);

struct StainedGlassCell
{
    // Clockwise from the top-left vertex.
    std::array<QPointF, 4> corners;
    // The box of the cell's top-left and bottom-right vertices, which its light fills.
    QRectF lightBox;
    // The radial light: `centre` at the middle of the light box, `rim` at half its
    // shorter side.
    Color centre;
    Color rim;
};

// The cells in painting order (rows from the top, left to right): fill each, then stroke
// it with the lead, before the next. The same size, seed and jewels give the same cells.
std::vector<StainedGlassCell> stainedGlassCells(QSizeF size, int seed, const std::vector<Color> &jewels);
