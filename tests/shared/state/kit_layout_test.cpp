#include "shared/state/kit_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace std::chrono_literals;

TEST(KitLayout, SegmentedTabsScrollOnlyWhenTheCellsDoNotFit)
{
    struct Case
    {
        std::optional<double> width;
        int count;
        bool anyIcon;
        bool scroll;
    };
    for (const Case &c : std::vector<Case>{
             {300, 4, false, true},
             {400, 4, false, false},
             {368, 4, false, false},
             {400, 4, true, true},
             {448, 4, true, false},
             {std::nullopt, 9, false, false},
             {std::numeric_limits<double>::infinity(), 9, false, false},
         }) {
        EXPECT_EQ(segmentedTabsScroll(c.width, c.count, segmentedTabCellWidth(c.anyIcon)), c.scroll)
            << c.width.value_or(-1) << " " << c.count << " " << c.anyIcon;
    }
}

TEST(KitLayout, MarqueeCopiesShiftAndSpeed)
{
    struct Copies
    {
        double available;
        double width;
        int copies;
    };
    for (const Copies &c : std::vector<Copies>{
             {300, 0, 2}, // not measured yet
             {300, 500, 2}, // wider than the row: still two, so no gap shows
             {300, 150, 3},
             {300, 100, 4},
             {1000, 200, 6},
             {1000, 10, 16},
         }) {
        EXPECT_EQ(marqueeCopyCount(c.available, c.width), c.copies) << c.available << "/" << c.width;
    }

    EXPECT_DOUBLE_EQ(marqueeShift(0.0, 200, true), -200);
    EXPECT_DOUBLE_EQ(marqueeShift(1.0, 200, true), 0);
    EXPECT_DOUBLE_EQ(marqueeShift(0.25, 200, false), -50);
    EXPECT_DOUBLE_EQ(marqueeShift(0.5, 0, true), 0);

    EXPECT_EQ(marqueeCycle(220), 10000ms);
    EXPECT_EQ(marqueeCycle(100), 4545ms);
    EXPECT_EQ(marqueeCycle(200), 9091ms);

    EXPECT_FALSE(marqueeWidthChanged(220, 220.5));
    EXPECT_TRUE(marqueeWidthChanged(220, 220.6));
    EXPECT_FALSE(marqueeWidthChanged(220, 0));
    EXPECT_TRUE(marqueeWidthChanged(0, 12));

    const auto rows = splitMarqueeRows(std::vector<int>{0, 1, 2, 3, 4});
    EXPECT_EQ(rows.first, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(rows.second, (std::vector<int>{1, 3}));
    EXPECT_TRUE(splitMarqueeRows(std::vector<int>{7}).second.empty());
}

TEST(KitLayout, ShrinkToFitGuessesFromTheRatioThenStepsByHalfPoints)
{
    // A text whose width is proportional to its size: the first guess fits.
    int measured = 0;
    const auto proportional = [&](double size) {
        ++measured;
        return size * 10.0;
    };
    const double available = 280.0 / 1.1;
    const ShrinkToFitChoice guess = shrinkToFit(28, 20, available, proportional);
    EXPECT_EQ(guess.fontSize, 25.0);
    EXPECT_TRUE(guess.oneLine);
    EXPECT_EQ(measured, 2);

    // Wider than proportional at small sizes (the letter spacing stays): steps down.
    std::vector<double> tried;
    const auto spaced = [&](double size) {
        tried.push_back(size);
        return size * 10.0 + 100.0;
    };
    // 380 at 28 → guess floor(28 × 320 / 380) = 23 (330, too wide), 22.5 (325), 22 (320).
    const ShrinkToFitChoice stepped = shrinkToFit(28, 20, 320, spaced);
    EXPECT_EQ(stepped.fontSize, 22.0);
    EXPECT_TRUE(stepped.oneLine);
    EXPECT_EQ(tried, (std::vector<double>{28, 23, 22.5, 22}));

    // Fits at the base size: one line, the style's own size.
    const ShrinkToFitChoice fits = shrinkToFit(28, 20, 400, proportional);
    EXPECT_FALSE(fits.fontSize.has_value());
    EXPECT_TRUE(fits.oneLine);

    // 20 px or less, no size, or unbounded: left as it is, wrapping.
    for (const ShrinkToFitChoice &plain : {shrinkToFit(20, 20, 10, proportional), shrinkToFit(std::nullopt, 20, 10, proportional),
             shrinkToFit(28, 20, std::nullopt, proportional), shrinkToFit(28, 20, std::numeric_limits<double>::infinity(), proportional)}) {
        EXPECT_FALSE(plain.fontSize.has_value());
        EXPECT_FALSE(plain.oneLine);
    }

    // Very long: ends at the floor and wraps.
    const ShrinkToFitChoice floor = shrinkToFit(28, 20, 100, proportional);
    EXPECT_EQ(floor.fontSize, 20.0);
    EXPECT_FALSE(floor.oneLine);
}

TEST(KitLayout, PageHeaderShowsBackOrToggleAndKeepsTheCornerFree)
{
    struct Case
    {
        bool canGoBack;
        bool menuDestination;
        bool toggleTrailing;
        double reserve;
        bool back, leadingToggle, leadingGap, trailingToggle;
        double cornerReserve;
    };
    for (const Case &c : std::vector<Case>{
             // Pushed over another page: the arrow, never a toggle, wherever it sits.
             {true, false, false, 46, true, false, true, false, 0},
             {true, false, true, 52, true, false, true, false, 0},
             // Opened from the drawer menu: the arrow back to where the menu was opened,
             // and the toggle beside it, leading or trailing as the shell puts it.
             {true, true, false, 46, true, true, true, false, 0},
             {true, true, true, 52, true, false, true, true, 52},
             // A tab's root page with the toggle at the trailing edge, floating or not.
             {false, false, true, 52, false, false, false, true, 52},
             {false, false, true, 46, false, false, false, true, 46},
             {false, false, true, 0, false, false, false, true, 0},
             {false, false, false, 46, false, true, true, false, 0},
         }) {
        const PageHeaderPlan plan = pageHeaderPlan(c.canGoBack, c.menuDestination, c.toggleTrailing, c.reserve);
        EXPECT_EQ(plan.back, c.back);
        EXPECT_EQ(plan.leadingToggle, c.leadingToggle);
        EXPECT_EQ(plan.leadingGap, c.leadingGap);
        EXPECT_EQ(plan.trailingToggle, c.trailingToggle);
        EXPECT_EQ(plan.cornerReserve, c.cornerReserve);
    }
}

TEST(KitLayout, DrawerUtilityAppBarShowsTheToggleOnMenuPagesAndTheArrowElsewhere)
{
    struct Case
    {
        bool force, menu, trailing, showBack, canGoBack;
        bool leadingToggle, trailingToggle, back;
        double reserve;
    };
    for (const Case &c : std::vector<Case>{
             {false, true, false, true, true, true, false, false, 0},
             {false, true, true, true, true, false, true, false, 46},
             {true, false, false, true, true, true, false, false, 0},
             {true, false, true, false, false, false, true, false, 46},
             {false, false, true, true, true, false, false, true, 0},
             {false, false, false, false, true, false, false, false, 0},
             {false, false, false, true, false, false, false, false, 0},
         }) {
        const DrawerUtilityAppBarPlan plan = drawerUtilityAppBarPlan(c.force, c.menu, c.trailing, 46, c.showBack, c.canGoBack);
        EXPECT_EQ(plan.menu, c.force || c.menu);
        EXPECT_EQ(plan.leadingToggle, c.leadingToggle);
        EXPECT_EQ(plan.trailingToggle, c.trailingToggle);
        EXPECT_EQ(plan.back, c.back);
        EXPECT_DOUBLE_EQ(plan.cornerReserve, c.reserve);
    }
}
