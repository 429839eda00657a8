/*
 * Checks what LexiconQuizAlignments keeps by counting the requests that get through to the source
 * behind it. The source logs each request and answers with that request's own text, so a test can
 * tell whether an answer was kept and whether it belongs to the right verse. A failure, a pack
 * change or a verse dropped at the bound shows up as a repeated entry in the log.
 */
#include "features/lexicon/application/lexicon_quiz_alignments.h"

#include "services/asset_packs/asset_packs.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// An alignment that names the verse it was asked for and counts the asks; verse 0 fails.
struct QuizAlignmentSource
{
    QStringList asked;

    LexiconQuizAlignments::Align align()
    {
        // Captures this, so the source must outlive the alignments built on it; the tests declare
        // it first.
        return [this](QString bookId, int chapter, QString translationId, int verse) -> Task<VerseAlignmentMap> {
            return answer(bookId, chapter, translationId, verse);
        };
    }

    Task<VerseAlignmentMap> answer(QString bookId, int chapter, QString translationId, int verse)
    {
        const QString key = QStringLiteral("%1 %2 %3:%4").arg(translationId, bookId).arg(chapter).arg(verse);
        // Logged before the failure below, so that failed requests are counted as well.
        asked.append(key);
        if (verse == 0) {
            throw StateError(QStringLiteral("Unable to load asset: ") + bookId);
        }
        co_return VerseAlignmentMap{{QStringLiteral("word|0"), key}};
    }
};

} // namespace

TEST(LexiconQuizAlignments, AVerseIsAlignedOnceWhileKeptAndAFailureIsAskedAgain)
{
    QuizAlignmentSource source;
    AssetPackChanges changes;
    LexiconQuizAlignments alignments(source.align(), &changes);

    EXPECT_EQ(TestSupport::runTask(alignments.align("john", 3, "kjv", 16)).value("word|0"), "kjv john 3:16");
    EXPECT_EQ(TestSupport::runTask(alignments.align("john", 3, "kjv", 16)).value("word|0"), "kjv john 3:16");
    // Another translation of the verse is another alignment.
    EXPECT_EQ(TestSupport::runTask(alignments.align("john", 3, "web", 16)).value("word|0"), "web john 3:16");
    // Three calls but two requests: the second ask for John 3:16 in the same translation was
    // answered from what was kept.
    EXPECT_EQ(source.asked, QStringList({"kjv john 3:16", "web john 3:16"}));

    EXPECT_EQ(TestSupport::failureOf(alignments.align("acts", 1, "kjv", 0)), "Unable to load asset: acts");
    EXPECT_EQ(TestSupport::failureOf(alignments.align("acts", 1, "kjv", 0)), "Unable to load asset: acts");
    EXPECT_EQ(source.asked.count("kjv acts 1:0"), 2);
    // These are the two translations of John 3:16; the failures left no entry behind.
    EXPECT_EQ(alignments.size(), 2);

    // A pack can bring a word-study source: every verse is aligned afresh.
    changes.notify();
    TestSupport::runTask(alignments.align("john", 3, "kjv", 16));
    EXPECT_EQ(source.asked.count("kjv john 3:16"), 2);
}

TEST(LexiconQuizAlignments, TheVersesAskedLeastRecentlyGoBeyondTheBound)
{
    QuizAlignmentSource source;
    AssetPackChanges changes;
    LexiconQuizAlignments alignments(source.align(), &changes);
    // Fills up exactly to the bound, so nothing is dropped yet and verse 1 is the oldest.
    for (int verse = 1; verse <= LexiconQuizAlignments::kKeptVerses; ++verse) {
        TestSupport::runTask(alignments.align("psalms", 119, "kjv", verse));
    }
    // Verse 1 asked again is kept the newest; verse 2 is the oldest when one more comes.
    TestSupport::runTask(alignments.align("psalms", 119, "kjv", 1));
    TestSupport::runTask(alignments.align("psalms", 119, "kjv", LexiconQuizAlignments::kKeptVerses + 1));
    EXPECT_EQ(alignments.size(), LexiconQuizAlignments::kKeptVerses);
    TestSupport::runTask(alignments.align("psalms", 119, "kjv", 1));
    TestSupport::runTask(alignments.align("psalms", 119, "kjv", 2));
    // Verse 1 was asked three times but fetched once, since the repeat after the fill put verse 2
    // ahead of it in the order of leaving. Verse 2 was dropped and had to be fetched again.
    EXPECT_EQ(source.asked.count("kjv psalms 119:1"), 1);
    EXPECT_EQ(source.asked.count("kjv psalms 119:2"), 2);
}
