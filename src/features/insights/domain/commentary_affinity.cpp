/*
 * Measures how alike commentators are in what they cover of a book or a chapter. build reads a bit
 * mask per verse, turns the masks into one row of cover flags per author, then orders the rows and
 * picks the notable pairs. Bit k of a mask stands for the author at position k of byAuthor, so the
 * two must keep the same order. Similarity throughout is the units both authors cover divided by
 * the units either covers, counted by affinityCounts.
 */
#include "features/insights/domain/commentary_affinity.h"

#include <algorithm>

namespace {

// A mask holds positions 0..63 only.
constexpr int kAffinityMaskBits = 64;

// The position is tested first because shifting a 64-bit value by 64 or more is undefined. An
// author at position 64 or beyond therefore reads as not covering.
bool affinityBit(qint64 mask, int position)
{
    return position < kAffinityMaskBits && ((quint64(mask) >> position) & 1U) != 0;
}

struct AffinityCounts
{
    int both = 0;
    int either = 0;
};

AffinityCounts affinityCounts(const QList<bool> &a, const QList<bool> &b)
{
    AffinityCounts counts;
    // Lists of unequal length are compared over the shorter one; the rows made by build all have
    // one flag per unit.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        counts.both += a.at(i) && b.at(i) ? 1 : 0;
        counts.either += a.at(i) || b.at(i) ? 1 : 0;
    }
    return counts;
}

} // namespace

// One value shared by all callers; build returns copies of it when there is too little to compare.
const CommentaryAffinity &CommentaryAffinity::empty()
{
    static const CommentaryAffinity value;
    return value;
}

CommentaryAffinityService &CommentaryAffinityService::instance()
{
    static CommentaryAffinityService service;
    return service;
}

// Flags 1, 1, 0, 1 against 1, 0, 0, 1 give 2 units in both and 3 in either, so about 0.67. Two
// rows that cover nothing score 0, not 1.
double CommentaryAffinityService::jaccard(const QList<bool> &a, const QList<bool> &b)
{
    const AffinityCounts counts = affinityCounts(a, b);
    return counts.either == 0 ? 0.0 : double(counts.both) / double(counts.either);
}

// Takes the similarity, the shared count and the apart count from one pass. For the flags 1, 1, 0,
// 1 and 1, 0, 0, 1 that is 2 shared and 3 - 2 = 1 apart.
AffinityPair CommentaryAffinityService::pair(const AffinityRow &a, const AffinityRow &b)
{
    const AffinityCounts counts = affinityCounts(a.covers, b.covers);
    return AffinityPair{a.authorId, b.authorId, counts.either == 0 ? 0.0 : double(counts.both) / double(counts.either), counts.both,
        counts.either - counts.both};
}

// Builds a greedy chain: it starts from the author who covers most and keeps adding the remaining
// row most like the current end. Neighbours are alike, but the order as a whole is not searched
// for the best one.
QList<AffinityRow> CommentaryAffinityService::clusterBySimilarity(const QList<AffinityRow> &rows)
{
    QList<AffinityRow> remaining = rows;
    // Stable, so authors with equal counts keep their incoming order and the chain comes out the
    // same for the same input.
    std::stable_sort(
        remaining.begin(), remaining.end(), [](const AffinityRow &a, const AffinityRow &b) { return a.coveredCount > b.coveredCount; });
    QList<AffinityRow> chain;
    if (remaining.isEmpty()) {
        return chain;
    }
    chain.append(remaining.takeFirst());
    while (!remaining.isEmpty()) {
        // Fetched anew in each round, because the append below can move the chain's storage and
        // leave this reference dangling.
        const AffinityRow &last = chain.constLast();
        qsizetype best = 0;
        // Below the lowest possible score, so a row is chosen even when nothing overlaps. The
        // strict comparison leaves ties to the earlier row, which covers at least as much.
        double bestScore = -1;
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            const double score = jaccard(last.covers, remaining.at(i).covers);
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        chain.append(remaining.takeAt(best));
    }
    return chain;
}

std::optional<AffinityPair> CommentaryAffinityService::closest(const QList<AffinityRow> &rows)
{
    std::optional<AffinityPair> best;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            const AffinityPair candidate = pair(rows.at(i), rows.at(j));
            // Two authors without a common unit are not close in any sense, so the result can be
            // none even with several rows.
            if (candidate.shared == 0) {
                continue;
            }
            if (!best || candidate.similarity > best->similarity) {
                best = candidate;
            }
        }
    }
    return best;
}

