/*
 * Checks how word alignments and Latin forms are fetched ahead for a window of chapters, and which
 * of them are kept when the window moves. The fixture hands the prefetch functions that record a
 * request and leave it pending, so a test decides when, in what order and whether a reply arrives.
 * A test sets a window, looks at the requests it caused, answers them and then reads the stored
 * maps. Replies take effect as soon as they are set, without an event loop being run.
 */
#include "features/bible/application/word_study/word_study_prefetch.h"

#include "utils/async.h"

#include <gtest/gtest.h>

namespace {

// Wraps a future in the Task that the dependency has to return. The future is taken by value so
// that the coroutine's own frame keeps it while suspended.
Task<VerseAlignmentMap> awaitAlignment(SharedFuture<VerseAlignmentMap> reply)
{
    co_return co_await reply;
}

Task<QSet<QString>> awaitForms(SharedFuture<QSet<QString>> reply)
{
    co_return co_await reply;
}

// Stands in for the word-study service: every request waits until the test answers it.
class PrefetchTest : public ::testing::Test
{
protected:
    struct Request
    {
        QString key;
        Promise<VerseAlignmentMap> reply;
    };
    struct LatinRequest
    {
        QStringList forms;
        Promise<QSet<QString>> reply;
    };

    // The functions capture the fixture itself, so it must outlive the prefetch; the prefetch is
    // the last member and is therefore destroyed first.
    PrefetchTest()
    {
        WordStudyPrefetchDeps deps;
        deps.alignVerseTokens = [this](QString bookId, int chapter, QString translationId, int verse) {
            Request request{WordStudyPrefetch::verseKey(translationId, bookId, chapter, verse), {}};
            // The list gets a copy of the promise, while the future below comes from the local
            // one. Both share one state, so answering the copy later resumes the waiting task.
            requests.append(request);
            return awaitAlignment(request.reply.future());
        };
        deps.formsWithEntries = [this](QStringList forms) {
            LatinRequest request{forms, {}};
            latinRequests.append(request);
            return awaitForms(request.reply.future());
        };
        // Lower-casing is the whole normalisation here, so "Verbum" is looked up as "verbum" and
        // replies must be given in lower case.
        deps.normalizeLatin = [](const QString &word) { return word.toLower(); };
        deps.updateState = [this](std::function<void()> change) {
            ++updates;
            change();
        };
        prefetch = std::make_unique<WordStudyPrefetch>(deps);
    }

    // Verses are numbered from 1 and share one Latin text, whatever the translation under test.
    static PrefetchChapter chapter(const QString &bookId, int number, int verses)
    {
        PrefetchChapter entry{bookId, number, {}};
        for (int v = 1; v <= verses; ++v) {
            entry.verses.append(BibleVerseData{v, QStringLiteral("In principio erat Verbum"), std::nullopt});
        }
        return entry;
    }
    QStringList requestedKeys() const
    {
        QStringList keys;
        for (const Request &request : requests) {
            keys.append(request.key);
        }
        return keys;
    }
    // Gives the same map to the pending requests and then empties the list, so that
    // requestedKeys() afterwards shows just what was asked since.
    void answerAll(const VerseAlignmentMap &map)
    {
        for (Request &request : requests) {
            request.reply.setValue(map);
        }
        requests.clear();
    }

    QList<Request> requests;
    QList<LatinRequest> latinRequests;
    int updates = 0;
    std::unique_ptr<WordStudyPrefetch> prefetch;
};

const QString kKjv = QStringLiteral("kjv");
const QString kPrefetchJohn = QStringLiteral("john");

TEST_F(PrefetchTest, ASecondOccurrenceFallsBackToTheFirstWhenTheMapHasOnlyThat)
{
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 1, 1)});
    ASSERT_EQ(requestedKeys(), QStringList{"kjv|john|1|1"});
    // Map keys are a word and its occurrence counted from 0. "word" has just its first occurrence,
    // so asking for the second gives G3056, while "was" has both and gives G1510 for the second.
    answerAll({{"word|0", "G3056"}, {"was|0", "G2258"}, {"was|1", "G1510"}});
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(prefetch->strongForVerseToken(kPrefetchJohn, 1, "word", 1, kKjv, 1), QStringLiteral("G3056"));
    EXPECT_EQ(prefetch->strongForVerseToken(kPrefetchJohn, 1, "was", 1, kKjv, 1), QStringLiteral("G1510"));
    EXPECT_EQ(prefetch->strongForVerseToken(kPrefetchJohn, 1, "god", 0, kKjv, 1), std::nullopt);
    // Verse 2 was not in the window and "web" was not fetched; a lookup without a map gives no
    // number and starts no fallback to another verse or translation.
    EXPECT_EQ(prefetch->strongForVerseToken(kPrefetchJohn, 1, "word", 0, kKjv, 2), std::nullopt);
    EXPECT_EQ(prefetch->strongForVerseToken(kPrefetchJohn, 1, "word", 0, QStringLiteral("web"), 1), std::nullopt);
}

