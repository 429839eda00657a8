#pragma once

#include "shared/verse_text/verse_band_geometry.h"
#include "shared/verse_text/verse_landing_flash.h"

class QPainter;

// Fills the selection bands of a flow's pieces, one winding shape per run.
void paintVerseSelectionBands(QPainter &painter, const QList<VerseBandPiece> &pieces);

// Fills the landing flash behind `lines` (the flashing pieces' line rectangles) inside
// `flow`, in the flash's colour at its colour's opacity × its current value; nothing
// while that value is 0 or below.
void paintVerseLandingFlash(
    QPainter &painter, const QList<QRectF> &lines, const QRectF &flow, bool rightToLeft, const VerseLandingFlash &flash);
