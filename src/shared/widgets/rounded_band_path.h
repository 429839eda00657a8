#pragma once

#include "shared/verse_text/verse_band_geometry.h"

#include <QPainterPath>

// Adds `rect` with its own radius at each corner (QPainterPath::addRoundedRect takes one).
// Radii are capped at half the shorter side.
void addRoundedRect(QPainterPath &path, const QRectF &rect, double topLeft, double topRight, double bottomRight, double bottomLeft);

// The bands of one shape in one path, filled with the winding rule: where two bands
// overlap the fill stays (the default odd-even rule would punch a hole there).
QPainterPath roundedBandsPath(const QList<RoundedBand> &bands);
