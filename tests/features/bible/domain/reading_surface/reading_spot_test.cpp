#include "features/bible/domain/reading_surface/reading_spot.h"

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

TEST(ReadingSpotTest, TheInspectorHoldsAnExactSpotOrAProportionalOne)
{
    const struct
    {
        const char *name;
        QList<VerseTop> tops;
        double offset;
        double viewport;
        bool continuous;
        std::optional<int> verse;
        double into;
        std::optional<double> span;
    } cases[] = {
        {"top of a single chapter", evenTops(5, 100, 0), 0, 500, false, std::nullopt, 0, std::nullopt},
        // The verse starting 3 px below the viewport top is the exact spot.
        {"verse just below the top", evenTops(5, 100, 3), 100, 500, false, 2, -3, std::nullopt},
        {"verse within slack above", {{100, 0, 1}, {100, 98, 2}, {100, 198, 3}}, 100, 500, false, 2, 2, std::nullopt},
        // The next verse starts below the middle: the spot is the verse begun above.
        {"long verse", {{400, 0, 1}, {100, 400, 2}}, 100, 500, false, 1, 100, 400.0},
        {"long verse later on", {{100, 0, 1}, {400, 100, 2}, {100, 500, 3}}, 200, 500, false, 2, 100, 400.0},
        {"offset 0 in continuous reading", evenTops(3, 100, 0), 0, 500, true, 1, 0, std::nullopt},
        {"no verses laid out", {}, 100, 500, false, std::nullopt, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<SpotCapture> spot = captureInspectorSpotIn(c.tops, c.offset, c.viewport, c.continuous);
        ASSERT_EQ(spot.has_value(), c.verse.has_value()) << c.name;
        if (!spot) {
            continue;
        }
        EXPECT_EQ(spot->verse, *c.verse) << c.name;
        EXPECT_DOUBLE_EQ(spot->into, c.into) << c.name;
        EXPECT_EQ(spot->span, c.span) << c.name;
    }
}

TEST(ReadingSpotTest, EachRestoreAttemptJumpsWaitsOrFinishes)
{
    using Kind = InspectorSpotStep::Kind;
    ReadingSpot exact{QStringLiteral("john"), 3, 2, -3, std::nullopt, std::nullopt};
    ReadingSpot proportional{QStringLiteral("john"), 3, 1, 100, 400.0, std::nullopt};
    const QList<VerseTop> narrowed{{300, 0, 1}, {100, 300, 2}, {100, 400, 3}};
    const struct
    {
        const char *name;
        ReadingSpot spot;
        QList<VerseTop> tops;
        std::optional<double> estimate;
        double current;
        double maxExtent;
        bool awaitingResize;
        bool moreComing;
        InspectorSpotStep expected;
    } cases[] = {
        // The verse moved to 300: 3 px below the top is offset 297.
        {"exact spot moves back", exact, narrowed, std::nullopt, 320, 2000, true, false, {Kind::jump, 297}},
        // 100 of 400 is a quarter: a quarter of 300 after the reflow.
        {"proportional spot scales", proportional, narrowed, std::nullopt, 100, 2000, true, false, {Kind::jump, 75}},
        {"in place while the width animates", proportional, narrowed, std::nullopt, 75.2, 2000, true, false, {Kind::retry, 75.2}},
        {"in place once it ended", proportional, narrowed, std::nullopt, 75.2, 2000, false, false, {Kind::finish, 75.2}},
        {"target clamped to the end", exact, narrowed, std::nullopt, 100, 150, false, false, {Kind::jump, 150}},
        {"beyond the end while chapters load", exact, narrowed, std::nullopt, 150, 150, false, true, {Kind::retry, 150}},
        {"beyond the end, nothing coming", exact, narrowed, std::nullopt, 150, 150, false, false, {Kind::finish, 150}},
        {"not laid out, estimate far", exact, {}, 900.0, 500, 2000, true, false, {Kind::jump, 900}},
        {"not laid out, estimate near", exact, {}, 505.0, 500, 2000, false, false, {Kind::finish, 500}},
        {"not laid out, no estimate", exact, {}, std::nullopt, 500, 2000, false, false, {Kind::retry, 500}},
    };
    for (const auto &c : cases) {
        const InspectorSpotStep step
            = inspectorSpotStep(c.spot, c.tops, c.estimate, c.current, 0, c.maxExtent, c.awaitingResize, c.moreComing);
        EXPECT_EQ(step.kind, c.expected.kind) << c.name;
        EXPECT_NEAR(step.offset, c.expected.offset, 1e-9) << c.name;
    }
}
