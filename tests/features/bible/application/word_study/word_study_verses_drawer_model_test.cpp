/*
 * Drives the word study verse list and its trail builder with fake asynchronous reads. A model is
 * built from a result, a translation id and a set of read callbacks. Its start call then decides
 * which reads to launch, and the cases settle the promises by hand and pump events before they
 * look at verses, counts and text lines. Counters in the fake show which reads ran and which were
 * skipped. The last case leaves the model aside and checks how a tapped verse becomes a trail with
 * a start index, labels and a paging loader.
 */
#include "features/bible/application/word_study/word_study_verses_drawer_model.h"

#include "support/test_support.h"
#include "utils/async.h"

#include <gtest/gtest.h>

namespace {

// Turns a shared future into the Task type that the read callbacks return. The future is taken by
// value so that the coroutine frame owns it: callers pass a temporary, and a reference would
// dangle once the coroutine suspended.
template<typename T>
Task<T> awaitFuture(SharedFuture<T> future)
{
    co_return co_await future;
}

WordStudyOccurrence occurrence(
    const QString &bookId, const QString &bookName, int chapter, int verse, const QString &text = QStringLiteral("text"))
{
    WordStudyOccurrence o;
    o.bookId = bookId;
    o.bookName = bookName;
    o.chapter = chapter;
    o.verse = verse;
    o.text = text;
    o.renderings = {QStringLiteral("love")};
    return o;
}

// 109 verses: 60 in John, 40 in Romans, 9 in 1 John.
QList<WordStudyOccurrence> sampleOccurrences()
{
    QList<WordStudyOccurrence> list;
    // Integer division splits the run into chapters: i = 1 gives John 1:2, i = 30 gives 2:1 and i
    // = 60 gives 3:1. The verses ascend and none repeats.
    for (int i = 1; i <= 60; ++i) {
        list.append(occurrence("john", "John", 1 + i / 30, 1 + i % 30));
    }
    // Chapters change after 20 verses here. The third Romans verse sits at list index 62 and is
    // chapter 1 + 3 / 20 = 1, verse 1 + 3 % 20 = 4. The trail case at the end taps that entry.
    for (int i = 1; i <= 40; ++i) {
        list.append(occurrence("romans", "Romans", 1 + i / 20, 1 + i % 20));
    }
    for (int i = 1; i <= 9; ++i) {
        list.append(occurrence("1-john", "1 John", 4, i));
    }
    return list;
}

// Sets a total without adding verses, so the result says how many exist but holds none, which is
// the state that makes the model load. The padded number matters to the trail case, which expects
// it back as G25.
WordStudyResult tagged(int total)
{
    WordStudyResult result;
    result.word = QStringLiteral("love");
    result.strongNumber = QStringLiteral("G0025");
    result.hasStrongNumber = true;
    result.totalOccurrences = total;
    result.sourceId = QStringLiteral("kjv");
    return result;
}

// Reads whose answers the test gives when it wants, counting every call.
struct FakeReads
{
    Promise<QList<WordStudyOccurrence>> first;
    Promise<WordStudyResult> full;
    StreamSink<QHash<QString, int>> counts;
    Promise<std::optional<LatinLemmaStats>> stats;
    Promise<QList<WordStudyOccurrence>> scan;
    int firstCalls = 0;
    int firstLimit = 0;
    int fullCalls = 0;
    int countCalls = 0;
    int statsCalls = 0;
    int scanCalls = 0;
    QSet<QString> scannedForms;

    // The callbacks capture this rather than the promises, so settling a promise on the fake
    // answers the read the model is waiting for. The fake has to be alive, at the same address,
    // whenever one of them is called.
    WordStudyVersesReads reads()
    {
        WordStudyVersesReads reads;
        reads.loadFirstOccurrences = [this](WordStudyResult, int limit) {
            ++firstCalls;
            firstLimit = limit;
            // Repeated calls wait on the same promise and would get the same answer, so the
            // counter is what reveals a second read.
            return awaitFuture(first.future());
        };
        reads.ensureFullOccurrences = [this](WordStudyResult) {
            ++fullCalls;
            return awaitFuture(full.future());
        };
        reads.streamOccurrenceCountsByBook = [this](WordStudyResult) {
            ++countCalls;
            return counts.stream();
        };
        reads.lookupStats = [this](std::optional<QString>) {
            ++statsCalls;
            return awaitFuture(stats.future());
        };
        reads.scanVulgateBook = [this](QString, QSet<QString> forms, QStringList) {
            ++scanCalls;
            scannedForms = forms;
            return awaitFuture(scan.future());
        };
        return reads;
    }
};

} // namespace

