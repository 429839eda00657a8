/*
 * Turns a book's topic links and commentator counts into a ranked list of verses, then works out
 * which rows, legend and buttons a card offers for it. rank() gathers one highlight per indexed
 * verse, tags them, sorts them by score, trims the tags and sets how many rows show at first.
 * plan() reads that result without changing it, so it relies on the order, the tags and
 * initialShown that rank() left. No ranking state is kept between calls.
 */
#include "features/insights/domain/verse_landscape.h"

#include "utils/number_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

QString verseTagLabel(VerseTag tag)
{
    switch (tag) {
    case VerseTag::mostCommented:
        return QStringLiteral("Most commented");
    case VerseTag::hiddenGem:
        return QStringLiteral("Hidden gem");
    case VerseTag::none:
        break;
    }
    return QString();
}

QString VerseHighlight::reference() const
{
    return QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

const VerseLandscape &VerseLandscape::empty()
{
    static const VerseLandscape value;
    return value;
}

namespace VerseLandscapeRanking {

QList<VerseTopicLink> ordered(QList<VerseTopicLink> links)
{
    std::stable_sort(links.begin(), links.end(), [](const VerseTopicLink &a, const VerseTopicLink &b) {
        if (a.provenance() != b.provenance()) {
            return a.provenance() < b.provenance();
        }
        // Plain string order: code unit by code unit.
        return QString::compare(a.topicId, b.topicId, Qt::CaseSensitive) < 0;
    });
    return links;
}

namespace {

// Takes the upper middle for an even count: 2, 4, 6, 8 gives 6. The list must not be empty, which
// rank() ensures by returning early.
int landscapeMedian(const QList<VerseHighlight> &candidates)
{
    QList<int> counts;
    counts.reserve(candidates.size());
    for (const VerseHighlight &candidate : candidates) {
        counts.append(candidate.commentators);
    }
    std::sort(counts.begin(), counts.end());
    return counts.at(counts.size() / 2);
}

bool hasAuthoritativeLink(const VerseHighlight &highlight)
{
    return std::any_of(highlight.topics.cbegin(), highlight.topics.cend(),
        [](const VerseTopicLink &link) { return link.provenance() != TopicProvenance::inferred; });
}

} // namespace

Ranked rank(const BookInsightsIndex &index, const InsightsScope &scope, const VerseCount &localCount, const VerseCheck &verseExists)
{
    Ranked ranked;
    const BookCommentary &commentary = index.commentary();
    QList<VerseHighlight> candidates;
    for (const InsightsVerse &at : index.verses(scope.chapter)) {
        if (verseExists && !verseExists(at.chapter, at.verse)) {
            ++ranked.dropped;
            continue;
        }
        VerseHighlight highlight;
        highlight.chapter = at.chapter;
        highlight.verse = at.verse;
        highlight.topics = ordered(index.linksFor(at.chapter, at.verse));
        highlight.centuries = commentary.centuriesIn(at.chapter, at.verse);
        const int local = localCount ? localCount(at.chapter, at.verse) : 0;
        highlight.commentators = std::max(commentary.commentatorsIn(at.chapter, at.verse), local);
        for (const VerseTopicLink &link : std::as_const(highlight.topics)) {
            highlight.weight += link.weight();
        }
        candidates.append(std::move(highlight));
    }
    if (candidates.isEmpty()) {
        return ranked;
    }
    int maxC = 0;
    double maxW = 0;
    for (const VerseHighlight &candidate : std::as_const(candidates)) {
        maxC = std::max(maxC, candidate.commentators);
        maxW = std::max(maxW, candidate.weight);
    }
    // With no commentators and no weight there is nothing to rank by, so the landscape stays empty
    // although verses were found; `dropped` is still reported.
    if (maxC == 0 && maxW == 0.0) {
        return ranked;
    }
    // A median of 7 gives 4.2, cut to 4, so a gem then has at most 4 commentators.
    const int gemCeiling = int(std::floor(0.6 * landscapeMedian(candidates)));
    for (VerseHighlight &candidate : candidates) {
        // Weight comes first: below 2.0 a verse gets no tag, however many commentators it has.
        if (candidate.weight < 2.0) {
            candidate.tag = VerseTag::none;
        } else if (hasAuthoritativeLink(candidate) && maxC >= 4 && candidate.commentators <= gemCeiling) {
            // Needs a link that is not merely inferred and a busiest verse with at least 4
            // commentators, so small counts make no gems.
            candidate.tag = VerseTag::hiddenGem;
        } else if (double(candidate.commentators) >= 0.9 * double(maxC)) {
            candidate.tag = VerseTag::mostCommented;
        } else {
            candidate.tag = VerseTag::none;
        }
    }
    // Each part is at most 1, and a zero maximum drops its part rather than dividing by it. With
    // maxima of 10 and 8.0, 5 commentators and a weight of 6.0 score 0.5 + 0.75 = 1.25.
    const auto score = [maxC, maxW](const VerseHighlight &h) {
        return (maxC > 0 ? double(h.commentators) / double(maxC) : 0.0) + (maxW > 0 ? h.weight / maxW : 0.0);
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&score](const VerseHighlight &a, const VerseHighlight &b) {
        const double sa = score(a);
        const double sb = score(b);
        if (sa != sb) {
            return sa > sb;
        }
        return a.chapter != b.chapter ? a.chapter < b.chapter : a.verse < b.verse;
    });
    int mostCommented = 0;
    // Has to run after the sort, so that the three best scored keep the tag; later ones lose it
    // but keep their place.
    for (VerseHighlight &candidate : candidates) {
        if (candidate.tag == VerseTag::mostCommented && ++mostCommented > 3) {
            candidate.tag = VerseTag::none;
        }
    }
    const qsizetype d = std::min<qsizetype>(3, candidates.size());
    const auto gem
        = std::find_if(candidates.cbegin(), candidates.cend(), [](const VerseHighlight &h) { return h.tag == VerseTag::hiddenGem; });
    // The rows in between shift down by one: with d = 3, a gem at index 6 goes to index 2 and the
    // old 2 to 5 become 3 to 6. A gem already in the first rows stays put.
    if (gem != candidates.cend() && gem - candidates.cbegin() >= d) {
        const qsizetype at = gem - candidates.cbegin();
        candidates.move(at, d - 1);
    }
    VerseLandscape &landscape = ranked.landscape;
    // A single leftover row is shown at once instead of behind a button: 4 verses show 4, but 5
    // show 3.
    landscape.initialShown = int(candidates.size() == d + 1 ? candidates.size() : d);
    // Local counts can exceed the index's total; taking the larger keeps the legend from naming
    // more commentators than its total.
    landscape.commentatorTotal = std::max(commentary.total, maxC);
    landscape.highlights = std::move(candidates);
    return ranked;
}

} // namespace VerseLandscapeRanking

