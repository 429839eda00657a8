#pragma once

#include <QList>
#include <QRectF>

// How the analyze hub's rails and card grids are sized: heights grow with the text scale
// (clamped to 1..2) so larger text never clips a card, and a grid fits as many tiles of
// about 150 px as the width allows, at most four.
namespace AnalyzeCardGridRules {

inline constexpr double kTileWidth = 150;
inline constexpr int kMaxColumns = 4;

// The text scale clamped to 1..2.
double sizeFactor(double textScale);
// A rail's or a grid row's base height times the size factor.
double scaledHeight(double baseHeight, double textScale);

// floor((width + gap) / (150 + gap)), at least 1 and at most 4.
int columnsFor(double width, double gap);
// The cells of `count` children in rows of `columnsFor(width)`, each row sharing `width`
// equally with `gap` between cells (a short last row keeps its empty cells, so its cards
// are as wide as the others), rows `gap` apart; from the top left of the grid's inner width.
QList<QRectF> cells(int count, double width, double rowHeight, double gap);
// The grid's height: its rows and the gaps between them, none after the last.
double heightFor(int count, double width, double rowHeight, double gap);

} // namespace AnalyzeCardGridRules
