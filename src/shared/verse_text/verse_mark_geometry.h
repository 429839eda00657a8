#pragma once

#include "shared/verse_text/verse_mark_decorations.h"
#include "utils/color.h"

#include <QList>
#include <QRectF>

#include <optional>

// Where the user's marks are drawn over laid-out flow pieces: the fragments a mark makes
// per line and the shapes, strokes, opacities and dashes of each kind. Painting only
// turns these values into paths.

// One flow piece's share of the mark pass: its rectangle on the canvas and the marks over
// it. A whitespace piece adds nothing itself; a mark's fragment still spans it when the
// words on both sides carry the mark.
struct VerseMarkBox
{
    QRectF rect;
    QList<VerseMarkSpanInfo> marks;
    bool whitespace = false;
    // A hanging verse number inside the piece, which rules keep clear of.
    double leadWidth = 0.0;

    // `rect` without the hanging verse number (its start side moves in by `leadWidth`).
    QRectF wordsRect(bool rightToLeft) const;
};

// Whether a piece with these marks takes part in the pass under the text (`overText`
// false: everything but strikes) or over it (strikes only).
bool verseMarkPassIncludes(const QList<VerseMarkSpanInfo> &marks, bool overText);

// One mark on one line: the merged rectangle of its pieces and the mark merged last.
struct VerseMarkFragment
{
    QRectF rect;
    VerseMarkSpanInfo mark;
};

// The fragments of one pass, in the order their first piece comes. A mark's pieces merge
// while their tops differ by less than 0.5; rules use the pieces' words rectangles.
QList<VerseMarkFragment> verseMarkFragments(const QList<VerseMarkBox> &boxes, bool overText, bool rightToLeft);

// A wash: a band of radius 3 in the wash colour (which already carries the reader's
// strength) at `opacity`.
struct VerseMarkWashShape
{
    QRectF band;
    double radius = 3.0;
    Color colour;
    double opacity = 1.0;
};
// None when the band is empty.
std::optional<VerseMarkWashShape> verseMarkWash(const VerseMarkFragment &fragment, double t);

// The lines of a ruled kind: their thickness and the y of each.
struct MarkRuleLines
{
    double thickness = 0.0;
    QList<double> ys;
};
// Without metrics the font size is H / 1.62 and the baseline lies at 70 % of H.
MarkRuleLines markRuleLines(VerseMarkSpanKind kind, const std::optional<VerseMarkTextMetrics> &metrics, double height, double top);

struct VerseMarkRuleShape
{
    MarkRuleLines lines;
    double left = 0.0;
    double right = 0.0;
    Color colour;
    double opacity = 1.0;
};
// None for an empty fragment or a kind that is not ruled.
std::optional<VerseMarkRuleShape> verseMarkRule(const VerseMarkFragment &fragment, double t);

// Marching dashes along a ring, in logical pixels.
struct MarkDashPattern
{
    double dash = 7.0;
    double gap = 7.0;
};
MarkDashPattern markDashPattern(MarkupAnimation animation);
// The stretches [from, to) of an outline `length` long that dashes cover when they have
// travelled `phase` (either way round; the remainder is taken non-negative). A pattern
// whose period is not positive gives one stretch over the whole outline.
QList<std::pair<double, double>> markDashIntervals(double length, MarkDashPattern pattern, double phase);
// How far into its period the dash pattern starts: `phase` modulo `period`, never
// negative (std::fmod keeps the sign of a backwards phase).
double markDashOffset(double phase, double period);

struct VerseMarkRing
{
    QRectF rect;
    double radius = 0.0;
};

// A box, double box or circle: its rings (a double box has an outer one), the stroke and
// its opacity, the fill, and whether and how far the dashes march.
struct VerseMarkBorderShape
{
    QList<VerseMarkRing> rings;
    double stroke = 2.0;
    Color colour;
    double opacity = 1.0;
    std::optional<Color> fill;
    double fillOpacity = 1.0;
    bool marching = false;
    MarkDashPattern dashes;
    double phase = 0.0;
};
// None when the outline is empty or the kind is not bordered.
std::optional<VerseMarkBorderShape> verseMarkBorder(const VerseMarkFragment &fragment, double t);

bool isRuledMarkKind(VerseMarkSpanKind kind);
bool isBorderedMarkKind(VerseMarkSpanKind kind);