TEST(WordStudyVersesDrawerModelTest, AResultWithoutVersesFillsInTwoStepsWithCountsAppliedWhenComplete)
{
    FakeReads fake;
    WordStudyVersesDrawerModel model(tagged(109), QStringLiteral("kjv"), fake.reads());
    model.start();
    EXPECT_TRUE(model.isLoading());
    // No events are pumped before this check, so start itself has to launch the read. It asks for
    // 50 verses, two display pages of 25, and the per-book counts wait until that answer is in.
    EXPECT_EQ(fake.firstCalls, 1);
    EXPECT_EQ(fake.firstLimit, 50);
    EXPECT_EQ(fake.countCalls, 0);

    fake.first.setValue(sampleOccurrences().mid(0, 50));
    // Pumping lets the suspended coroutines resume and carry the answer into the model; the checks
    // below would otherwise see the old state.
    TestSupport::pumpEvents();
    EXPECT_FALSE(model.isLoading());
    // Of the 50 verses received, 25 are shown. The 109 in the line is totalOccurrences, so it is
    // right long before that many verses are held.
    EXPECT_EQ(model.visible().size(), 25);
    EXPECT_EQ(model.countLine(), "Showing 25 of 109 verses in KJV.");
    EXPECT_EQ(fake.countCalls, 1);
    EXPECT_EQ(fake.fullCalls, 1);

    // Counts streaming in are held back until the stream is done.
    fake.counts.add({{"john", 60}});
    TestSupport::pumpEvents();
    EXPECT_FALSE(model.counts().has_value());
    fake.counts.add({{"john", 60}, {"romans", 40}, {"1-john", 9}});
    fake.counts.close();
    TestSupport::pumpEvents();
    ASSERT_TRUE(model.counts().has_value());
    EXPECT_EQ(model.counts()->value("romans"), 40);

    WordStudyResult full = tagged(109);
    full.occurrences = sampleOccurrences();
    fake.full.setValue(full);
    TestSupport::pumpEvents();
    // The full answer contains the 50 verses of the first page again. They are not counted twice:
    // the list ends at 109, not 159.
    EXPECT_EQ(model.result().occurrences.size(), 109);
    EXPECT_EQ(model.filteredCount(), 109);
}

TEST(WordStudyVersesDrawerModelTest, AnEmptyFirstPageKeepsLoadingUntilAllVersesArrive)
{
    FakeReads fake;
    WordStudyVersesDrawerModel model(tagged(3), QStringLiteral("kjv"), fake.reads());
    model.start();
    fake.first.setValue({});
    TestSupport::pumpEvents();
    // An empty page is not taken to mean that there are no verses, because the total says 3.
    // Loading stays on until the full read has answered.
    EXPECT_TRUE(model.isLoading());
    WordStudyResult full = tagged(3);
    full.occurrences = sampleOccurrences().mid(0, 3);
    fake.full.setValue(full);
    TestSupport::pumpEvents();
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.closingLine(), "Showing all 3 matches.");
}

TEST(WordStudyVersesDrawerModelTest, NothingIsLoadedForAnUntaggedOrEmptyResult)
{
    WordStudyResult untagged = tagged(12);
    // The flag and the number are cleared together, but the total of 12 stays. A total above zero
    // is therefore not enough to start a read.
    untagged.hasStrongNumber = false;
    untagged.strongNumber.reset();
    // There are two reasons to stay idle: one result has a number but a total of 0, the other has
    // 12 verses but no number to look them up by. A new fake per pass starts the counters at zero.
    for (const WordStudyResult &result : {tagged(0), untagged}) {
        FakeReads fake;
        WordStudyVersesDrawerModel model(result, QStringLiteral("kjv"), fake.reads());
        model.start();
        EXPECT_EQ(fake.firstCalls + fake.fullCalls + fake.countCalls, 0);
        EXPECT_FALSE(model.isLoading());
        EXPECT_TRUE(model.visible().isEmpty());
        EXPECT_EQ(model.countLine(), QStringLiteral("Showing 0 of %1 verses in KJV.").arg(result.totalOccurrences));
        // With no verse on screen there is no end of a list to announce, even where 0 of 0 could
        // pass for complete.
        EXPECT_TRUE(model.closingLine().isEmpty());
    }
}

