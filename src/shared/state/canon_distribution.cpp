/*
 * Groups counts per book by division in one pass, building two lists in step. A division enters
 * both the totals and the book lists at its first counted book, so in the result both hold the
 * same divisions in the same order.
 */
#include "shared/state/canon_distribution.h"

#include <algorithm>

CanonDistribution::BookCounts CanonDistribution::booksOf(BibleCanonDivision division) const
{
    for (const auto &entry : bookCounts) {
        if (entry.first == division) {
            return entry.second;
        }
    }
    return {};
}

CanonDistribution CanonDistribution::fromCounts(const QList<std::pair<QString, int>> &countsByBook)
{
    CanonDistribution distribution;
    for (const auto &[bookId, count] : countsByBook) {
        // A division whose books all lack a positive count therefore gets no entry at all.
        if (count <= 0) {
            continue;
        }
        const BibleCanonDivision division = divisionForBookId(bookId);
        auto total = std::find_if(distribution.divisionCounts.begin(), distribution.divisionCounts.end(),
            [&](const auto &entry) { return entry.first == division; });
        if (total == distribution.divisionCounts.end()) {
            distribution.divisionCounts.append({division, count});
            distribution.bookCounts.append({division, {{bookId, count}}});
            continue;
        }
        total->second += count;
        // This search can't miss, because the division got its book list together with its total;
        // the result is used without a check for that reason.
        auto books = std::find_if(
            distribution.bookCounts.begin(), distribution.bookCounts.end(), [&](const auto &entry) { return entry.first == division; });
        books->second.append({bookId, count});
    }
    return distribution;
}
