/*
 * Turns the geometry worked out for selected or flashing verses into filled, antialiased paths.
 * Both functions return early when there is nothing to show and otherwise restore the painter's
 * state.
 */
#include "shared/widgets/verse_band_painter.h"

#include "shared/widgets/rounded_band_path.h"
#include "theme/color_conversion.h"

#include <QPainter>

#include <algorithm>

void paintVerseSelectionBands(QPainter &painter, const QList<VerseBandPiece> &pieces)
{
    const QList<QList<VerseSelectionBox>> runs = verseSelectionRuns(pieces);
    if (runs.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QList<VerseSelectionBox> &run : runs) {
        const QList<RoundedBand> bands = verseSelectionRunShape(run);
        if (!bands.isEmpty()) {
            // A run is filled as one path in the colour of its first box.
            painter.fillPath(roundedBandsPath(bands), toQColor(run.first().color));
        }
    }
    painter.restore();
}

void paintVerseLandingFlash(
    QPainter &painter, const QList<QRectF> &lines, const QRectF &flow, bool rightToLeft, const VerseLandingFlash &flash)
{
    if (lines.isEmpty()) {
        return;
    }
    const double v = flash.value();
    // Written as a negation so that a NaN value paints nothing too.
    if (!(v > 0)) {
        return;
    }
    QColor colour = toQColor(flash.color);
    // The flash's value scales the colour's own opacity: 0.4 at a value of 0.5 paints at 0.2.
    colour.setAlphaF(std::clamp(colour.alphaF() * v, 0.0, 1.0));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedBandsPath(verseLandingBlock(lines, flow, rightToLeft)), colour);
    painter.restore();
}
