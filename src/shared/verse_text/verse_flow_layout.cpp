/*
 * Breaks a flow of measured pieces into lines. measureVerseFlowChildren records sizes, reserves
 * room for bordered marks and finishes with the glued run widths that layoutVerseFlow needs to
 * decide its breaks. placeVerseFlow and dryVerseFlowHeight drive that same walk, one storing
 * positions and the other nothing, so their heights agree. The walk changes the line state it is
 * given, which is why both take VerseFlowLines by value.
 */
#include "shared/verse_text/verse_flow_layout.h"

#include <algorithm>
#include <cmath>

// For a height of 20 a box reaches 4, a circle 4.8 and a double box 5.7.
double markBorderReach(VerseMarkSpanKind kind, double height)
{
    const double spread = kind == VerseMarkSpanKind::circle ? 0.19 : 0.15;
    // Half the stroke; the double box adds its outer ring 2.2 further out.
    const double stroke = kind == VerseMarkSpanKind::doubleBox ? 2.2 + 0.5 : 1.0;
    return height * spread + stroke;
}

void VerseFlowPieces::append(QSizeF size, bool gluedToPrevious, bool isSpace, double leadWidth)
{
    // The parallel lists must grow together, since the layout reads them by one index. `runWidths`
    // is filled separately because it depends on pieces that follow.
    sizes.append(size);
    glued.append(gluedToPrevious);
    spacers.append(isSpace);
    leadingReach.append(0.0);
    trailingReach.append(0.0);
    leadWidths.append(leadWidth);
}

QList<double> lineGlueRunWidths(const QList<double> &widths, const QList<bool> &glued)
{
    const qsizetype n = widths.size();
    QList<double> runs(n, 0.0);
    qsizetype start = -1;
    for (qsizetype i = 0; i < n; ++i) {
        // Piece 0 opens a run even when flagged as glued, so `start` is valid before the first
        // sum. Widths 30, 5, 4 with only the second glued give 35, 0, 4.
        if (i == 0 || !glued.value(i)) {
            start = i;
        }
        runs[start] += widths[i];
    }
    return runs;
}

void finishVerseFlowPieces(VerseFlowPieces &pieces)
{
    const int n = pieces.count();
    QList<double> effective(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double width = pieces.sizes[i].width();
        // A glued piece carries the border room between it and its neighbour, so that a
        // run measured for fitting is as wide as it will be placed.
        effective[i] = (pieces.glued[i] && i > 0) ? pieces.trailingReach[i - 1] + pieces.leadingReach[i] + width : width;
    }
    pieces.runWidths = lineGlueRunWidths(effective, pieces.glued);
}

VerseFlowPieces measureVerseFlowChildren(const QList<VerseFlowChild> &children)
{
    VerseFlowPieces pieces;
    struct Extent
    {
        VerseMarkSpanKind kind;
        int first;
        int last;
    };
    // Ids in the order first met, so that equal inputs give equal rooms.
    std::optional<QList<std::pair<QString, Extent>>> extents;
    for (int i = 0; i < children.size(); ++i) {
        const VerseFlowChild &child = children[i];
        pieces.append(child.size, child.glued, child.spacer, child.leadWidth);
        // The piece is appended before this test so that piece and child indexes stay equal.
        if (child.whitespace) {
            continue;
        }
        for (const VerseFlowBorder &border : child.borders) {
            if (border.kind != VerseMarkSpanKind::box && border.kind != VerseMarkSpanKind::circle
                && border.kind != VerseMarkSpanKind::doubleBox) {
                continue;
            }
            if (!extents) {
                extents.emplace();
            }
            // The first sighting of an id fixes both ends and later ones move only `last`. A mark
            // over children 2 to 5 therefore reserves room before 2 and after 5, with none in
            // between.
            auto found = std::find_if(extents->begin(), extents->end(), [&](const auto &entry) { return entry.first == border.id; });
            if (found == extents->end()) {
                extents->append({border.id, Extent{border.kind, i, i}});
            } else {
                found->second.last = i;
            }
        }
    }
    if (extents) {
        const int n = pieces.count();
        for (const auto &[id, extent] : std::as_const(*extents)) {
            // A glued neighbour has no space glyph between it and the border.
            const double firstHeight = pieces.sizes[extent.first].height();
            double before = markBorderReach(extent.kind, firstHeight);
            if (pieces.glued[extent.first] && extent.first > 0) {
                before += 0.09 * firstHeight;
            }
            // Marks that start on the same piece share the widest room instead of adding theirs
            // up.
            pieces.leadingReach[extent.first] = std::max(pieces.leadingReach[extent.first], before);
            const double lastHeight = pieces.sizes[extent.last].height();
            double after = markBorderReach(extent.kind, lastHeight);
            if (extent.last + 1 < n && pieces.glued[extent.last + 1]) {
                after += 0.09 * lastHeight;
            }
            pieces.trailingReach[extent.last] = std::max(pieces.trailingReach[extent.last], after);
        }
    }
    // Must come after the reaches are set, because the run widths include them.
    finishVerseFlowPieces(pieces);
    return pieces;
}

