#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// Line breaking of a verse flow over plain piece sizes. The reader cuts every verse into
// small pieces (a word, a space, a punctuation run, a verse-number lead) and lays them
// out here rather than through a paragraph engine, so that each word keeps its own box
// for taps, selection and marks, and poetry keeps per-line indent levels. Measuring and
// painting the pieces live with the views; this file only needs their sizes.

// Kinds of marks painted over flow pieces; only the bordered ones reserve room.
enum class VerseMarkSpanKind { wash, rule, doubleRule, box, doubleBox, circle, strike };

// How far a painted border reaches beyond its text sideways, for a piece of `height`.
double markBorderReach(VerseMarkSpanKind kind, double height);

// The measured pieces of one flow, indexed by position.
struct VerseFlowPieces
{
    QList<QSizeF> sizes;
    // Keeps the piece on the line of the piece before it (punctuation after a word).
    QList<bool> glued;
    // A plain space: advanced over, never a reason to break.
    QList<bool> spacers;
    // Room kept before and after a piece because a bordered mark starts or ends on it.
    QList<double> leadingReach;
    QList<double> trailingReach;
    // Width of a verse number that hangs in front of the line start (0 for other pieces).
    QList<double> leadWidths;
    // Width of the glued run that starts at each piece; 0 inside a run. Filled by
    // finishVerseFlowPieces.
    QList<double> runWidths;

    int count() const { return int(sizes.size()); }
    // Appends one piece with no reach and no lead.
    void append(QSizeF size, bool gluedToPrevious = false, bool isSpace = false, double leadWidth = 0.0);
};

// Fills `runWidths` from the sizes, glue flags and reaches (call after the last append).
void finishVerseFlowPieces(VerseFlowPieces &pieces);

// A bordered mark (box, double box, circle) over one flow child, by the mark's id.
struct VerseFlowBorder
{
    QString id;
    VerseMarkSpanKind kind = VerseMarkSpanKind::box;
};

// One flow child as the line breaker sees it.
struct VerseFlowChild
{
    QSizeF size;
    bool glued = false;
    bool spacer = false;
    // A whitespace token: its marks neither paint nor extend a border.
    bool whitespace = false;
    double leadWidth = 0.0;
    // The bordered marks over the child, in order; other kinds reserve no room.
    QList<VerseFlowBorder> borders;
};

// Measures the children: border room is kept before the first and after the last child
// of every bordered mark (9 % of the height more where a glued neighbour touches the
// border), and the run widths count that room.
VerseFlowPieces measureVerseFlowChildren(const QList<VerseFlowChild> &children);

// At every index that is 0 or not glued: its width plus the widths of the glued pieces
// directly after it; 0 elsewhere.
QList<double> lineGlueRunWidths(const QList<double> &widths, const QList<bool> &glued);

// The line state of one layout run.
struct VerseFlowLines
{
    // Pieces that must begin a new line, with that line's indent level.
    std::map<int, int> lineStarts;
    double levelIndent = 0.0;
    // Hanging indent of continuation lines.
    double indent = 0.0;
    // Extra start margin of every line whose left edge is not positive.
    double gutter = 0.0;

    double levelOffset = 0.0;
    bool hanging = true;
    bool wrapped = false;

    double inset() const { return levelOffset + (wrapped && hanging ? indent : 0.0); }
};

// Receives (piece index, x from the start side, line top y, piece width) for every piece.
using VerseFlowPlace = std::function<void(int, double, double, double)>;
// Maps a line's top y to that line's left edge (a drop cap pushes the first lines in).
using VerseFlowEdge = std::function<std::optional<double>(double)>;

// Breaks the pieces into lines no wider than `maxWidth` and returns the total height.
// `place` may be empty (a dry run that only measures).
double layoutVerseFlow(const VerseFlowPieces &pieces, VerseFlowLines &lines, const VerseFlowPlace &place, double maxWidth,
    const VerseFlowEdge &edge = {}, double widestEdge = 0.0);

// Where the children of a laid-out flow sit, from the flow's top-left corner.
struct VerseFlowPlacement
{
    QList<QPointF> positions;
    double width = 0.0;
    double height = 0.0;
};

// A whole flow laid out `maxWidth` wide (an infinite or NaN width counts as 0).
// Right to left, every offset mirrors: x' = width - x - child width.
VerseFlowPlacement placeVerseFlow(const VerseFlowPieces &pieces, VerseFlowLines lines, double maxWidth, bool rightToLeft,
    const VerseFlowEdge &edge = {}, double widestEdge = 0.0);
// The height placeVerseFlow would give, placing nothing.
double dryVerseFlowHeight(
    const VerseFlowPieces &pieces, VerseFlowLines lines, double maxWidth, const VerseFlowEdge &edge = {}, double widestEdge = 0.0);
