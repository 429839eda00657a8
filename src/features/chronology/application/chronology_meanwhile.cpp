// The Meanwhile searches: which passages of other books the chronology dates to the same
// or nearby years as a passage, and, before the dated record, by the text's own count of
// years from creation.

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/harmony_index.h"
#include "features/chronology/application/meanwhile_texts.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Caps what one book can add, so that a book with many passages of the time does not crowd the
// others out of the list.
constexpr int kMeanwhilePerBook = 4;
constexpr int kMeanwhileDefaultReach = 15;

// A gap that cannot be measured comes out as 0, the same as an overlap. concurrentWith therefore
// drops such passages itself before it sorts; where nothing has a measurable gap, the order falls
// through to the later tie-breaks in isNearer.
int yearDistance(const Pericope &reference, const Pericope &other)
{
    return std::abs(reference.yearsFrom(other).value_or(0));
}

// The count gap from `reference` to `other` in years from creation: positive when `other`
// begins after the reference ends, negative when it ends before the reference begins.
std::optional<int> countGapFrom(const Pericope &reference, const Pericope &other)
{
    // Without a starting count on both sides there is nothing to measure; beforeRecordWith then
    // shows the gap as 0.
    if (!reference.amStart || !other.amStart) {
        return std::nullopt;
    }
    // A missing end makes the passage a single year. For a reference of 130 to 230, a passage at
    // 235 gives 5, one of 100 to 120 gives -10, and one of 200 to 300 overlaps and gives 0.
    const int referenceEnd = reference.amEnd.value_or(*reference.amStart);
    const int otherEnd = other.amEnd.value_or(*other.amStart);
    if (*other.amStart > referenceEnd) {
        return *other.amStart - referenceEnd;
    }
    if (*reference.amStart > otherEnd) {
        return otherEnd - *reference.amStart;
    }
    return 0;
}

// Separates passages that yearDistance cannot, since every overlapping one is 0 years away. A
// passage without a year is measured as if it lay at year 0.
double midpointGapFrom(const Pericope &reference, const Pericope &other)
{
    return std::abs(other.year().value_or(0.0) - reference.year().value_or(0.0));
}

// Nearer to `reference` first: by year distance, then by midpoint, then by place in the book.
bool isNearer(const Pericope &reference, const Pericope &a, const Pericope &b)
{
    const int da = yearDistance(reference, a);
    const int db = yearDistance(reference, b);
    if (da != db) {
        return da < db;
    }
    const double ya = midpointGapFrom(reference, a);
    const double yb = midpointGapFrom(reference, b);
    if (ya != yb) {
        return ya < yb;
    }
    return std::pair(a.startChapter, a.startVerse) < std::pair(b.startChapter, b.startVerse);
}

void sortByNearness(QList<Pericope> &list, const Pericope &reference)
{
    std::stable_sort(list.begin(), list.end(), [&](const Pericope &a, const Pericope &b) { return isNearer(reference, a, b); });
}

// At most four of `list`, the first passage of distinct chapters preferred, nearest first.
QList<Pericope> spreadOverChapters(const QList<Pericope> &list, const Pericope &reference)
{
    // The order of `list` decides which passage stands for its chapter: concurrentWith passes it
    // nearest first, so the nearest of each chapter is kept, while beforeRecordWith passes the
    // index's own order. Passages starting in chapters 1, 1, 2, 3, 4 give 1, 2, 3, 4 and drop the
    // second of chapter 1; chapters 1, 1, 2 leave room, so all three stay.
    QList<Pericope> firsts;
    QList<Pericope> rest;
    QSet<int> seen;
    for (const Pericope &pericope : list) {
        if (seen.contains(pericope.startChapter)) {
            rest.append(pericope);
        } else {
            seen.insert(pericope.startChapter);
            firsts.append(pericope);
        }
    }
    QList<Pericope> chosen = firsts.mid(0, kMeanwhilePerBook);
    for (const Pericope &pericope : rest) {
        if (chosen.size() >= kMeanwhilePerBook) {
            break;
        }
        chosen.append(pericope);
    }
    // The repeats were added behind the distinct chapters, so the choice has to be sorted again
    // before its first element is the nearest one.
    sortByNearness(chosen, reference);
    return chosen;
}

