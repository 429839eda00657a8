#pragma once

#include "utils/color.h"

#include <QList>
#include <QRectF>

#include <optional>

// The shapes painted behind selected words (the selection band) and behind the verse a
// user has just landed on (the landing flash), over laid-out flow pieces. Painting fills
// the rounded rectangles of one shape together with the winding rule, so that
// overlapping lines never cancel out.

// A rectangle with its own radius at each corner.
struct RoundedBand
{
    QRectF rect;
    double topLeft = 0.0;
    double topRight = 0.0;
    double bottomRight = 0.0;
    double bottomLeft = 0.0;

    bool operator==(const RoundedBand &) const = default;
};

// One flow piece as the band pass sees it.
struct VerseBandPiece
{
    QRectF rect;
    std::optional<Color> selection;
};

struct VerseSelectionBox
{
    QRectF rect;
    Color color;
};

// Consecutive selected pieces of one colour. A zero-size piece neither joins nor ends a
// run; an unselected piece ends it; a piece of another colour starts a new one.
QList<QList<VerseSelectionBox>> verseSelectionRuns(const QList<VerseBandPiece> &pieces);

// One run as one shape: a band per line, each line bridged down to the next one's top
// when the gap is no larger than its own height, rounded 6 only at the top of the first
// and the bottom of the last line. Empty without non-empty boxes.
QList<RoundedBand> verseSelectionRunShape(const QList<VerseSelectionBox> &run);

// One flow piece as the landing flash sees it.
struct VerseFlashPiece
{
    QRectF rect;
    bool flashes = false;
    bool spacer = false;
};

// The line rectangles of the flashing pieces, spacers and zero-size pieces left out,
// pieces whose tops differ by less than 0.5 joined into one line.
QList<QRectF> verseLandingLines(const QList<VerseFlashPiece> &pieces);

// The flash as one paragraph-shaped block: the first top trimmed 12 %, every line but the
// last run to the flow's far edge, each widened by 3 and bridged to the next, rounded 6
// only where a corner stands out by 6 or more.
QList<RoundedBand> verseLandingBlock(const QList<QRectF> &lines, const QRectF &flow, bool rightToLeft);
