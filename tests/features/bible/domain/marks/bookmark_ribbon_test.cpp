#include "features/bible/domain/marks/bookmark_colors.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/swallow_tail.h"

#include <gtest/gtest.h>

namespace {

TEST(BookmarkRibbonTest, AColourIndexIsTakenModuloFiveAndNeverNegative)
{
    const Color white = Color::rgb(0xFFFFFF);
    const struct
    {
        int index;
        std::uint32_t argb;
    } cases[] = {
        {0, 0xFFA3202C},
        {1, 0xFFB8860B},
        {4, 0xFF7C3AA8},
        {6, 0xFFB8860B},
        {7, 0xFF1D4ED8},
        {-1, 0xFF7C3AA8},
        {-5, 0xFFA3202C},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BookmarkColors::base(c.index).toArgb(), c.argb) << c.index;
        // Every base colour already reads on white at 3:1; a flag needs 4.5:1, which
        // only dark gold lacks there.
        EXPECT_EQ(ribbonColorOn(c.index, white).toArgb(), c.argb) << c.index;
        EXPECT_GE(contrastRatio(bookmarkFlagColorOn(c.index, white), white), 4.5) << c.index;
        if (contrastRatio(BookmarkColors::base(c.index), white) >= 4.5) {
            EXPECT_EQ(bookmarkFlagColorOn(c.index, white).toArgb(), c.argb) << c.index;
        }
    }
}

TEST(BookmarkRibbonTest, RedOnADarkPageIsLightenedJustFarEnoughForEachUse)
{
    const Color dark = Color::rgb(0x121212);
    const Color red = BookmarkColors::base(0);
    ASSERT_LT(contrastRatio(red, dark), 3.0);
    const Color ribbon = ribbonColorOn(0, dark);
    const Color flag = bookmarkFlagColorOn(0, dark);
    EXPECT_GE(contrastRatio(ribbon, dark), 3.0);
    EXPECT_GE(contrastRatio(flag, dark), 4.5);
    // Lighter than the base, the flag lighter still; the hue stays red.
    const HslColor base = HslColor::fromColor(red);
    EXPECT_GT(HslColor::fromColor(ribbon).lightness, base.lightness);
    EXPECT_GT(HslColor::fromColor(flag).lightness, HslColor::fromColor(ribbon).lightness);
    EXPECT_NEAR(HslColor::fromColor(flag).hue, base.hue, 2.0);
}

TEST(BookmarkRibbonTest, TheNotchIsAQuarterOfTheLengthOrSitsAtTheFootAboveATail)
{
    const struct
    {
        QSizeF size;
        double tail;
        double bottom;
        double apex;
    } cases[] = {
        // The drop cap's 7 × 13 ribbon.
        {QSizeF(7, 13), 0, 13, 9.75},
        // A verse flag: the points hang 4.5 below, the notch at the painted size's foot.
        {QSizeF(18, 16), 4.5, 20.5, 16},
        {QSizeF(13, 20), 0, 20, 15},
    };
    for (const auto &c : cases) {
        const SwallowTailOutline outline = swallowTailOutline(c.size, 0.25, c.tail, 2.0);
        EXPECT_DOUBLE_EQ(outline.bottom, c.bottom) << c.size.height();
        EXPECT_DOUBLE_EQ(outline.apex, c.apex) << c.size.height();
        EXPECT_EQ(outline.points[4], QPointF(c.size.width(), c.bottom));
        EXPECT_EQ(outline.points[5], QPointF(c.size.width() / 2, c.apex));
        EXPECT_EQ(outline.points[6], QPointF(0, c.bottom));
    }
    // Rounded top corners start and end `radius` from the corner.
    const SwallowTailOutline flag = swallowTailOutline(QSizeF(13, 20), 0.25, 0, 2);
    EXPECT_EQ(flag.points[0], QPointF(0, 2));
    EXPECT_EQ(flag.points[1], QPointF(2, 0));
    EXPECT_EQ(flag.points[3], QPointF(13, 2));
}

} // namespace