TEST(WordStudyVersesDrawerModelTest, PagingAndTheBookFilterWorkWithinTheFilter)
{
    WordStudyResult result = tagged(109);
    result.occurrences = sampleOccurrences();
    FakeReads fake;
    WordStudyVersesDrawerModel model(result, QStringLiteral("kjv"), fake.reads());
    int jumps = 0;
    QObject::connect(&model, &WordStudyVersesDrawerModel::jumpToTop, [&jumps] { ++jumps; });
    model.start();
    // The result already holds its 109 verses, so start has no first page to ask for.
    EXPECT_EQ(fake.firstCalls, 0);

    // Scrolling far from the end loads nothing; within 320 px of it, 25 more.
    model.onScroll(100, 1000);
    EXPECT_EQ(model.shownCount(), 25);
    // 1000 - 680 leaves exactly 320, so the limit itself counts as near the end and 25 + 25 = 50
    // verses are shown. The call before it left 900 and changed nothing.
    model.onScroll(680, 1000);
    EXPECT_EQ(model.shownCount(), 50);
    EXPECT_TRUE(model.closingLine().isEmpty());

    model.tapBook("romans");
    EXPECT_EQ(jumps, 1);
    // Picking a book starts paging afresh: the 50 verses shown before fall back to 25, and the
    // count line now measures against the 40 in Romans.
    EXPECT_EQ(model.shownCount(), 25);
    EXPECT_EQ(model.countLine(), "Showing 25 of 40 verses in KJV (filtered to Romans).");
    model.loadMore();
    // The second page is capped, since 25 + 25 would be 50 but the filter holds 40. Now that
    // nothing remains the closing line appears, and a further loadMore has no effect.
    EXPECT_EQ(model.shownCount(), 40);
    EXPECT_FALSE(model.moreRemain());
    EXPECT_EQ(model.closingLine(), "Showing all 40 matches.");
    model.loadMore();
    EXPECT_EQ(model.shownCount(), 40);

    // The same book again clears the filter.
    model.tapBook("romans");
    EXPECT_EQ(jumps, 2);
    EXPECT_FALSE(model.bookFilter().has_value());
    EXPECT_EQ(model.countLine(), "Showing 25 of 109 verses in KJV.");

    // A book with no verse has no name to show: the count line keeps the total.
    model.tapBook("genesis");
    EXPECT_EQ(model.countLine(), "Showing 0 of 109 verses in KJV.");
    EXPECT_TRUE(model.visible().isEmpty());
    EXPECT_TRUE(model.closingLine().isEmpty());

    model.tapDivision(BibleCanonDivision::gospelsAndActs);
    EXPECT_EQ(model.selectedDivision(), BibleCanonDivision::gospelsAndActs);
    // One call has to drop both kinds of filter, the division just picked and any book.
    model.clearFilter();
    EXPECT_FALSE(model.selectedDivision().has_value());
    EXPECT_FALSE(model.bookFilter().has_value());
    // The two Romans taps made two jumps. The genesis tap, the division and the clearing add two
    // more between them.
    EXPECT_EQ(jumps, 4);
    // The Latin scan is only for results with per-book counts.
    EXPECT_EQ(fake.statsCalls, 0);
}

TEST(WordStudyVersesDrawerModelTest, OneVerseLeftReadsMatchInTheSingular)
{
    WordStudyResult result = tagged(1);
    result.occurrences = sampleOccurrences().mid(0, 1);
    WordStudyVersesDrawerModel model(result, QStringLiteral("web"), FakeReads().reads());
    model.start();
    EXPECT_EQ(model.closingLine(), "Showing all 1 match.");
    // The translation named is the id given to the constructor, in capitals: the result itself
    // carries kjv as its sourceId, yet the line says WEB.
    EXPECT_EQ(model.countLine(), "Showing 1 of 1 verse in WEB.");
}