// A book whose passages all carry the first one's date is dated as one block: its
// chapter count, the largest end chapter; none for a single passage.
std::optional<int> wholeBookChapterCount(const QList<Pericope> &passages)
{
    if (passages.size() < 2) {
        return std::nullopt;
    }
    const Pericope &first = passages.first();
    int chapters = 0;
    for (const Pericope &pericope : passages) {
        // One passage with a different bound is enough to treat the book as separately dated
        // passages.
        if (pericope.low != first.low || pericope.high != first.high) {
            return std::nullopt;
        }
        chapters = std::max(chapters, pericope.endChapter);
    }
    return chapters;
}

bool isBeforeRecordPassage(const Pericope &pericope)
{
    return pericope.isPrehistory();
}

} // namespace

// An era id that eraById does not know falls back to the default reach. The search and the "within
// years" heading both take their limit from here, so they agree.
int ChronologyIndex::reachFor(const Pericope &pericope) const
{
    const std::optional<BibleEra> era = eraById(pericope.era);
    return era ? era->reach : kMeanwhileDefaultReach;
}

// Collects at most one group per other book, sorts the groups by their nearest passage and then
// flattens them, so a book's rows stay together even when another book has a passage that lies
// between them in time.
QList<MeanwhileMatch> ChronologyIndex::concurrentWith(const Pericope &reference) const
{
    // A reference before the record has no years to compare; beforeRecordWith answers for it, and
    // returns nothing for the references handled here.
    if (reference.isPrehistory()) {
        return {};
    }
    const int reach = reachFor(reference);
    struct Group
    {
        int bookIndex = 0;
        QList<Pericope> passages;
        std::optional<int> chapters;
    };
    QList<Group> groups;
    for (qsizetype b = 0; b < m_books.size(); ++b) {
        const QString &book = m_books[b];
        if (book == reference.book) {
            continue;
        }
        const QList<Pericope> &passages = m_byBook[book];
        QList<Pericope> matching;
        for (const Pericope &pericope : passages) {
            const std::optional<int> d = reference.yearsFrom(pericope);
            // The reach is inclusive on both sides: with a reach of 15, passages 15 years earlier
            // or later are kept and one 16 years away is not. A passage without a measurable gap
            // is skipped rather than taken as 0.
            if (d && std::abs(*d) <= reach) {
                matching.append(pericope);
            }
        }
        if (matching.isEmpty()) {
            continue;
        }
        // The test looks at all the book's passages, not just the matching ones, because a dated
        // block must cover the whole book. As they share one date, the first can stand for all of
        // them in a single row.
        if (const std::optional<int> chapters = wholeBookChapterCount(passages)) {
            groups.append(Group{int(b), {passages.first()}, chapters});
        } else {
            sortByNearness(matching, reference);
            groups.append(Group{int(b), spreadOverChapters(matching, reference), std::nullopt});
        }
    }
    // Only the first passage of each group is compared, which works because both branches above
    // put the nearest one there. The book index settles full ties, so the order follows the
    // index's book order.
    std::stable_sort(groups.begin(), groups.end(), [&](const Group &a, const Group &b) {
        const Pericope &ga = a.passages.first();
        const Pericope &gb = b.passages.first();
        const int da = yearDistance(reference, ga);
        const int db = yearDistance(reference, gb);
        if (da != db) {
            return da < db;
        }
        const double ya = midpointGapFrom(reference, ga);
        const double yb = midpointGapFrom(reference, gb);
        if (ya != yb) {
            return ya < yb;
        }
        return a.bookIndex < b.bookIndex;
    });
    QList<MeanwhileMatch> matches;
    for (const Group &group : groups) {
        for (const Pericope &pericope : group.passages) {
            // The limit can fall in the middle of a group. Since the groups run nearest first,
            // what is cut off belongs to the books farthest away.
            if (matches.size() >= kMaxMeanwhileMatches) {
                return matches;
            }
            matches.append(MeanwhileMatch{reference.yearsFrom(pericope).value_or(0), group.chapters, group.bookIndex, pericope});
        }
    }
    return matches;
}

