/*
 * Checks how verse times are estimated when only the text and the length of a recording are known.
 * ReadingPace weighs a text, VerseShares turns the weights of a chapter into the fraction at which
 * each verse starts, and timing() stretches those fractions over a duration. VerseSeekEstimator
 * puts a text source in front of this and keeps the result of one chapter, which the last test
 * drives with promises it answers by hand.
 */
#include "features/bible/application/audio/verse_seek_estimator.h"

#include "test_support.h"
#include "utils/async.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Verses are numbered from 1 in the order given, and an empty text still takes a number.
QList<BibleVerseData> verses(std::initializer_list<const char *> texts)
{
    QList<BibleVerseData> list;
    int number = 0;
    for (const char *text : texts) {
        list.append(BibleVerseData{++number, QString::fromUtf8(text), std::nullopt});
    }
    return list;
}

const VerseShares::HeadingLines noHeadings = [](int) { return QStringList(); };

} // namespace

TEST(ReadingPaceTest, SpokenLengthWeighsLettersDigitsStopsAndPauses)
{
    const ReadingPace pace;
    // A letter weighs 1, an ASCII digit 3, a comma, colon, semicolon or long dash 8, and a full
    // stop, exclamation or question mark 12. Spaces, quotes, brackets, apostrophes and hyphens
    // weigh nothing, so "Psalm 119:" comes to 5 + 9 + 8 = 22.
    const std::pair<const char *, double> cases[] = {
        // 24 letters, a comma, a full stop, four spaces.
        {"Jesus wept, and they wondered.", 24 + 8 + 12}, {"Psalm 119:", 5 + 9 + 8}, {"— – ; ! ?", 8 + 8 + 8 + 12 + 12},
        {"“Don't” (he said) - no", 12}, {"Ἐν ἀρχῇ ἦν", 8}, // Greek letters count as letters
        {"٣ 𝔸", 1}, // an Arabic-Indic digit is not an ASCII digit; a letter outside the BMP counts once
    };
    for (const auto &[text, length] : cases) {
        EXPECT_DOUBLE_EQ(pace.spokenLength(QString::fromUtf8(text)), length) << text;
    }
}

TEST(VerseSharesTest, EstimatesFrameTheChapterWithALeadInAndATail)
{
    // Four texts of equal weight: each share is the part of the chapter spoken before that verse,
    // so the first is 0 and the last 0.75, not 1.
    const auto shares = VerseShares::of(verses({"aaaa", "bbbb", "cccc", "dddd"}), noHeadings);
    ASSERT_TRUE(shares);
    EXPECT_EQ(shares->shares(), (std::vector<double>{0, 0.25, 0.5, 0.75}));

    const auto minute = shares->timing(60000);
    ASSERT_TRUE(minute);
    // The first verse has share 0, which leaves 2800 − 500 = 2300. The last one ends 3100 before
    // the end of the recording, and 60,000 − 2800 − 3100 is the 54,100 used below.
    EXPECT_EQ(minute->spans().front().startMs, 2300);
    EXPECT_EQ(minute->spans().back().endMs, 56900);
    // S = 54,100; verse 2 starts at round(0.25 × 54,100 + 2800) − 500.
    EXPECT_EQ(minute->spans()[1].startMs, 15825);
    EXPECT_EQ(minute->spans()[0].endMs, minute->spans()[1].startMs);
    EXPECT_EQ(minute->durationMs(), 60000);

    // In short recordings the first verse starts earlier than 2300, at 400 ms right at 0, and a
    // duration of 0 gives no timing at all.
    EXPECT_EQ(shares->timing(8000)->spans().front().startMs, 1500);
    EXPECT_EQ(shares->timing(400)->spans().front().startMs, 0);
    EXPECT_EQ(shares->timing(0), std::nullopt);
}