TEST(WordStudyVersesDrawerModelTest, ALatinResultScansAPickedBookOnce)
{
    WordStudyResult latin;
    latin.word = QStringLiteral("caritas");
    latin.sourceId = QStringLiteral("vulgate");
    latin.totalOccurrences = 5;
    LexiconEntryRecord entry;
    entry.lemma = QStringLiteral("caritas");
    latin.lexiconEntry = entry;
    // Counts that come with the result take the place of the counts stream, so they are there
    // right after start. They give Romans 3 verses, while the list below holds one of them.
    latin.bookCounts = QHash<QString, int>{{"john", 2}, {"romans", 3}};
    latin.occurrences
        = {occurrence("john", "Ioannes", 3, 16), occurrence("john", "Ioannes", 13, 35), occurrence("romans", "Ad Romanos", 5, 5)};
    FakeReads fake;
    WordStudyVersesDrawerModel model(latin, QStringLiteral("vulgate"), fake.reads());
    model.start();
    ASSERT_TRUE(model.counts().has_value());
    EXPECT_EQ(fake.countCalls, 0);

    model.tapBook("romans");
    // The tap asks for the word's forms first; the scan needs them and can start only when they
    // arrive.
    EXPECT_EQ(fake.statsCalls, 1);
    LatinLemmaStats stats;
    // Forms are lower-cased for the scan, so Caritatem is searched as caritatem, and the
    // one-letter c is left out.
    stats.forms = {{4, QStringLiteral("caritas")}, {2, QStringLiteral("Caritatem")}, {1, QStringLiteral("c")}};
    fake.stats.setValue(std::optional<LatinLemmaStats>(stats));
    TestSupport::pumpEvents();
    EXPECT_TRUE(model.isLatinLoading());
    EXPECT_EQ(fake.scannedForms, (QSet<QString>{"caritas", "caritatem"}));
    fake.scan.setValue({occurrence("romans", "Ad Romanos", 5, 5), occurrence("romans", "Ad Romanos", 13, 10)});
    TestSupport::pumpEvents();
    EXPECT_FALSE(model.isLatinLoading());
    EXPECT_EQ(model.filteredCount(), 2);
    // Romans 5:5 comes back from the scan although the list already had it, and it is kept once:
    // two John verses plus Romans 5:5 and 13:10 make 4, not 5. The John verses stay in front.
    EXPECT_EQ(model.result().occurrences.size(), 4);
    EXPECT_EQ(model.result().occurrences.first().bookId, "john");

    // The first tap clears the filter and the second picks Romans again. The unchanged counters
    // show that a scanned book is remembered.
    model.tapBook("romans");
    model.tapBook("romans");
    EXPECT_EQ(fake.statsCalls, 1);
    EXPECT_EQ(fake.scanCalls, 1);
}

TEST(WordStudyVersesDrawerModelTest, AnswersAfterTheDrawerClosedAreDropped)
{
    FakeReads fake;
    WordStudyVersesDrawerModel model(tagged(109), QStringLiteral("kjv"), fake.reads());
    model.start();
    // The first read is still pending here, so its answer reaches a closed model. The verses must
    // not enter the result, nor may they set off the full read that normally follows a first page.
    model.close();
    fake.first.setValue(sampleOccurrences());
    TestSupport::pumpEvents();
    EXPECT_TRUE(model.result().occurrences.isEmpty());
    EXPECT_EQ(fake.fullCalls, 0);
}

