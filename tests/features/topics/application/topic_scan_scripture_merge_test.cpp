// A stored scan laid over a topic's Scripture: which letter references count, how far a
// range reaches, the ranking of the scan-letter verses and the scan's own verses added
// without repeats.

#include "features/topics/application/topic_scan_scripture_merge.h"

#include <gtest/gtest.h>

namespace {

// Checks the pure merge of a stored scan into a topic's Scripture sources, with no backend or
// canon involved. References of letters the scan matched are spread into single verses, counted by
// letter and by author, ranked and put into `scanLetters`; the scan's own verses then join
// `suggested`. A verse already present in one of the lists is not added again. The helpers build
// the inputs and turn the output into short strings that show order and counts together. A
// reference without a verse stands for the whole chapter.
LetterScriptureRef mergeRef(const char *letterId, const char *bookId, int chapter, std::optional<int> verse,
    std::optional<int> verseEnd = std::nullopt, std::optional<int> chapterEnd = std::nullopt)
{
    LetterScriptureRef ref;
    ref.letterId = QLatin1String(letterId);
    ref.bookId = QLatin1String(bookId);
    ref.chapterStart = chapter;
    ref.verseStart = verse;
    ref.verseEnd = verseEnd;
    ref.chapterEnd = chapterEnd;
    return ref;
}

TopicScanResult mergeScan(QStringList letters, QList<TopicScanVerse> verses = {})
{
    TopicScanResult scan;
    scan.topicId = QStringLiteral("grace");
    for (const QString &id : letters) {
        scan.letters.append(TopicScanContentMatch{id, std::nullopt, std::nullopt});
    }
    scan.verses = std::move(verses);
    return scan;
}

TopicLetterSummary mergeSummary(const char *id, const char *author)
{
    TopicLetterSummary summary;
    summary.id = QLatin1String(id);
    summary.author = QLatin1String(author);
    return summary;
}

// Writes a verse as "john 1:16 2/2", the last two numbers being its letters and its authors.
QStringList mergeKeys(const QList<TopicVerseRef> &refs)
{
    QStringList keys;
    for (const TopicVerseRef &ref : refs) {
        keys.append(
            QStringLiteral("%1 %2:%3 %4/%5").arg(ref.bookId).arg(ref.chapter).arg(ref.verse).arg(ref.letterCount).arg(ref.authorCount));
    }
    return keys;
}

} // namespace

TEST(TopicScanScriptureMerge, WithoutAScanTheSourcesComeBackAsGiven)
{
    TopicScriptureSources sources;
    sources.suggested = {TopicVerseRef{"john", 1, 1, 0, 0, 0}};
    // The reference would count if there were a scan. Comparing the whole struct shows that the
    // scan-letter list stays empty as well.
    EXPECT_EQ(mergeScanScripture(sources, {mergeRef("l1", "romans", 5, 1)}, std::nullopt, {}), sources);
}

TEST(TopicScanScriptureMerge, CountsOnlyScanMatchedLettersOverTheirVerseRanges)
{
    struct Case
    {
        const char *what;
        LetterScriptureRef ref;
        int verses;
    };
    // Verse 15 is the furthest end a range from 3 can have. A longer one is not cut to thirteen
    // verses but falls back to its first verse, as does a range that runs into another chapter or
    // backwards.
    const Case cases[] = {
        {"3 to 15 gives thirteen verses", mergeRef("l1", "romans", 8, 3, 15), 13},
        {"3 to 16 gives verse 3 alone", mergeRef("l1", "romans", 8, 3, 16), 1},
        {"an end below the start gives the start", mergeRef("l1", "romans", 8, 3, 2), 1},
        {"an end in another chapter gives the first verse", mergeRef("l1", "romans", 8, 3, 5, 9), 1},
        {"the same chapter as end keeps the range", mergeRef("l1", "romans", 8, 3, 5, 8), 3},
        {"a whole chapter counts nothing", mergeRef("l1", "romans", 8, std::nullopt), 0},
        {"a letter the scan did not match counts nothing", mergeRef("l9", "romans", 8, 3), 0},
    };
    for (const Case &c : cases) {
        // With empty sources no verse is known beforehand, so the size of the list is the number
        // of verses the reference gave.
        const TopicScriptureSources merged = mergeScanScripture({}, {c.ref}, mergeScan({"l1"}), {});
        EXPECT_EQ(merged.scanLetters.size(), c.verses) << c.what;
    }
}

TEST(TopicScanScriptureMerge, RanksByAuthorsThenLettersAndAddsNoVerseTwice)
{
    TopicScriptureSources sources;
    sources.confessional = {TopicVerseRef{"romans", 3, 24, 0, 0, 1}};
    sources.citations = {TopicVerseRef{"ephesians", 2, 8, 2, 2, 0}};
    sources.suggested = {TopicVerseRef{"john", 1, 14, 0, 0, 0}};
    // Titus comes first and has two letters, as John 1:16 does, so neither input order nor letter
    // count would put John ahead; its second author does. James has one letter and a blank author,
    // which is not counted, and ranks last with 1/0.
    const QList<LetterScriptureRef> refs{
        mergeRef("calvin-1", "titus", 2, 11), mergeRef("calvin-2", "titus", 2, 11), // one author, two letters
        mergeRef("calvin-1", "john", 1, 16), mergeRef("luther-1", "john", 1, 16), // two authors
        mergeRef("anonymous", "james", 4, 6), // no author in the summaries
        mergeRef("luther-1", "romans", 3, 24), mergeRef("luther-1", "ephesians", 2, 8), // already known
    };
    const QList<TopicLetterSummary> summaries{mergeSummary("calvin-1", "John Calvin"), mergeSummary("calvin-2", "John Calvin"),
        mergeSummary("luther-1", "Martin Luther"), mergeSummary("anonymous", "")};
    // Each scan verse meets another case: 1:16 arrives through the letters, 1:14 is suggested
    // already, 1:17 is new, and Romans 3:24 is confessional.
    const TopicScanResult scan = mergeScan({"calvin-1", "calvin-2", "luther-1", "anonymous"},
        {TopicScanVerse{"john", 1, 16, {}, {}, {}}, TopicScanVerse{"john", 1, 14, {}, {}, {}}, TopicScanVerse{"john", 1, 17, {}, {}, {}},
            TopicScanVerse{"romans", 3, 24, {}, {}, {}}});

    const TopicScriptureSources merged = mergeScanScripture(sources, refs, scan, summaries);
    EXPECT_EQ(merged.confessional, sources.confessional);
    EXPECT_EQ(merged.citations, sources.citations);
    EXPECT_EQ(mergeKeys(merged.scanLetters), QStringList({"john 1:16 2/2", "titus 2:11 2/1", "james 4:6 1/0"}));
    // John 1:16 is in the scan-letter list only; 1:14 and Romans 3:24 were known.
    EXPECT_EQ(mergeKeys(merged.suggested), QStringList({"john 1:14 0/0", "john 1:17 0/0"}));
}
