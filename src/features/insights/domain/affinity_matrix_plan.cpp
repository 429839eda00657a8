/*
 * Turns a finished CommentaryAffinity into what the matrix shows: strip rectangles, axis labels,
 * spoken names and English sentences. Nothing is kept between calls, so the functions can be
 * called in any order. The byChapter flag picks both the wording and the opacity rule, so a strip
 * needs the same flag its affinity was built with.
 */
#include "features/insights/domain/affinity_matrix_plan.h"

#include <algorithm>

namespace AffinityMatrixPlan {

QList<AffinityStripCell> stripCells(const AffinityRow &row, bool byChapter, QSizeF size)
{
    QList<AffinityStripCell> cells;
    const qsizetype n = row.covers.size();
    const double w = size.width();
    if (n == 0 || w <= 0) {
        return cells;
    }
    // c is the pitch from one cell to the next, gap included. A strip 280 wide with 28 units has c
    // = 10, so the cells are 9 wide with radius 2.
    const double c = w / double(n);
    const double gap = c > 3.5 ? 1.0 : 0.0;
    const double radius = c > 5 ? 2.0 : 0.5;
    // Below half a pixel the lower bound 0.5 would exceed the upper bound c, which std::clamp does
    // not allow, so the pitch is used as it is.
    const double width = c < 0.5 ? c : std::clamp(c - gap, 0.5, c);
    for (qsizetype i = 0; i < n; ++i) {
        const bool covered = row.covers.at(i);
        // Skipping a cell shifts nothing, because x comes from the unit's index and not from the
        // number of cells made so far.
        if (!covered && c < 2.0) {
            continue;
        }
        double opacity = 0.3;
        if (covered) {
            // A row may hold fewer shares than covers; a missing share counts as 0. By chapter, a
            // share of 0.5 gives 0.625 and a full share 0.95, while verses have no degrees and
            // take 0.85.
            const double share = i < row.shares.size() ? std::clamp(row.shares.at(i), 0.0, 1.0) : 0.0;
            opacity = byChapter ? share * 0.65 + 0.3 : 0.85;
        }
        cells.append(AffinityStripCell{QRectF(double(i) * c, 0, width, size.height()), radius, covered, opacity});
    }
    return cells;
}

Axis axis(const CommentaryAffinity &affinity)
{
    // constFirst and constLast below need at least one unit.
    if (affinity.units.isEmpty()) {
        return {};
    }
    const QString first = QString::number(affinity.units.constFirst());
    return Axis{(affinity.byChapter ? QStringLiteral("ch. ") : QStringLiteral("v. ")) + first,
        QString::number(affinity.units.size()) + (affinity.byChapter ? QStringLiteral(" chapters") : QStringLiteral(" verses")),
        QString::number(affinity.units.constLast())};
}

QString bandLabel(const QString &name, int covered, int units)
{
    return name + QStringLiteral(", ") + QString::number(covered) + QStringLiteral(" of ") + QString::number(units)
        + QStringLiteral(". Open their page.");
}

QString toggleText(qsizetype total, qsizetype collapsed, bool showAll)
{
    // Tested before the totals, so an expanded list can be folded again whatever its length.
    if (showAll) {
        return QStringLiteral("Show fewer");
    }
    if (total <= collapsed) {
        return QString();
    }
    return QStringLiteral("Show ") + QString::number(total - collapsed) + QStringLiteral(" more");
}

QList<Sentence> sentences(const CommentaryAffinity &affinity, const std::function<QString(const QString &)> &nameOf)
{
    QList<Sentence> out;
    const QString unit = affinity.byChapter ? QStringLiteral("chapters") : QStringLiteral("verses");
    if (affinity.throughCount > 0 || affinity.selectiveCount > 0) {
        out.append(Sentence{QStringLiteral("Two kinds of reader"), true,
            QString::number(affinity.throughCount) + QStringLiteral(" work straight through this ")
                + (affinity.byChapter ? QStringLiteral("book") : QStringLiteral("chapter")) + QStringLiteral("; ")
                + QString::number(affinity.selectiveCount) + QStringLiteral(" pick their places.")});
    }
    // The closest pair is chosen among selective readers, so the sentence needs two of them.
    if (affinity.closest && affinity.selectiveCount > 1) {
        // shared counts units both authors cover, apart those that one of them covers alone:
        // verses 1, 2, 3 against 2, 3, 4 give 2 shared and 2 apart.
        const AffinityPair &pair = *affinity.closest;
        out.append(Sentence{QStringLiteral("Selective, yet together"), false,
            nameOf(pair.authorA) + QStringLiteral(" and ") + nameOf(pair.authorB) + QStringLiteral(" stop at the same ")
                + QString::number(pair.shared) + QLatin1Char(' ') + unit + QStringLiteral(", ") + QString::number(pair.apart)
                + QStringLiteral(" apart.")});
    }
    // An apart of 0 means that both cover exactly the same units, so there is no distance to
    // report.
    if (affinity.furthest && affinity.furthest->apart > 0) {
        const AffinityPair &pair = *affinity.furthest;
        const QString common = pair.shared > 0 ? QString::number(pair.shared) + QLatin1Char(' ') + unit + QStringLiteral(" in common")
                                               : QStringLiteral("no ") + unit + QStringLiteral(" in common");
        out.append(Sentence{QStringLiteral("Furthest apart"), false,
            nameOf(pair.authorA) + QStringLiteral(" and ") + nameOf(pair.authorB) + QStringLiteral(" \u2014 ") + common
                + QStringLiteral(", ") + QString::number(pair.apart) + QStringLiteral(" apart.")});
    }
    return out;
}

} // namespace AffinityMatrixPlan