TEST(WordStudyVersesDrawerModelTest, ATappedVerseStartsATrailOverTheFilterOrEveryVerse)
{
    WordStudyResult result = tagged(109);
    LexiconEntryRecord entry;
    // The surrounding spaces have to be gone in the trail's title.
    entry.lemma = QStringLiteral(" ἀγαπάω ");
    result.lexiconEntry = entry;
    result.occurrences = sampleOccurrences();
    const WordStudyOccurrence tapped = result.occurrences[62];
    const WordStudyTrailOrigin origin{QStringLiteral("john"), 3, 16, QStringLiteral("kjv")};
    int fullCalls = 0;
    Promise<WordStudyResult> full;
    auto ensureFull = [&fullCalls, &full](WordStudyResult) {
        ++fullCalls;
        return awaitFuture(full.future());
    };
    // For books other than genesis this hands back the raw id, so the capitalised John and Romans
    // expected below can only come from the verses' own book names.
    auto canon = [](const QString &id) { return id == "genesis" ? QStringLiteral("Genesis") : id; };

    const WordStudyTrailStart scoped = wordStudyTrailFor(QStringLiteral("romans"), result, tapped, origin, ensureFull, canon);
    // The start index counts within the filtered list. The tapped verse's index in the whole list,
    // 62, would lie past the end of these 40.
    EXPECT_EQ(scoped.verses.size(), 40);
    EXPECT_EQ(scoped.verses[scoped.startIndex].verse, tapped.verse);
    EXPECT_EQ(scoped.trail.total, std::nullopt);
    EXPECT_EQ(scoped.trail.scope, "Romans");
    EXPECT_EQ(scoped.trail.title, "ἀγαπάω");
    EXPECT_EQ(scoped.trail.subtitle, "G25");
    EXPECT_EQ(scoped.trail.returnLabel, "John 3:16");
    EXPECT_EQ(scoped.trail.returnRoute, "/bible?book=john&chapter=3&verse=16&translation=kjv");

    // Without a filter the tapped verse keeps index 62, the total is given and no scope is named.
    // Without an origin there is no return label.
    const WordStudyTrailStart all = wordStudyTrailFor(std::nullopt, result, tapped, std::nullopt, ensureFull, canon);
    EXPECT_EQ(all.verses.size(), 109);
    EXPECT_EQ(all.startIndex, 62);
    EXPECT_EQ(all.trail.total, 109);
    EXPECT_EQ(all.trail.scope, std::nullopt);
    EXPECT_EQ(all.trail.returnLabel, std::nullopt);
    ASSERT_TRUE(all.loader);

    // Every page comes from one full read, as many verses as asked for.
    auto first = all.loader(100, 50);
    auto past = all.loader(109, 50);
    EXPECT_EQ(fullCalls, 1);
    WordStudyResult answer = result;
    // The answer has 110 verses, one more than the trail knew. Offset 100 therefore yields 10 and
    // offset 109 yields 1; pages cut from the known 109 would give 9 and 0.
    answer.occurrences.append(occurrence("revelation", "Revelation", 2, 4));
    full.setValue(answer);
    EXPECT_EQ(TestSupport::runTask(std::move(first)).size(), 10);
    EXPECT_TRUE(TestSupport::runTask(std::move(past)).size() == 1);
    // This page is asked for after the answer, which is reused without another read. An offset
    // past the end, such as 200, gives an empty page and not an error.
    const QList<ConcordanceTrailVerse> page = TestSupport::runTask(all.loader(20, 50));
    ASSERT_EQ(page.size(), 50);
    EXPECT_EQ(page.first(), all.verses.at(20));
    EXPECT_TRUE(TestSupport::runTask(all.loader(200, 50)).isEmpty());
    EXPECT_EQ(fullCalls, 1);

    // An origin in a book none of the verses is in takes the canon's name.
    const WordStudyTrailOrigin elsewhere{QStringLiteral("genesis"), 1, 1, QStringLiteral("kjv")};
    EXPECT_EQ(wordStudyTrailFor(std::nullopt, result, tapped, elsewhere, ensureFull, canon).trail.returnLabel, "Genesis 1:1");

    // A Latin result's trail is complete without a loader.
    result.bookCounts = QHash<QString, int>{{"john", 60}};
    EXPECT_FALSE(wordStudyTrailFor(std::nullopt, result, tapped, std::nullopt, ensureFull, canon).loader);
    EXPECT_EQ(wordStudyVerseLocation(tapped, "kjv"), "/bible?book=romans&chapter=1&verse=4&translation=kjv");
}
