/*
 * Lays a stored scan over a topic's verse lists and returns a new set built from them. The verses
 * already listed become a set of keys first; then each reference in a scan-matched letter is
 * spread into single verses, and those not in the set are tallied by distinct letters and authors.
 * The tallies turn into a ranked list, and the scan's own verses come last, so that they can skip
 * whatever the earlier steps placed.
 */
#include "features/topics/application/topic_scan_scripture_merge.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The form has to match TopicScanVerse::key(), since the scan's verses are looked up by that key
// among the keys built here.
QString mergeVerseKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

struct MergeTally
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QSet<QString> letterIds;
    QSet<QString> authors;
};

// A letter reference covers at most this many verses after its first.
constexpr int kMergeMaxRangeAfterFirst = 12;

} // namespace

TopicScriptureSources mergeScanScripture(const TopicScriptureSources &sources, const QList<LetterScriptureRef> &letterRefs,
    const std::optional<TopicScanResult> &scan, const QList<TopicLetterSummary> &letterSummaries)
{
    if (!scan) {
        return sources;
    }
    QSet<QString> known;
    for (const QList<TopicVerseRef> *list : {&sources.confessional, &sources.citations, &sources.suggested}) {
        for (const TopicVerseRef &ref : *list) {
            known.insert(mergeVerseKey(ref.bookId, ref.chapter, ref.verse));
        }
    }
    QSet<QString> scanLetterIds;
    for (const TopicScanContentMatch &letter : scan->letters) {
        scanLetterIds.insert(letter.id);
    }
    QHash<QString, QString> authorOf;
    for (const TopicLetterSummary &summary : letterSummaries) {
        authorOf.insert(summary.id, summary.author);
    }

    QList<MergeTally> tallies;
    // Maps a verse key to its place in tallies. An index stays valid when append() reallocates the
    // list, where a pointer or reference would not.
    QHash<QString, qsizetype> tallyIndex;
    for (const LetterScriptureRef &ref : letterRefs) {
        if (!scanLetterIds.contains(ref.letterId) || !ref.verseStart) {
            continue;
        }
        const int first = *ref.verseStart;
        std::optional<int> last;
        if (!ref.chapterEnd || *ref.chapterEnd == ref.chapterStart) {
            last = ref.verseEnd;
        }
        // Verses 3 to 15 pass, as 15 is 3 + 12, and give 13 verses; 3 to 16, or a backward 9 to 4,
        // shrinks to the first verse. A range into another chapter left last empty above and ends
        // here too.
        if (!last || *last < first || *last > first + kMergeMaxRangeAfterFirst) {
            last = first;
        }
        for (int verse = first; verse <= *last; ++verse) {
            const QString key = mergeVerseKey(ref.bookId, ref.chapterStart, verse);
            if (known.contains(key)) {
                continue;
            }
            auto found = tallyIndex.constFind(key);
            if (found == tallyIndex.constEnd()) {
                found = tallyIndex.insert(key, tallies.size());
                tallies.append(MergeTally{ref.bookId, ref.chapterStart, verse, {}, {}});
            }
            MergeTally &tally = tallies[*found];
            tally.letterIds.insert(ref.letterId);
            const auto author = authorOf.constFind(ref.letterId);
            // A letter with no summary or a blank author still counts as a letter, so authorCount
            // can be lower than letterCount, even 0.
            if (author != authorOf.constEnd() && !author->isEmpty()) {
                tally.authors.insert(*author);
            }
        }
    }

    TopicScriptureSources merged;
    merged.confessional = sources.confessional;
    merged.citations = sources.citations;
    for (const MergeTally &tally : tallies) {
        merged.scanLetters.append(
            TopicVerseRef{tally.bookId, tally.chapter, tally.verse, int(tally.letterIds.size()), int(tally.authors.size()), 0});
    }
    // Stable, so verses level on both counts keep the order in which the letters first cited them.
    std::stable_sort(merged.scanLetters.begin(), merged.scanLetters.end(), [](const TopicVerseRef &a, const TopicVerseRef &b) {
        return a.authorCount != b.authorCount ? a.authorCount > b.authorCount : a.letterCount > b.letterCount;
    });
    merged.suggested = sources.suggested;
    for (const TopicScanVerse &verse : scan->verses) {
        const QString key = verse.key();
        if (!known.contains(key) && !tallyIndex.contains(key)) {
            merged.suggested.append(TopicVerseRef{verse.bookId, verse.chapter, verse.verse, 0, 0, 0});
        }
    }
    return merged;
}
