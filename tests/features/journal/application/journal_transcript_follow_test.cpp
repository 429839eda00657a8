// Following a recording through its transcript: the spoken paragraph and line at a second,
// when a position update repaints or scrolls, and the paragraphs' labels.

#include "features/journal/application/journal_transcript_follow.h"

#include <gtest/gtest.h>

namespace {

// Two timed paragraphs: lines at 10, 20, 30 in the first and 60, 70 in the second.
QList<JournalTranscriptBlock> followBlocks()
{
    return buildJournalTranscriptBlocks(std::nullopt,
        QStringLiteral("[0:10] In the beginning.\n[0:20] Was the Word.\n[0:30] And the Word was with God.\n"
                       "[1:00] %1\n[1:10] The same was in the beginning.")
            .arg(QString(380, QLatin1Char('x'))));
}

JournalTranscriptBlock followBlockOf(const QString &text)
{
    return JournalTranscriptBlock{.startSec = std::nullopt, .text = text, .segments = {}};
}

} // namespace

TEST(JournalTranscriptFollow, ActiveBlockAndSegmentAtASecond)
{
    const QList<JournalTranscriptBlock> blocks = followBlocks();
    ASSERT_EQ(blocks.size(), 2);
    struct Case
    {
        int second;
        std::optional<int> block;
        std::optional<int> segment;
    };
    const Case cases[] = {
        {5, std::nullopt, std::nullopt},
        {10, 0, 0},
        {29, 0, 1},
        {59, 0, 2},
        {60, 1, 0},
        {500, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(activeTranscriptBlock(blocks, c.second), c.block);
        if (c.block) {
            EXPECT_EQ(segmentIndexAt(blocks.at(*c.block), c.second), c.segment);
        }
    }
    EXPECT_EQ(segmentAt(blocks.at(0), 9), std::nullopt);
    EXPECT_EQ(segmentAt(blocks.at(0), 25)->sec, 20);

    // Paragraphs without a time are passed over; a plain transcript never has an active one.
    const QList<JournalTranscriptBlock> plain = buildJournalTranscriptBlocks(QStringLiteral("One. Two."), std::nullopt);
    EXPECT_EQ(activeTranscriptBlock(plain, 1000), std::nullopt);
    QList<JournalTranscriptBlock> mixed = {followBlockOf(QStringLiteral("untimed")), blocks.at(1)};
    EXPECT_EQ(activeTranscriptBlock(mixed, 61), 1);
}

TEST(JournalTranscriptFollow, CursorChangesOnlyWithBlockOrLine)
{
    const QList<JournalTranscriptBlock> blocks = followBlocks();
    TranscriptCursor cursor;
    EXPECT_TRUE(cursor.following);

    struct Step
    {
        std::optional<int> second;
        TranscriptAdvance expected;
        std::optional<int> activeIndex;
        std::optional<int> lastSecond;
    };
    const Step steps[] = {
        // Before the first timed paragraph: nothing active, nothing changed.
        {3, {false, false}, std::nullopt, std::nullopt},
        {10, {true, true}, 0, 10},
        // Inside the same line: no change, the last change's second stays.
        {15, {false, false}, 0, 10},
        // The next line of the same paragraph: a repaint without a scroll.
        {21, {true, false}, 0, 21},
        {62, {true, true}, 1, 62},
        // Another track took the player: the highlight goes.
        {std::nullopt, {true, true}, std::nullopt, std::nullopt},
        {std::nullopt, {false, false}, std::nullopt, std::nullopt},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.second.value_or(-1));
        EXPECT_EQ(cursor.advance(blocks, step.second), step.expected);
        EXPECT_EQ(cursor.activeIndex, step.activeIndex);
        EXPECT_EQ(cursor.lastSecond, step.lastSecond);
    }
    EXPECT_TRUE(cursor.following);
}

TEST(JournalTranscriptFollow, TimestampLabels)
{
    const auto at = [](std::optional<int> sec) { return JournalTranscriptBlock{.startSec = sec, .text = {}, .segments = {}}; };
    EXPECT_EQ(timestampLabel(at(3725)), QStringLiteral("1:02:05"));
    EXPECT_EQ(timestampLabel(at(65)), QStringLiteral("1:05"));
    EXPECT_EQ(timestampLabel(at(727)), QStringLiteral("12:07"));
    EXPECT_EQ(timestampLabel(at(0)), QStringLiteral("0:00"));
    EXPECT_EQ(timestampLabel(at(std::nullopt)), QString());
}

TEST(JournalTranscriptFollow, IncipitCutsAtALateSpaceOnly)
{
    const QString ellipsis = QStringLiteral("…");
    const QString exact44 = QString(44, QLatin1Char('a'));
    EXPECT_EQ(incipit(followBlockOf(exact44)), exact44);
    EXPECT_EQ(incipit(followBlockOf(QStringLiteral("  so   loved\n the world "))), QStringLiteral("so loved the world"));

    // 55 units, the last space of the first 44 at index 42: the 42 units before it.
    const QString late = QString(42, QLatin1Char('b')) + QLatin1Char(' ') + QString(12, QLatin1Char('c'));
    ASSERT_EQ(late.size(), 55);
    EXPECT_EQ(incipit(followBlockOf(late)), QString(42, QLatin1Char('b')) + ellipsis);

    // The last space at index 28: all 44 units stand.
    const QString early = QString(28, QLatin1Char('d')) + QLatin1Char(' ') + QString(26, QLatin1Char('e'));
    ASSERT_EQ(early.size(), 55);
    EXPECT_EQ(incipit(followBlockOf(early)), early.left(44) + ellipsis);
}

TEST(JournalTranscriptFollow, AnchorLabels)
{
    const QList<JournalTranscriptBlock> plain = buildJournalTranscriptBlocks(QStringLiteral("For God so loved the world."), std::nullopt);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_FALSE(hasTranscriptTimestamps(plain));
    EXPECT_EQ(transcriptAnchorLabel(plain.at(0), 0, false), QStringLiteral("¶ 1 · For God so loved the world."));

    const QList<JournalTranscriptBlock> timed = followBlocks();
    EXPECT_TRUE(hasTranscriptTimestamps(timed));
    EXPECT_EQ(transcriptAnchorLabel(timed.at(0), 0, true), QStringLiteral("0:10 · In the beginning. Was the Word. And the…"));
}

TEST(JournalTranscriptFollow, SegmentMarkClampsItsRange)
{
    JournalTranscriptBlock block{.startSec = 0, .text = QStringLiteral("abcdef"), .segments = {}};
    struct Case
    {
        int start;
        int end;
        std::optional<TranscriptMark> mark;
    };
    const Case cases[] = {
        {1, 3, TranscriptMark{1, 3}},
        {-4, 2, TranscriptMark{0, 2}},
        {2, 99, TranscriptMark{2, 6}},
        {4, 1, std::nullopt},
        {9, 12, std::nullopt},
        {3, 3, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        block.segments = {JournalTranscriptSegment{.sec = 0, .start = c.start, .end = c.end}};
        EXPECT_EQ(transcriptSegmentMark(block, 5), c.mark);
    }
    EXPECT_EQ(transcriptSegmentMark(block, std::nullopt), std::nullopt);
}
