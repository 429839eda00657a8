/*
 * Sorts a commentator's entry counts into testaments and gives the shade and wording of each
 * book's cell. The shade needs canonCoverageMax of the same counts first, since opacity is
 * relative to the busiest book. A count of 0 means not covered throughout.
 */
#include "features/insights/domain/canon_coverage.h"

#include <algorithm>
#include <cmath>

QString CanonCoverageHalf::header() const
{
    return QStringLiteral("%1 · %2 of %3").arg(label).arg(covered).arg(books.size());
}

QList<CanonCoverageHalf> canonCoverageHalves(const QList<CanonBook> &books, const QHash<QString, int> &counts)
{
    if (books.isEmpty()) {
        return {};
    }
    qsizetype split = -1;
    for (qsizetype i = 0; i < books.size(); ++i) {
        if (books.at(i).id == QLatin1String("matthew")) {
            split = i;
            break;
        }
    }
    const auto half = [&counts](const QString &label, const QList<CanonBook> &part) {
        CanonCoverageHalf made{label, part, 0};
        for (const CanonBook &book : part) {
            // A book missing from the map reads as 0, the same as one with no entries; the
            // comparison adds 1 or 0.
            made.covered += counts.value(book.id) > 0;
        }
        return made;
    };
    // Covers both -1 (not found) and 0 (found first): in either case no books stand before the
    // split.
    if (split <= 0) {
        return {half(QStringLiteral("Old Testament"), books)};
    }
    return {half(QStringLiteral("Old Testament"), books.mid(0, split)), half(QStringLiteral("New Testament"), books.mid(split))};
}

int canonCoverageMax(const QHash<QString, int> &counts)
{
    int max = 0;
    for (const int count : counts) {
        max = std::max(max, count);
    }
    return max;
}

double canonCoverageOpacity(int count, int max)
{
    if (count <= 0 || max <= 0) {
        return 0;
    }
    // The root lifts small counts: 1 entry against a maximum of 100 gives 0.1 × 0.62 + 0.28 =
    // 0.342, where a plain ratio would give about 0.286.
    return std::sqrt(double(count) / double(max)) * 0.62 + 0.28;
}

QString canonCoverageEntries(int count)
{
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count);
}

QString canonCoverageTooltip(const QString &bookName, int count)
{
    return bookName + (count > 0 ? QStringLiteral(" · ") + canonCoverageEntries(count) : QStringLiteral(" · not covered"));
}

QString canonCoverageSpoken(const QString &bookName, int count)
{
    return bookName + (count > 0 ? QStringLiteral(", ") + canonCoverageEntries(count) : QStringLiteral(", not covered"));
}