TEST(VerseSharesTest, OnlyHeadingsEndingInAFullStopAreSpoken)
{
    const auto plain = VerseShares::of(verses({"aaaa", "bbbb"}), noHeadings);
    // The two spaces after the full stop must not hide it, so the heading still counts as spoken.
    const auto spoken = VerseShares::of(verses({"aaaa", "bbbb"}),
        [](int verse) { return verse == 1 ? QStringList{QStringLiteral("A Psalm of David.  ")} : QStringList(); });
    const auto silent = VerseShares::of(verses({"aaaa", "bbbb"}),
        [](int verse) { return verse == 1 ? QStringList{QStringLiteral("The Lord Is My Shepherd")} : QStringList(); });
    ASSERT_TRUE(plain && spoken && silent);
    EXPECT_EQ(silent->shares(), plain->shares());
    const auto before = plain->timing(60000)->spans();
    const auto after = spoken->timing(60000)->spans();
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Verse 1 moves as well, because its heading is read before it and takes time from the
        // chapter.
        EXPECT_GT(after[i].startMs, before[i].startMs) << i;
    }
    EXPECT_EQ(VerseShares::of(verses({"", " "}), noHeadings), std::nullopt);
}

TEST(VerseSeekEstimatorTest, OneChapterIsReadOnceAndAnOvertakenReadIsNotKept)
{
    int reads = 0;
    QHash<int, Promise<QList<BibleVerseData>>> pending;
    VerseSeekEstimator::Deps deps;
    deps.mayEstimate = [](const QString &translation) { return translation == QLatin1String("esv"); };
    deps.headings = [](const QString &, int, const QString &, int) { return QStringList(); };
    // Each read is counted and left open under its chapter number until the test sets the value.
    deps.verses = [&](QString, int chapter, QString) -> Task<QList<BibleVerseData>> {
        ++reads;
        pending.insert(chapter, Promise<QList<BibleVerseData>>());
        // The future is passed as a parameter so that it lives in the coroutine's own frame. A
        // capture would live in the temporary lambda, which is gone while the coroutine still
        // waits.
        return [](SharedFuture<QList<BibleVerseData>> future) -> Task<QList<BibleVerseData>> { co_return co_await future; }(
                                                                  pending.value(chapter).future());
    };
    VerseSeekEstimator estimator(deps);

    // Estimating is allowed for esv only, so the kjv request ends before any text is read.
    EXPECT_EQ(runTask(estimator.sharesFor("kjv", "john", 3)), std::nullopt);
    EXPECT_EQ(reads, 0);

    auto first = TestSupport::start(estimator.sharesFor("esv", "john", 3));
    // The second request joins the read that is still open instead of starting another.
    auto again = TestSupport::start(estimator.sharesFor("esv", "john", 3));
    EXPECT_EQ(reads, 1);
    // A newer chapter overtakes the read of chapter 3, which still answers its callers.
    auto newer = TestSupport::start(estimator.sharesFor("esv", "john", 4));
    pending.value(3).setValue(verses({"aaaa", "bbbb"}));
    ASSERT_TRUE(TestSupport::waitUntilReady(again, std::chrono::seconds(1)));
    EXPECT_TRUE(TestSupport::resultOf(first).has_value());
    EXPECT_EQ(estimator.timing(QStringLiteral("esv:john:3"), 60000), nullptr);

    pending.value(4).setValue(verses({"aaaa"}));
    ASSERT_TRUE(TestSupport::waitUntilReady(newer, std::chrono::seconds(1)));
    const BibleVerseTiming *timing = estimator.timing(QStringLiteral("esv:john:4"), 60000);
    ASSERT_NE(timing, nullptr);
    // The same key and duration give back the same object; this is compared before another
    // duration is asked for.
    EXPECT_EQ(estimator.timing(QStringLiteral("esv:john:4"), 60000), timing);
    EXPECT_EQ(estimator.timing(QStringLiteral("esv:john:4"), 30000)->durationMs(), 30000);
    EXPECT_EQ(estimator.timing(std::nullopt, 60000), nullptr);

    // Chapter 4 is answered from what was kept, so the count stays at one read for chapter 3 and
    // one for chapter 4.
    EXPECT_TRUE(runTask(estimator.sharesFor("esv", "john", 4)).has_value());
    EXPECT_EQ(reads, 2);
}