namespace VerseLandscapeList {

VerseLandscapeListPlan plan(const VerseLandscape &landscape, std::optional<int> shownOverride)
{
    VerseLandscapeListPlan out;
    const QList<VerseHighlight> &all = landscape.highlights;
    const int n = int(all.size());
    out.shown = std::clamp(shownOverride.value_or(landscape.initialShown), 0, n);
    bool mostShown = false;
    bool gemShown = false;
    for (int i = 0; i < n; ++i) {
        const VerseTag tag = all.at(i).tag;
        if (i < out.shown) {
            mostShown = mostShown || tag == VerseTag::mostCommented;
            gemShown = gemShown || tag == VerseTag::hiddenGem;
        } else if (tag == VerseTag::hiddenGem) {
            ++out.gemsBelow;
        }
    }
    QStringList parts;
    if (mostShown) {
        // Measured over all rows, not just the shown ones, so the figure stays the same as the
        // list grows. mostShown guarantees a match, so the starting maximum never reaches the
        // text.
        int lowest = std::numeric_limits<int>::max();
        for (const VerseHighlight &h : all) {
            if (h.tag == VerseTag::mostCommented) {
                lowest = std::min(lowest, h.commentators);
            }
        }
        parts << QStringLiteral("Most commented = ") + QString::number(lowest) + QStringLiteral(" or more of ")
                + QString::number(landscape.commentatorTotal) + QStringLiteral(" commentators");
    }
    if (gemShown) {
        int highest = 0;
        qsizetype fewestTopics = std::numeric_limits<qsizetype>::max();
        for (const VerseHighlight &h : all) {
            if (h.tag == VerseTag::hiddenGem) {
                highest = std::max(highest, h.commentators);
                fewestTopics = std::min(fewestTopics, h.topics.size());
            }
        }
        parts << QStringLiteral("Hidden gem = ") + QString::number(highest) + QStringLiteral(" or fewer, yet ")
                + QString::number(fewestTopics) + QStringLiteral("+ topics");
    }
    out.legend = parts.join(QStringLiteral(" \u00b7 "));
    const int hidden = n - out.shown;
    // The whole list fits in its first rows: the plan ends with the legend alone, without buttons
    // or a count line.
    if (hidden == 0 && out.shown <= landscape.initialShown) {
        return out;
    }
    if (hidden > 0) {
        // The text spells out kStep, so the two have to change together. 18 hidden rows give "Show
        // 15 more", 15 give "Show the last 15".
        out.more = hidden > kStep ? QStringLiteral("Show 15 more") : QStringLiteral("Show the last ") + QString::number(hidden);
    }
    out.fewer = out.shown > landscape.initialShown;
    out.countLine = out.shown == n ? QStringLiteral("All ") + groupedCount(n) + QStringLiteral(" verses shown")
                                   : QString::number(out.shown) + QStringLiteral(" of ") + groupedCount(n) + QStringLiteral(" verses");
    if (out.gemsBelow >= 1) {
        out.countLine += QStringLiteral(" \u00b7 ") + QString::number(out.gemsBelow) + QStringLiteral(" hidden gem")
            + (out.gemsBelow == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" further down");
    }
    return out;
}

} // namespace VerseLandscapeList
