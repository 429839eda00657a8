/*
 * Pins the reader's layout numbers and short labels: verse gutter, space below the text, dock
 * position, column width, and the captions of the chapter steps and translation pill. The
 * functions are called with plain values and share no state; several take a flag for the desktop
 * shell that switches the rule.
 */
#include "features/bible/domain/reading_surface/reader_screen_metrics.h"

#include "features/bible/application/navigation/chapter_line.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ReaderScreenMetricsTest, TheGutterFitsTheLastVerseNumberWithinItsBounds)
{
    EXPECT_EQ(readerVerseGutter(7.0, true), 28.0);
    EXPECT_EQ(readerVerseGutter(20.0, true), 34.0);
    EXPECT_EQ(readerVerseGutter(80.0, true), 60.0);
    EXPECT_EQ(readerVerseGutter(20.0, false), 28.0);
    // NaN has to end at the minimum. A plain clamp would pass it through, because comparisons with
    // NaN are false.
    EXPECT_EQ(readerVerseGutter(std::numeric_limits<double>::quiet_NaN(), true), 28.0);
}

TEST(ReaderScreenMetricsTest, TheSpacerLeavesRoomForTheDockAndAnOpenSheet)
{
    EXPECT_EQ(readerDockHeight(true), 96.0);
    EXPECT_EQ(readerDockHeight(false), 110.0);
    EXPECT_EQ(readerTailSpacer(96, 0, 0, 0), 152.0);
    // The sum is dock 110, the second argument 20, a fixed 56, the open sheet's 0.62 × 900 = 558
    // and the last argument 40, in all 784.
    EXPECT_DOUBLE_EQ(readerTailSpacer(110, 20, readerSheetAllowance(900, true), 40), 110 + 20 + 56 + 558 + 40);
    EXPECT_EQ(readerSheetAllowance(900, false), 0.0);
}

TEST(ReaderScreenMetricsTest, TheDockFollowsTheBottomBarExceptOnTheDesktopShell)
{
    struct Case
    {
        ReaderDockInputs inputs;
        double bar;
        double tabs;
    };
    // The tabs stand 64 above a base. On the desktop shell the base is the bar's own 24, and in
    // the last row its 12. In the other rows it is the dock height, 96 or 110, even where the bar
    // itself drops to 10: 96 + 64 = 160.
    const Case cases[] = {
        {{true, false, true, false, 96, 10}, 24, 88},
        {{true, false, false, true, 96, 10}, 24, 88},
        {{false, false, true, false, 96, 10}, 96, 160},
        {{false, false, true, true, 96, 10}, 10, 160},
        {{false, false, false, false, 110, 10}, 10, 174},
        {{false, true, true, false, 96, 10}, 12, 76},
    };
    for (const Case &c : cases) {
        const ReaderDockPlacement placement = readerDockPlacement(c.inputs);
        EXPECT_EQ(placement.barOffset, c.bar);
        EXPECT_EQ(placement.tabsBottom, c.tabs);
    }
}

TEST(ReaderScreenMetricsTest, AWideWindowKeepsTheColumnToAReadableMeasure)
{
    struct Case
    {
        double available;
        double textPx;
        double column;
    };
    // The column is the smaller of 92 % of the space and 35 × text size: at 1000 and 17 px, 595
    // wins over 920; at 600, 552 wins.
    const Case cases[] = {
        {1000, 17, 595}, // 1280 px less the rail and padding
        {1400, 17, 595}, {1800, 17, 595}, // a 1920 px window
        {1800, 24, 840}, // larger text keeps 35 ems
        {1800, 0, 595}, // no size: the default
        {600, 17, 0.92 * 600}, // below the measure: 92 % as before
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(readerColumnWidth(c.available, true, c.textPx), c.column) << c.available << " at " << c.textPx;
        EXPECT_DOUBLE_EQ(readerColumnWidth(c.available, false, c.textPx), c.available) << "off the desktop shell";
    }
}

TEST(ReaderScreenMetricsTest, ColumnsAndTheTrailDockFollowTheDesktopShell)
{
    EXPECT_DOUBLE_EQ(readerColumnWidth(600, true), 552);
    EXPECT_EQ(readerColumnWidth(1000, false), 1000);
    EXPECT_EQ(readerColumnWidth(-5, true), 0);
    // Docking needs both flags and a width of at least 860.
    EXPECT_TRUE(readerTrailDocked(true, true, 860));
    EXPECT_FALSE(readerTrailDocked(true, true, 859));
    EXPECT_FALSE(readerTrailDocked(true, false, 1300));
    EXPECT_FALSE(readerTrailDocked(false, true, 1300));
}

TEST(ReaderScreenMetricsTest, StepLabelsNameOnlyAnotherBook)
{
    // The last field decides the label: the two steps with true get book and chapter, the one with
    // false gets none.
    const ChapterStep back{"malachi", "Malachi", 4, true};
    const ChapterStep forward{"matthew", "Matthew", 1, true};
    const ChapterStep inside{"john", "John", 4, false};
    EXPECT_EQ(readerPreviousLabel(back), QStringLiteral("Malachi 4"));
    EXPECT_EQ(readerNextLabel(forward), QStringLiteral("Matthew 1"));
    EXPECT_EQ(readerPreviousLabel(inside), std::nullopt);
    EXPECT_EQ(readerNextLabel(inside), std::nullopt);
    EXPECT_EQ(readerNextLabel(std::nullopt), std::nullopt);
}

TEST(ReaderScreenMetricsTest, ThePillNamesItsTranslations)
{
    EXPECT_EQ(translationPillLabel("kjv"), "KJV");
    // This id keeps its lower case, so upper-casing must not be applied to whatever id comes in.
    EXPECT_EQ(translationPillLabel("my-pack"), "my-pack");
    EXPECT_EQ(translationPillAccessibleName("KJV", std::nullopt), "Translation: KJV");
    EXPECT_EQ(translationPillAccessibleName("KJV", QStringLiteral("WEB")), "Translations: KJV with WEB beneath");
}
