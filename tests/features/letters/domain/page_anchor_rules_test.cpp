/*
 * Checks the arithmetic behind a page's anchors: which anchor is current at a scroll position, how
 * far the page is read, and where the quick scroller's thumb and label stand. The functions take
 * plain numbers and lists, so no widget is needed. Anchor offsets are optional, an empty entry
 * being a row not measured yet, and they come with the expected anchor count so that a list of
 * another length can be told from a usable one. Most tests run a table of cases and print the
 * case's name or label when one fails.
 */
#include "features/letters/domain/page_anchor_rules.h"

#include <gtest/gtest.h>

namespace {

using std::nullopt;

// One row of the scan's table. The name is streamed into the failure message, as the loop's
// assertion has the same source position for every row.
struct CurrentAnchorCase
{
    const char *name;
    AnchorOffsets offsets;
    int count;
    double scroll;
    int expected;
};

} // namespace

TEST(PageAnchorRulesTest, CurrentAnchorIsTheLastReachedInAScan)
{
    // An anchor is reached when its offset is at most scroll + 2. At scroll 400 the limit is 402,
    // so in {0, 500, 300} index 1 fails and index 2 still wins: the scan must not stop at the
    // first miss. The result 0 is also the fallback for a wrong length, for no anchor reached and
    // for an empty list.
    const std::vector<CurrentAnchorCase> cases = {
        {"out of order: the highest qualifying index wins", {0.0, 500.0, 300.0}, 3, 400.0, 2},
        {"exactly at offset + 2 counts", {0.0, 402.0}, 2, 400.0, 1},
        {"+ 2.5 does not", {0.0, 402.5}, 2, 400.0, 0},
        {"counts that differ", {0.0, 10.0}, 3, 400.0, 0},
        {"no candidate", {100.0, 200.0}, 2, 10.0, 0},
        {"empty entries never become current", {0.0, nullopt, 50.0}, 3, 1000.0, 2},
        {"all empty", {nullopt, nullopt}, 2, 1000.0, 0},
        {"no anchors", {}, 0, 0.0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(currentAnchorIndex(c.offsets, c.count, c.scroll), c.expected) << c.name;
    }
}

TEST(PageAnchorRulesTest, AtThePagesEndTheLastMeasuredAnchorIsCurrent)
{
    // Adds the page's largest scroll offset, which the table above leaves out in its calls.
    struct EndCase
    {
        const char *name;
        AnchorOffsets offsets;
        int count;
        double scroll;
        double maxExtent;
        int expected;
    };
    // A short letter of six paragraphs: from the second on they all stand on the final
    // screen, below the top of the viewport, at the end of a 300 px scroll.
    const AnchorOffsets shortLetter = {0.0, 420.0, 560.0, 700.0, 820.0, 900.0};
    // Within 2 px of the end the last measured anchor wins: 298 of 300 gives 5. At 297 the scan
    // decides with a limit of 299, and only the offset 0 is reached. An extent of 0 must be kept
    // apart, or a page that cannot scroll would count as being at its end and show its last
    // anchor. The length check comes before the end rule, so differing counts still give 0.
    const std::vector<EndCase> cases = {
        {"at the end: the last", shortLetter, 6, 300.0, 300.0, 5},
        {"within the slack of the end", shortLetter, 6, 298.0, 300.0, 5},
        {"short of it: the scan", shortLetter, 6, 297.0, 300.0, 0},
        {"the last measured one when the last rows are not built", {0.0, 420.0, nullopt}, 3, 300.0, 300.0, 1},
        {"a page that does not scroll keeps the scan", shortLetter, 6, 0.0, 0.0, 0},
        {"counts that differ", {0.0, 10.0}, 3, 300.0, 300.0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(currentAnchorIndex(c.offsets, c.count, c.scroll, c.maxExtent), c.expected) << c.name;
    }
}

TEST(PageAnchorRulesTest, OffsetsMatchOnlyEntryByEntry)
{
    // The comparison is exact, with no tolerance: 3.0 and 3.0000001 differ. An empty entry equals
    // only another empty one, so a row that gets measured at 0.0 counts as a change.
    EXPECT_TRUE(anchorOffsetsMatch({}, {}));
    EXPECT_TRUE(anchorOffsetsMatch({nullopt, 3.0}, {nullopt, 3.0}));
    EXPECT_FALSE(anchorOffsetsMatch({nullopt, 3.0}, {0.0, 3.0}));
    EXPECT_FALSE(anchorOffsetsMatch({3.0}, {3.0000001}));
    EXPECT_FALSE(anchorOffsetsMatch({3.0}, {3.0, nullopt}));

    // A list is incomplete when it is shorter than the anchor count or holds an empty entry. No
    // anchors and no offsets are complete, so there is nothing left to wait for.
    EXPECT_TRUE(anchorOffsetsIncomplete({1.0}, 2));
    EXPECT_TRUE(anchorOffsetsIncomplete({1.0, nullopt}, 2));
    EXPECT_FALSE(anchorOffsetsIncomplete({1.0, 2.0}, 2));
    EXPECT_FALSE(anchorOffsetsIncomplete({}, 0));
}

TEST(PageAnchorRulesTest, ProgressAndRailRebuildStep)
{
    // An extent of zero or less gives 0 instead of a division by it. Otherwise the result is
    // offset / extent held within 0 to 1, so scrolling past either end (-40 or 1200 of 1000) stays
    // in range.
    EXPECT_DOUBLE_EQ(anchorPageProgress(100, 0), 0.0);
    EXPECT_DOUBLE_EQ(anchorPageProgress(100, -5), 0.0);
    EXPECT_DOUBLE_EQ(anchorPageProgress(250, 1000), 0.25);
    EXPECT_DOUBLE_EQ(anchorPageProgress(-40, 1000), 0.0);
    EXPECT_DOUBLE_EQ(anchorPageProgress(1200, 1000), 1.0);

    // With the same anchor, a progress change of 0.0039 in either direction is too small to
    // rebuild for, while 0.005 is enough. A change of the current index rebuilds even when the
    // progress is equal.
    EXPECT_FALSE(railScrollNeedsRebuild(2, 0.5, 2, 0.5039));
    EXPECT_FALSE(railScrollNeedsRebuild(2, 0.5, 2, 0.4961));
    EXPECT_TRUE(railScrollNeedsRebuild(2, 0.5, 2, 0.505));
    EXPECT_TRUE(railScrollNeedsRebuild(2, 0.5, 3, 0.5));
}

TEST(PageAnchorRulesTest, LabelSplitsAtTheFirstMiddleDot)
{
    struct Case
    {
        QString label;
        bool emphasize;
        AnchorLabelSplit expected;
    };
    // The separator is three characters long: a blank, the middle dot and a blank.
    const QString dot = QStringLiteral(" \u00B7 ");
    // The second part keeps its separator, so both parts joined give the whole label again. Only
    // the first separator splits; a later one stays in the second part. A separator at the very
    // start does not split, as the first part would be empty. Without emphasis the whole text goes
    // to the second part.
    const std::vector<Case> cases = {
        {QStringLiteral("Q. 1") + dot + QStringLiteral("Comfort") + dot + QStringLiteral("more"), true,
            {QStringLiteral("Q. 1"), dot + QStringLiteral("Comfort") + dot + QStringLiteral("more")}},
        {dot + QStringLiteral("Opening"), true, {dot + QStringLiteral("Opening"), QString()}},
        {QStringLiteral("No separator"), true, {QStringLiteral("No separator"), QString()}},
        // A dot without blanks around it is not the separator.
        {QStringLiteral("a\u00B7b"), true, {QStringLiteral("a\u00B7b"), QString()}},
        {QStringLiteral("Q. 1") + dot + QStringLiteral("Comfort"), false,
            {QString(), QStringLiteral("Q. 1") + dot + QStringLiteral("Comfort")}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(splitAnchorLabel(c.label, c.emphasize), c.expected) << c.label.toStdString();
    }
}

TEST(PageAnchorRulesTest, QuickScrollerGeometry)
{
    using namespace QuickScrollerGeometry;
    // No room to travel: the thumb stays at the track's top and drags do nothing.
    EXPECT_DOUBLE_EQ(travel(88), 0.0);
    // The travel is the height less 32 for the two margins of 16 and 56 for the thumb. 40 - 88
    // would be -48, so it is held at 0.
    EXPECT_DOUBLE_EQ(travel(40), 0.0);
    EXPECT_DOUBLE_EQ(thumbTop(0.7, travel(88)), 16.0);
    // No fraction is returned here rather than 0, since a 0 would send the page to its top.
    EXPECT_FALSE(dragFraction(50, 28, travel(88)).has_value());

    EXPECT_DOUBLE_EQ(travel(800), 800.0 - 32 - 56);
    // The thumb's top is the fraction of the travel plus the upper margin: 0.5 * 712 + 16 = 372.
    EXPECT_DOUBLE_EQ(thumbTop(0.5, 712), 0.5 * 712 + 16);

    // The very top and bottom of the track reach 0 and the whole extent exactly.
    EXPECT_DOUBLE_EQ(*dragFraction(0, 28, 712), 0.0);
    // The fraction is (pointer - 16 - grab) / travel, held within 0 to 1. With a grab of 28, a
    // pointer at 44 gives 0, one at 400 gives 356 / 712 = 0.5 and one at 756 gives 1.
    EXPECT_DOUBLE_EQ(*dragFraction(16 + 28, 28, 712), 0.0);
    EXPECT_DOUBLE_EQ(*dragFraction(16 + 28 + 712, 28, 712), 1.0);
    EXPECT_DOUBLE_EQ(*dragFraction(5000, 28, 712), 1.0);
    EXPECT_DOUBLE_EQ(*dragFraction(16 + 28 + 356, 28, 712), 0.5);

    // The grab offset is the pointer's distance below the thumb's top, held within the thumb's
    // height of 0 to 56. Without a pointer position it is 28, the thumb's middle.
    EXPECT_DOUBLE_EQ(grabOffset(130.0, 100.0), 30.0);
    EXPECT_DOUBLE_EQ(grabOffset(90.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(grabOffset(300.0, 100.0), 56.0);
    EXPECT_DOUBLE_EQ(grabOffset(nullopt, 100.0), 28.0);

    // For a second value of 800 the limit is 400, and 400 itself already shows the thumb.
    EXPECT_FALSE(showsThumb(399, 800));
    EXPECT_TRUE(showsThumb(400, 800));
}

TEST(PageAnchorRulesTest, BubbleLabelIndex)
{
    // Above the first anchor: the first anchor's label.
    EXPECT_EQ(quickScrollerLabelIndex({100.0, 400.0}, 2, 0.0), 0);
    // The same slack of 2 applies as in the anchor scan: 398 + 2 reaches the anchor at 400.
    EXPECT_EQ(quickScrollerLabelIndex({100.0, 400.0}, 2, 398.0), 1);
    // Not measured yet, or no anchors: none.
    EXPECT_EQ(quickScrollerLabelIndex({}, 2, 0.0), nullopt);
    EXPECT_EQ(quickScrollerLabelIndex({}, 0, 0.0), nullopt);
}

TEST(PageAnchorRulesTest, BackToTopAndSheetStart)
{
    // The limit of 500 is exclusive, so the button needs an offset beyond it.
    EXPECT_FALSE(backToTopVisible(500.0));
    EXPECT_TRUE(backToTopVisible(500.5));
    EXPECT_FALSE(backToTopVisible(0.0));
    // Each entry takes 38 px, so entry 7 starts at 266.
    EXPECT_DOUBLE_EQ(indexSheetStartOffset(0), 0.0);
    EXPECT_DOUBLE_EQ(indexSheetStartOffset(7), 7 * 38.0);
}