// Unlike concurrentWith, this applies no reach and no overall limit: every other book with early
// passages gives up to four, and the books stay in index order instead of being sorted by
// nearness.
QList<MeanwhileMatch> ChronologyIndex::beforeRecordWith(const Pericope &reference) const
{
    if (!reference.isPrehistory()) {
        return {};
    }
    QList<MeanwhileMatch> matches;
    for (qsizetype b = 0; b < m_books.size(); ++b) {
        const QString &book = m_books[b];
        if (book == reference.book) {
            continue;
        }
        QList<Pericope> early;
        for (const Pericope &pericope : m_byBook[book]) {
            if (isBeforeRecordPassage(pericope)) {
                early.append(pericope);
            }
        }
        for (const Pericope &pericope : spreadOverChapters(early, reference)) {
            matches.append(MeanwhileMatch{countGapFrom(reference, pericope).value_or(0), std::nullopt, int(b), pericope});
        }
    }
    return matches;
}

QList<MeanwhileItem> meanwhileEntries(const Pericope &reference, const ChronologyIndex &chronology, const HarmonyIndex &harmony)
{
    const QList<Pericope> also = harmony.alsoToldIn(reference, chronology);
    // A parallel account is often dated to the same years as the reference, so its key is
    // remembered to keep it from appearing a second time among the concurrent passages.
    QSet<QString> alsoKeys;
    for (const Pericope &pericope : also) {
        alsoKeys.insert(HarmonyIndex::keyOf(pericope));
    }
    QList<MeanwhileMatch> same;
    QList<MeanwhileMatch> near;
    // Splitting keeps the order of the search within both lists. For a reference before the record
    // the search is empty, so parallels are all that can be listed.
    for (const MeanwhileMatch &match : chronology.concurrentWith(reference)) {
        if (alsoKeys.contains(HarmonyIndex::keyOf(match.pericope))) {
            continue;
        }
        (match.apart == 0 ? same : near).append(match);
    }

    QList<MeanwhileItem> items;
    if (!also.isEmpty()) {
        items.append(MeanwhileItem::headed(MeanwhileTexts::alsoToldIn()));
        const QStringList books = chronology.books();
        for (const Pericope &pericope : also) {
            // A parallel whose book is not in the chronology's list gives -1 here and takes index
            // 0, as a negative index would not name a place in the book order.
            const qsizetype at = books.indexOf(pericope.book);
            items.append(MeanwhileItem::rowOf(
                MeanwhileMatch{reference.yearsFrom(pericope).value_or(0), std::nullopt, at < 0 ? 0 : int(at), pericope}));
        }
        // Without this heading the rows that follow would read as further parallel accounts. With
        // no parallels they open the list and need none.
        if (!same.isEmpty()) {
            items.append(MeanwhileItem::headed(MeanwhileTexts::sameYears()));
        }
    }
    for (const MeanwhileMatch &match : same) {
        items.append(MeanwhileItem::rowOf(match));
    }
    if (!near.isEmpty()) {
        items.append(MeanwhileItem::headed(MeanwhileTexts::withinYears(chronology.reachFor(reference))));
        for (const MeanwhileMatch &match : near) {
            items.append(MeanwhileItem::rowOf(match));
        }
    }
    return items;
}

QList<MeanwhileItem> meanwhileEntries(const Pericope &pericope)
{
    return meanwhileEntries(pericope, ChronologyIndex::instance(), HarmonyIndex::instance());
}

qsizetype meanwhileRowCount(const QList<MeanwhileItem> &items)
{
    return std::count_if(items.begin(), items.end(), [](const MeanwhileItem &item) { return item.row.has_value(); });
}