std::optional<AffinityPair> CommentaryAffinityService::furthest(const QList<AffinityRow> &rows)
{
    std::optional<AffinityPair> best;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            const AffinityPair candidate = pair(rows.at(i), rows.at(j));
            // Pairs with no overlap all tie at 0, so the apart count decides: authors with 5 and 6
            // separate units (11 apart) beat authors with 1 and 2 (3 apart).
            if (!best || candidate.similarity < best->similarity
                || (candidate.similarity == best->similarity && candidate.apart > best->apart)) {
                best = candidate;
            }
        }
    }
    return best;
}

CommentaryAffinity CommentaryAffinityService::build(const BookCommentary &commentary, const InsightsScope &scope) const
{
    // A comparison needs masks and at least two authors.
    if (commentary.authorBits.isEmpty() || commentary.byAuthor.size() < 2) {
        return CommentaryAffinity::empty();
    }
    const int n = int(commentary.byAuthor.size());
    // A scope without a chapter means the whole book, with chapters as units; otherwise the verses
    // of that chapter are the units.
    const bool byChapter = !scope.chapter.has_value();
    QList<int> units;
    QList<qint64> masks;
    QList<QList<int>> shareLists;
    if (byChapter) {
        for (const int chapter : commentary.chaptersWithCommentary()) {
            const QList<int> verses = commentary.versesWithCommentary(chapter);
            // Also keeps the division by verses.size() below from dividing by zero.
            if (verses.isEmpty()) {
                continue;
            }
            QList<int> counters(n, 0);
            qint64 chapterMask = 0;
            for (const int verse : verses) {
                const qint64 mask = commentary.maskAt(chapter, verse);
                for (int k = 0; k < n && k < kAffinityMaskBits; ++k) {
                    if (affinityBit(mask, k)) {
                        ++counters[k];
                    }
                }
                // One verse is enough for an author to cover the chapter; how much of it is
                // covered goes into the share.
                chapterMask |= mask;
            }
            QList<int> shares;
            shares.reserve(n);
            for (const int counter : std::as_const(counters)) {
                // Shares are whole thousandths, rounded down, of the verses that have commentary,
                // not of all verses in the chapter: 1 of 3 gives 333, read back below as 0.333.
                // The 64-bit product cannot overflow.
                shares.append(int(qint64(counter) * 1000 / verses.size()));
            }
            units.append(chapter);
            masks.append(chapterMask);
            shareLists.append(shares);
        }
    } else {
        for (const int verse : commentary.versesWithCommentary(*scope.chapter)) {
            units.append(verse);
            masks.append(commentary.maskAt(*scope.chapter, verse));
            // An empty entry keeps the three lists in step; verse rows take their share from the
            // cover flag instead.
            shareLists.append(QList<int>());
        }
    }
    // Counts units that have commentary, so a long chapter with comments on two verses still gives
    // the empty result.
    if (units.size() < 3) {
        return CommentaryAffinity::empty();
    }
    QList<AffinityRow> rows;
    for (int i = 0; i < n; ++i) {
        AffinityRow row;
        row.authorId = commentary.byAuthor.at(i).id;
        for (qsizetype j = 0; j < units.size(); ++j) {
            const bool covered = affinityBit(masks.at(j), i);
            row.covers.append(covered);
            if (byChapter) {
                const QList<int> &shares = shareLists.at(j);
                row.shares.append(i < shares.size() ? shares.at(i) / 1000.0 : 0.0);
            } else {
                row.shares.append(covered ? 1.0 : 0.0);
            }
            row.coveredCount += covered ? 1 : 0;
        }
        // Authors without a covered unit drop out here, so a row's index no longer matches its
        // mask position and authorId is what identifies it.
        if (row.coveredCount > 0) {
            rows.append(std::move(row));
        }
    }
    if (rows.size() < 2) {
        return CommentaryAffinity::empty();
    }
    CommentaryAffinity affinity;
    affinity.rows = clusterBySimilarity(rows);
    affinity.units = units;
    affinity.byChapter = byChapter;
    const double unitCount = double(units.size());
    QList<AffinityRow> selective;
    for (const AffinityRow &row : std::as_const(rows)) {
        // With 28 units the limits are 25.2 and 7: 26 or more counts as working straight through,
        // 7 or fewer as selective, and an author between them as neither.
        if (double(row.coveredCount) >= 0.9 * unitCount) {
            ++affinity.throughCount;
        }
        if (double(row.coveredCount) <= 0.25 * unitCount) {
            selective.append(row);
        }
    }
    affinity.selectiveCount = int(selective.size());
    // Searched among selective rows, since two authors who cover everything would otherwise win
    // with a similarity of 1.
    affinity.closest = closest(selective);
    // Uses the rows in author order, not the chained order, so full ties go to the pair that comes
    // first in byAuthor.
    affinity.furthest = furthest(rows);
    return affinity;
}