// Walks the pieces once, keeping x, the line's top y and its tallest piece. A line's height is
// known only when the line ends, so y advances at the next break and the last line is added in the
// return value. No pieces give a height of 0.
double layoutVerseFlow(const VerseFlowPieces &pieces, VerseFlowLines &lines, const VerseFlowPlace &place, double maxWidth,
    const VerseFlowEdge &edge, double widestEdge)
{
    double y = 0.0;
    double lineHeight = 0.0;

    double room = 0.0;
    double lineStart = 0.0;
    // Reads `y` and the wrapped and indent state, so these must be updated before each call.
    auto startLine = [&] {
        const double left = edge ? edge(y).value_or(0.0) : 0.0;
        room = lines.inset() + (left > 0.0 ? 0.0 : lines.gutter);
        lineStart = left + room;
    };
    startLine();

    double x = lineStart;
    bool runFits = true;
    bool atLineStart = false;

    for (int i = 0; i < pieces.count(); ++i) {
        const double width = pieces.sizes[i].width();
        const double height = pieces.sizes[i].height();
        const bool glued = pieces.glued[i];

        if (const auto forced = lines.lineStarts.find(i); forced != lines.lineStarts.end()) {
            const int level = forced->second;
            // Levels 0 and 1 both start without an offset, but level 0 also turns the hanging
            // indent off. With a level indent of 12, level 3 starts at 24.
            lines.levelOffset = level >= 1 ? (level - 1) * lines.levelIndent : 0.0;
            lines.hanging = level > 0;
            lines.wrapped = false;
            if (i > 0) {
                y += lineHeight;
                lineHeight = 0.0;
            }
            startLine();
            x = lineStart;
            atLineStart = true;
        }

        if (!glued) {
            const double continuationStart = std::max(widestEdge, lines.gutter) + lines.levelOffset + (lines.hanging ? lines.indent : 0.0);
            // Asks whether the whole run would fit on the most indented continuation line, and the
            // answer holds for the glued pieces that follow. At a width of 100 with continuation
            // lines starting at 20, a run of 60 and 30 does not fit, so its pieces may break
            // separately.
            runFits = continuationStart + pieces.runWidths.value(i) <= maxWidth;
        }

        double breakWidth = 0.0;
        if (!pieces.spacers[i]) {
            // A run that fits is tested as a whole at its first piece, and its glued pieces then
            // ask for no break. A spacer keeps 0 and may run past the edge.
            breakWidth = runFits ? (glued ? 0.0 : pieces.runWidths.value(i)) : width;
        }

        double leading = x > lineStart ? pieces.leadingReach[i] : 0.0;

        // Requiring x beyond the line start keeps an over-wide piece from breaking again and
        // leaving an empty line.
        if (x > lineStart && breakWidth > 0.0 && x + leading + breakWidth > maxWidth) {
            y += lineHeight;
            lineHeight = 0.0;
            lines.wrapped = true;
            startLine();
            x = lineStart;
            leading = 0.0;
            atLineStart = true;
        }

        // Zero-width pieces leave the flag set, so the lead still hangs from the first visible
        // piece. With a line start of 24 and a lead of 18 that piece begins at 6. Without room in
        // front it is not pulled back. The flag begins false, so an unforced first line does not
        // hang its lead.
        if (atLineStart && width > 0.0) {
            if (room > 0.0) {
                x -= pieces.leadWidths[i];
            }
            atLineStart = false;
        }

        if (place) {
            place(i, x + leading, y, width);
        }
        x += leading + width + pieces.trailingReach[i];
        lineHeight = std::max(lineHeight, height);
    }
    return y + lineHeight;
}

namespace {

double usableWidth(double maxWidth)
{
    // An infinite width would send mirrored positions to infinity.
    return std::isfinite(maxWidth) ? maxWidth : 0.0;
}

} // namespace

VerseFlowPlacement placeVerseFlow(
    const VerseFlowPieces &pieces, VerseFlowLines lines, double maxWidth, bool rightToLeft, const VerseFlowEdge &edge, double widestEdge)
{
    VerseFlowPlacement placement;
    placement.width = usableWidth(maxWidth);
    placement.positions.resize(pieces.count());
    const double width = placement.width;
    placement.height = layoutVerseFlow(
        pieces, lines,
        [&](int index, double x, double y, double childWidth) {
            // At a width of 100, a piece 30 wide at x 10 lands at 60 when mirrored.
            placement.positions[index] = QPointF(rightToLeft ? width - x - childWidth : x, y);
        },
        width, edge, widestEdge);
    return placement;
}

double dryVerseFlowHeight(
    const VerseFlowPieces &pieces, VerseFlowLines lines, double maxWidth, const VerseFlowEdge &edge, double widestEdge)
{
    return layoutVerseFlow(pieces, lines, {}, usableWidth(maxWidth), edge, widestEdge);
}
