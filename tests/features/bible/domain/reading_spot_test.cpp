#include "features/bible/domain/reading_spot.h"

#include <gtest/gtest.h>

namespace {

// Verses 1…n, each `height` tall, the first at `first`.
QList<VerseTop> evenTops(int count, double height, double first = 40.0)
{
    QList<VerseTop> tops;
    for (int verse = 1; verse <= count; ++verse) {
        tops.append(VerseTop{height, first + (verse - 1) * height, verse});
    }
    return tops;
}

} // namespace

TEST(ReadingSpotTest, IntoForScalesTheShareAndKeepsWhatCannotBeScaled)
{
    const struct
    {
        double into;
        std::optional<double> span;
        std::optional<double> newSpan;
        double expected;
    } cases[] = {
        {30, 90, 120, 40},
        {30, 90, std::nullopt, 30},
        {30, std::nullopt, 120, 30},
        {30, 0, 120, 30},
        {-5, 90, 120, -5},
        {0, 90, 120, 0},
        // Past the verse's end: clamped to its whole new span.
        {200, 90, 120, 120},
    };
    for (const auto &c : cases) {
        ReadingSpot spot;
        spot.into = c.into;
        spot.span = c.span;
        EXPECT_DOUBLE_EQ(spot.intoFor(c.newSpan), c.expected) << c.into;
    }
}

TEST(ReadingSpotTest, CapturePicksTheLastVerseAtOrAboveTheTop)
{
    const QList<VerseTop> tops = evenTops(20, 90);
    // Verse 12 starts at 40 + 11 × 90 = 1030; a third into it.
    const std::optional<SpotCapture> third = captureSpotIn(tops, 1060, false, true);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->verse, 12);
    EXPECT_DOUBLE_EQ(third->into, 30);
    EXPECT_EQ(third->span, 90.0);
    EXPECT_FALSE(third->aboveFirst);

    // Within 4 above the next verse: that verse, slightly negative into it.
    const std::optional<SpotCapture> near = captureSpotIn(tops, 1117, true, true);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->verse, 13);
    EXPECT_DOUBLE_EQ(near->into, -3);
    EXPECT_EQ(near->span, std::nullopt);

    // In the heading above the first verse.
    const std::optional<SpotCapture> heading = captureSpotIn(tops, 20, false, true);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->verse, 1);
    EXPECT_TRUE(heading->aboveFirst);

    // At the very top of the requested chapter nothing is held; a neighbour's top is.
    EXPECT_FALSE(captureSpotIn(tops, 0.5, false, true));
    EXPECT_TRUE(captureSpotIn(tops, 0.5, false, false));
    EXPECT_FALSE(captureSpotIn({}, 500, false, true));
}

TEST(ReadingSpotTest, SpanSkipsVersesSharingATopAndFallsBackToTheHeight)
{
    // Verses 2 and 3 share a line (a top within 0.5).
    const QList<VerseTop> tops = {{50, 0, 1}, {30, 50, 2}, {30, 50.3, 3}, {60, 110, 4}};
    EXPECT_EQ(verseSpanIn(tops, 2), 60.0);
    EXPECT_EQ(verseSpanIn(tops, 4), 60.0);
    EXPECT_EQ(verseSpanIn({{0, 0, 1}}, 1), std::nullopt);
    EXPECT_EQ(verseSpanIn(tops, 9), std::nullopt);
}

TEST(ReadingSpotTest, RestoreTargetsTheSameShareOfTheVerseInTheNewLayout)
{
    ReadingSpot spot;
    spot.verse = 12;
    spot.into = 30;
    spot.span = 90;
    // The new text is taller: verse 12 at 40 + 11 × 120 = 1360, a third of 120 in.
    const std::optional<SpotRestoreTarget> taller = spotRestoreTarget(spot, evenTops(20, 120), 0, 5000);
    ASSERT_TRUE(taller);
    EXPECT_DOUBLE_EQ(taller->offset, 1400);
    EXPECT_FALSE(taller->beyondEnd);

    // Not laid out yet.
    EXPECT_FALSE(spotRestoreTarget(spot, evenTops(5, 120), 0, 5000));

    // Beyond the end: clamped, and more text may come.
    const std::optional<SpotRestoreTarget> clamped = spotRestoreTarget(spot, evenTops(20, 120), 0, 1000);
    ASSERT_TRUE(clamped);
    EXPECT_DOUBLE_EQ(clamped->offset, 1000);
    EXPECT_TRUE(clamped->beyondEnd);

    // Without a span the distance is kept, but never past the verse's new span.
    ReadingSpot parallel;
    parallel.verse = 2;
    parallel.into = 70;
    EXPECT_DOUBLE_EQ(spotRestoreTarget(parallel, evenTops(4, 50, 0), 0, 5000)->offset, 100);

    // From the heading: the same distance below the chapter's start, never below the
    // first verse's top.
    ReadingSpot heading;
    heading.verse = 1;
    heading.into = -20;
    heading.pastTop = 20;
    EXPECT_DOUBLE_EQ(spotRestoreTarget(heading, evenTops(4, 50, 60), 0, 5000)->offset, 20);
    EXPECT_DOUBLE_EQ(spotRestoreTarget(heading, evenTops(4, 50, 10), 0, 5000)->offset, 10);
}
