/*
 * Groups a book's commentators into century columns and words the bars and roster rows drawn from
 * them. The grouping also finds the largest entry total, which the bar height takes as its scale,
 * and counts the undated rows, which the explanation reports. The functions keep no state, so the
 * caller carries these values from one to the next.
 */
#include "features/insights/domain/commentary_coverage_plan.h"

#include "services/commentary/catalog_periods.h"

#include <QMap>
#include <QStringList>

#include <algorithm>

namespace CommentaryCoveragePlan {

CoverageCenturies centuries(const BookCommentary &commentary, const CommentatorDirectory &directory)
{
    CoverageCenturies out;
    // Keys ascend: BC first.
    QMap<int, CoverageCentury> byCentury;
    for (const BookCommentaryAuthor &author : commentary.byAuthor) {
        const std::optional<Commentator> entry = directory[author.id];
        const int century = entry ? entry->century : 0;
        if (century == 0) {
            ++out.undated;
            continue;
        }
        // The first commentator of a century creates its zeroed column here; later ones add to it.
        CoverageCentury &column = byCentury[century];
        column.century = century;
        column.notes += author.notes;
        column.commentators += 1;
    }
    for (const CoverageCentury &column : std::as_const(byCentury)) {
        out.columns.append(column);
        out.maxNotes = std::max(out.maxNotes, column.notes);
    }
    return out;
}

// With a maximum of 400, 200 entries give 23, while 10 would give 1.15 and are raised to 3.
double barHeight(int notes, int maxNotes)
{
    if (maxNotes == 0) {
        return kBarTallest;
    }
    return std::clamp(kBarTallest * double(notes) / double(maxNotes), kBarShortest, kBarTallest);
}

QString explanation(int undated)
{
    const QString text = QStringLiteral("Bar height is commentary entries on this book; the number above it is how many commentators.");
    return undated > 0 ? text + QLatin1Char(' ') + QString::number(undated) + QStringLiteral(" undated.") : text;
}

QString rosterDetail(const std::optional<Commentator> &commentator)
{
    // An entry without indexed books would otherwise claim 0 of 66.
    if (!commentator || commentator->books.isEmpty()) {
        return QString();
    }
    QStringList parts;
    if (commentator->century > 0) {
        parts << centuryShortName(commentator->century);
    }
    parts << QString::number(commentator->bookCount()) + QStringLiteral(" of 66 books");
    return parts.join(QStringLiteral(" \u00b7 "));
}

} // namespace CommentaryCoveragePlan
