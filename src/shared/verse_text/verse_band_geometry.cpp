/*
 * Turns the rectangles of laid-out flow pieces into the rounded bands painted behind verses.
 * Selection goes through verseSelectionRuns and then verseSelectionRunShape for each run; the
 * landing flash goes through verseLandingLines and then verseLandingBlock. Both paths join pieces
 * into lines with addToLines, which compares only with the last line, so pieces must arrive line
 * by line in flow order.
 */
#include "shared/verse_text/verse_band_geometry.h"

#include <cmath>

namespace {

constexpr double kRadius = 6.0;
constexpr double kCornerStep = 6.0;

bool hasSize(const QRectF &rect)
{
    return rect.width() > 0 && rect.height() > 0;
}

// Pieces whose tops differ by less than half a pixel share a line.
void addToLines(QList<QRectF> &lines, const QRectF &rect)
{
    if (!lines.isEmpty() && std::abs(lines.last().top() - rect.top()) < 0.5) {
        lines.last() = lines.last().united(rect);
    } else {
        lines.append(rect);
    }
}

} // namespace

QList<QList<VerseSelectionBox>> verseSelectionRuns(const QList<VerseBandPiece> &pieces)
{
    QList<QList<VerseSelectionBox>> runs;
    bool open = false;
    for (const VerseBandPiece &piece : pieces) {
        if (!hasSize(piece.rect)) {
            continue;
        }
        if (!piece.selection) {
            open = false;
            continue;
        }
        // `open` is true only after a run has received a box, so last() and first() are valid
        // here. Comparing with the run's first box is enough because a run holds a single colour.
        if (open && !(runs.last().first().color == *piece.selection)) {
            open = false;
        }
        if (!open) {
            runs.append(QList<VerseSelectionBox>());
            open = true;
        }
        runs.last().append(VerseSelectionBox{piece.rect, *piece.selection});
    }
    return runs;
}

QList<RoundedBand> verseSelectionRunShape(const QList<VerseSelectionBox> &run)
{
    QList<QRectF> lines;
    for (const VerseSelectionBox &box : run) {
        if (box.rect.isEmpty()) {
            continue;
        }
        addToLines(lines, box.rect);
    }
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const double gap = lines[i + 1].top() - lines[i].bottom();
        if (gap > 0 && gap <= lines[i].height()) {
            lines[i].setBottom(lines[i + 1].top());
        }
    }
    QList<RoundedBand> bands;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double top = i == 0 ? kRadius : 0.0;
        const double bottom = i + 1 == lines.size() ? kRadius : 0.0;
        bands.append(RoundedBand{lines[i], top, top, bottom, bottom});
    }
    return bands;
}

QList<QRectF> verseLandingLines(const QList<VerseFlashPiece> &pieces)
{
    QList<QRectF> lines;
    for (const VerseFlashPiece &piece : pieces) {
        if (piece.flashes && !piece.spacer && hasSize(piece.rect)) {
            addToLines(lines, piece.rect);
        }
    }
    return lines;
}

QList<RoundedBand> verseLandingBlock(const QList<QRectF> &input, const QRectF &flow, bool rightToLeft)
{
    QList<RoundedBand> bands;
    if (input.isEmpty()) {
        return bands;
    }
    QList<QRectF> lines = input;
    lines.first().setTop(lines.first().top() + 0.12 * lines.first().height());

    QList<QRectF> grown;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF &line = lines[i];
        const bool hasNext = i + 1 < lines.size();
        // The last line gets its own bottom as `nextTop`, so it is never bridged.
        const double nextTop = hasNext ? lines[i + 1].top() : line.bottom();
        const bool bridged = line.bottom() < nextTop && nextTop - line.bottom() <= line.height();
        double left = line.left();
        double right = line.right();
        if (hasNext) {
            // Every line but the last reaches the end of the line it stands on.
            if (rightToLeft) {
                left = std::min(left, flow.left());
            } else {
                right = std::max(right, flow.right());
            }
        }
        grown.append(QRectF(QPointF(left - 3, line.top()), QPointF(right + 3, bridged ? nextTop : line.bottom())));
    }
    for (qsizetype i = 0; i < grown.size(); ++i) {
        const QRectF &r = grown[i];
        const bool first = i == 0;
        const bool last = i + 1 == grown.size();
        const QRectF *previous = first ? nullptr : &grown[i - 1];
        const QRectF *next = last ? nullptr : &grown[i + 1];
        RoundedBand band{r};
        // Both lines were widened by the same 3, so the difference is that of the text edges. If
        // the first line starts at 60 and the second at 0, the second's top left corner stands out
        // by 60 and is rounded, while the first's bottom left stays square. `first` and `last` are
        // tested before the null pointers are read.
        band.topLeft = first || previous->left() - r.left() >= kCornerStep ? kRadius : 0.0;
        band.topRight = first || r.right() - previous->right() >= kCornerStep ? kRadius : 0.0;
        band.bottomLeft = last || next->left() - r.left() >= kCornerStep ? kRadius : 0.0;
        band.bottomRight = last || r.right() - next->right() >= kCornerStep ? kRadius : 0.0;
        bands.append(band);
    }
    return bands;
}
