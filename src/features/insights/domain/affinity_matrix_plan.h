#pragma once

#include "features/insights/domain/commentary_affinity.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

// One cell of a commentator's strip, in strip coordinates.
struct AffinityStripCell
{
    QRectF rect;
    double radius = 0;
    bool covered = false;
    // Of the covered fill, or of the empty fill (the border colour) for an uncovered cell.
    double opacity = 0;

    bool operator==(const AffinityStripCell &) const = default;
};

namespace AffinityMatrixPlan {

constexpr int kCollapsedRows = 8;
constexpr double kStripHeight = 13;
// The axis lines up with the strips: the band's padding and name column on the left; its
// count column, the row's chevron and padding on the right.
constexpr double kAxisLeftInset = 108;
constexpr double kAxisRightInset = 56;

// The cells painted for `row` at `size`: one per unit, W / n wide less a 1-pixel gap above
// 3.5 pixels; uncovered units are left out below 2 pixels.
QList<AffinityStripCell> stripCells(const AffinityRow &row, bool byChapter, QSizeF size);

// "ch. 1" / "v. 1", "28 chapters" / "40 verses", and the last unit bare.
struct Axis
{
    QString first;
    QString middle;
    QString last;
};
Axis axis(const CommentaryAffinity &affinity);

// A band's spoken name: "Matthew Henry, 12 of 28. Open their page.".
QString bandLabel(const QString &name, int covered, int units);

// "Show 5 more", or "Show fewer" when everything is shown; empty when nothing is hidden.
QString toggleText(qsizetype total, qsizetype collapsed, bool showAll);

// A sentence under the strips: a bold label then the sentence itself.
struct Sentence
{
    QString label;
    // The label in the primary colour; otherwise in the secondary text colour.
    bool primaryLabel = false;
    QString text;

    bool operator==(const Sentence &) const = default;
};

// The two kinds of reader, the selective pair that agree most and the pair furthest apart,
// each only when it says something; names through `nameOf`.
QList<Sentence> sentences(const CommentaryAffinity &affinity, const std::function<QString(const QString &)> &nameOf);

} // namespace AffinityMatrixPlan
