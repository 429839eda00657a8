#include "utils/scroll_extent_estimate.h"

#include <gtest/gtest.h>

TEST(ScrollExtentEstimate, GrowsWithTheMarkUntilTheLastRowIsBuilt)
{
    struct Case
    {
        const char *name;
        ExtentEstimateInput input;
        std::optional<BuiltRowSpan> built;
        double markBefore;
        double expected;
        double markAfter;
    };
    const std::vector<Case> cases = {
        {"no rows", {0, 0, 0}, BuiltRowSpan{0, 3, 0, 400}, 900, 0, 900},
        {"nothing built yet", {10, 0, 0}, std::nullopt, 250, 250, 250},
        // 10 built rows of 40 px, 90 more at the average.
        {"average", {100, 0, 0}, BuiltRowSpan{0, 9, 0, 400}, 0, 400 + 40 * 90, 400 + 40 * 90},
        // Two of the remaining rows are a tail of 300 px in total.
        {"tail", {100, 2, 300}, BuiltRowSpan{0, 9, 0, 400}, 0, 400 + 40 * 88 + 300, 400 + 40 * 88 + 300},
        // Only one tail row is left unbuilt: it counts as half the tail.
        {"half the tail", {100, 2, 300}, BuiltRowSpan{0, 98, 0, 3960}, 0, 3960 + 150, 3960 + 150},
        // Built rows away from the start: the average is over the built span.
        {"span", {100, 0, 0}, BuiltRowSpan{50, 59, 2000, 2500}, 0, 2500 + 50 * 40, 2500 + 50 * 40},
        {"below the mark", {100, 0, 0}, BuiltRowSpan{0, 9, 0, 400}, 9000, 9000, 9000},
        // The exact end replaces a larger mark.
        {"last row built", {100, 0, 0}, BuiltRowSpan{0, 99, 0, 4100}, 9000, 4100, 4100},
    };
    for (const Case &c : cases) {
        double mark = c.markBefore;
        EXPECT_DOUBLE_EQ(estimateMaxScrollOffset(c.input, c.built, mark), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(mark, c.markAfter) << c.name;
    }
}