TEST_F(PrefetchTest, AChapterLeavingTheWindowDropsItsMapsAndIsRequestedAgainOnReturn)
{
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 3, 2), chapter(kPrefetchJohn, 4, 1)});
    // One request goes out per verse, so chapters of two and one verses make three.
    EXPECT_EQ(requestedKeys(), (QStringList{"kjv|john|3|1", "kjv|john|3|2", "kjv|john|4|1"}));
    answerAll({{"god|0", "G2316"}});
    EXPECT_EQ(prefetch->verseAlignments().size(), 3);

    // The same window again asks nothing.
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 3, 2), chapter(kPrefetchJohn, 4, 1)});
    EXPECT_TRUE(requests.isEmpty());

    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 4, 1), chapter(kPrefetchJohn, 5, 1)});
    // Chapter 4 stays in the window and keeps its map, so chapter 5 alone is asked for.
    EXPECT_EQ(requestedKeys(), QStringList{"kjv|john|5|1"});
    EXPECT_EQ(prefetch->verseAlignments().keys().size(), 1);
    EXPECT_TRUE(prefetch->verseAlignments().contains("kjv|john|4|1"));
    // A chapter counts from the moment it is requested: chapter 5 is listed although its reply is
    // still pending and no map of it exists.
    EXPECT_EQ(prefetch->alignmentChapters(), (QSet<QString>{"kjv|john|4", "kjv|john|5"}));
    answerAll({});

    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 3, 2), chapter(kPrefetchJohn, 4, 1)});
    EXPECT_EQ(requestedKeys(), (QStringList{"kjv|john|3|1", "kjv|john|3|2"}));
}

TEST_F(PrefetchTest, ALateReplyForAChapterOutsideTheWindowIsNotStored)
{
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 3, 1)});
    // The copies keep the promise for chapter 3 answerable after the list is cleared and the
    // window has moved on.
    QList<Request> early = requests;
    requests.clear();
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 4, 1)});
    early.first().reply.setValue({{"god|0", "G2316"}});
    EXPECT_FALSE(prefetch->verseAlignments().contains("kjv|john|3|1"));
    EXPECT_EQ(updates, 0);

    // A failed request leaves the verse without a map and the reader untouched.
    requests.first().reply.setException(std::make_exception_ptr(std::runtime_error("no source")));
    EXPECT_TRUE(prefetch->verseAlignments().isEmpty());

    // A reply after the reader is gone touches nothing.
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 5, 1)});
    // A copy again, so the reply can still be sent once the prefetch is destroyed.
    Request last = requests.last();
    prefetch.reset();
    last.reply.setValue({{"god|0", "G2316"}});
    // Still zero over the whole test: the late reply, the failed one and the one after destruction
    // each caused no update.
    EXPECT_EQ(updates, 0);
}

TEST_F(PrefetchTest, EvictionRunsOnlyWhenTheWindowsChaptersChange)
{
    const QList<PrefetchChapter> window = {chapter(kPrefetchJohn, 3, 1), chapter(kPrefetchJohn, 4, 1)};
    prefetch->prefetchWindow(kKjv, window);
    EXPECT_EQ(prefetch->evictionRuns(), 1);
    prefetch->prefetchWindow(kKjv, window);
    // The same two chapters in another order and with one repeated. The window is compared as a
    // set, so nothing is evicted.
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 4, 1), chapter(kPrefetchJohn, 3, 1), chapter(kPrefetchJohn, 4, 1)});
    EXPECT_EQ(prefetch->evictionRuns(), 1);
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 3, 1)});
    EXPECT_EQ(prefetch->evictionRuns(), 2);
    // Another translation is another set of chapters.
    prefetch->prefetchWindow(QStringLiteral("web"), {chapter(kPrefetchJohn, 3, 1)});
    EXPECT_EQ(prefetch->evictionRuns(), 3);
}

TEST_F(PrefetchTest, LatinFormsOnlyGrowAndATranslationWithoutASourceStoresEmptyMaps)
{
    const QString vulgate = QStringLiteral("vulgate");
    EXPECT_FALSE(prefetch->latinTokenHasData(QStringLiteral("Verbum")));
    prefetch->prefetchWindow(vulgate, {chapter(kPrefetchJohn, 1, 1)});
    ASSERT_EQ(latinRequests.size(), 1);
    // The forms are asked for as written in the text; normalising happens on lookup, which is why
    // the reply below holds "verbum".
    EXPECT_EQ(latinRequests.first().forms, (QStringList{"In", "principio", "erat", "Verbum"}));
    EXPECT_FALSE(prefetch->latinTokenHasData(QStringLiteral("Verbum")));
    latinRequests.first().reply.setValue({"verbum"});
    EXPECT_TRUE(prefetch->latinTokenHasData(QStringLiteral("Verbum")));

    prefetch->prefetchWindow(vulgate, {chapter(kPrefetchJohn, 2, 1)});
    ASSERT_EQ(latinRequests.size(), 2);
    latinRequests.last().reply.setValue({"principio"});
    // Chapter 1 has left the window, yet "verbum" stays: forms add up across windows, while the
    // list of Latin chapters follows the window.
    EXPECT_EQ(prefetch->latinFormsWithData(), (QSet<QString>{"verbum", "principio"}));
    EXPECT_EQ(prefetch->latinChapters(), QSet<QString>{"vulgate|john|2"});

    // The word-study source has nothing for the Vulgate: empty maps, no numbers.
    answerAll({});
    EXPECT_EQ(prefetch->verseAlignments().value("vulgate|john|2|1"), VerseAlignmentMap());
    // value() also gives an empty map for a missing key, so this check is what proves that the
    // empty reply was stored.
    EXPECT_TRUE(prefetch->verseAlignments().contains("vulgate|john|2|1"));
    EXPECT_EQ(prefetch->strongForVerseToken(kPrefetchJohn, 2, "verbum", 0, vulgate, 1), std::nullopt);

    // Other translations ask no Latin forms.
    prefetch->prefetchWindow(kKjv, {chapter(kPrefetchJohn, 2, 1)});
    EXPECT_EQ(latinRequests.size(), 2);
}

} // namespace
