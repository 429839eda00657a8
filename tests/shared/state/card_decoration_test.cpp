/*
 * Checks how a colour palette turns into card looks and into the stained-glass pattern drawn over
 * them. The card tests fill an AppColorSlots with just the slots that matter and compare the fill,
 * border, shadows and overlay that come back. The pattern tests follow the path from a box size to
 * a grid, from a tint or a named mix to jewel colours, and from both plus a seed to cells. Colours
 * are compared exactly, so a change in a blend factor or in rounding shows up as a failure.
 */
#include "shared/state/card_decoration.h"
#include "shared/state/stained_glass_pattern.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets both gradient slots together, because the deepening depends on whether the page itself
// paints the theme gradient: an empty `gradient` means that it does not.
AppColorSlots slotsWith(std::vector<Color> themeGradient, bool paintedAsPage)
{
    AppColorSlots palette;
    palette.themeGradient = themeGradient;
    palette.gradient = paintedAsPage ? themeGradient : std::vector<Color>();
    return palette;
}

// In decimal the channels are 100, 50, 0 and 200, 200, 200, which makes the blends below easy to
// follow.
const Color kA = Color::rgb(0x643200);
const Color kB = Color::rgb(0xC8C8C8);

} // namespace

TEST(CardDecoration, DeepenedGradientNeedsTwoColoursAndDeepensByWhereItIsPainted)
{
    struct Case
    {
        std::vector<Color> gradient;
        bool paintedAsPage;
        std::optional<std::vector<Color>> expected;
    };
    // With fewer than two colours there is nothing to blend between, so the result is empty
    // however the gradient is painted. For the first colour, 18 % toward black gives 100 × 0.82 =
    // 82 (0x52), and 40 % gives 100 × 0.6 = 60 (0x3C).
    const std::vector<Case> cases = {
        {{}, false, std::nullopt},
        {{kA}, false, std::nullopt},
        {{kA}, true, std::nullopt},
        // 18 % toward black for the chrome-only gradient, 40 % when it is the page's.
        {{kA, kB}, false, std::vector<Color>{Color::rgb(0x522900), Color::rgb(0xA4A4A4)}},
        {{kA, kB}, true, std::vector<Color>{Color::rgb(0x3C1E00), Color::rgb(0x787878)}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(deepenedCardGradient(slotsWith(c.gradient, c.paintedAsPage)), c.expected) << c.gradient.size() << c.paintedAsPage;
    }
}

TEST(CardDecoration, GradientCardUsesTheDeepenedGradientOnlyForChromeGradients)
{
    AppColorSlots chrome = slotsWith({kA, kB}, false);
    // Without a border colour of its own the card takes the palette's border. The fill is either a
    // gradient or a flat colour, never both, hence the check that `color` is empty.
    const CardDecoration card = gradientCardDecoration(16, std::nullopt, true, chrome);
    ASSERT_TRUE(card.gradient.has_value());
    EXPECT_FALSE(card.color.has_value());
    EXPECT_EQ(card.gradient->begin, QPointF(0, 0));
    EXPECT_EQ(card.gradient->end, QPointF(1, 1));
    EXPECT_EQ(card.gradient->colors, *deepenedCardGradient(chrome));
    EXPECT_EQ(card.borderColor, chrome.border);
    EXPECT_EQ(card.borderWidth, 1);
    EXPECT_EQ(card.radius, 16);
    ASSERT_EQ(card.shadows.size(), 1u);
    EXPECT_EQ(card.shadows.front(), (BoxShadowSpec{Color::argb(0x59000000), QPointF(0, 5), 14, 0}));
    EXPECT_EQ(stainedGlassCardGradient(chrome)->colors, card.gradient->colors);

    // The page paints the gradient, or there is only one colour: a flat surface card.
    for (const AppColorSlots &palette : {slotsWith({kA, kB}, true), slotsWith({kA}, false), slotsWith({}, false)}) {
        // The border colour passed in replaces the palette's, and the false flag leaves the card
        // without shadows.
        const CardDecoration flat = gradientCardDecoration(12, Color::rgb(0x123456), false, palette);
        EXPECT_EQ(flat.color, palette.surface);
        EXPECT_FALSE(flat.gradient.has_value());
        EXPECT_EQ(flat.borderColor, Color::rgb(0x123456));
        EXPECT_TRUE(flat.shadows.empty());
        EXPECT_FALSE(stainedGlassCardGradient(palette).has_value());
    }
}

TEST(CardDecoration, StainedGlassOverlayOnlyOnStainedGlassPalettes)
{
    AppColorSlots palette;
    // For the red channel the overlay colour checked below is 200 + (10 - 200) × 0.66 = 74.6,
    // rounded to 75 (0x4B).
    palette.primary = Color::rgb(0xC8643C);
    EXPECT_FALSE(stainedGlassCardOverlay(palette).has_value());
    EXPECT_FALSE(gradientCardDecoration(12, std::nullopt, true, palette).overlay.has_value());

    palette.stainedGlass = true;
    // 66 % of the way from the primary toward 0A0A14, per channel.
    const StainedGlassOverlaySpec expected{Color::rgb(0x4B2922), 7, 360, 0.3};
    EXPECT_EQ(stainedGlassCardOverlay(palette), expected);
    EXPECT_EQ(gradientCardDecoration(12, std::nullopt, true, palette).overlay, expected);
    EXPECT_EQ(accentCardDecoration(Color::rgb(0x3366CC), 12, true, palette).overlay, expected);
    // On an accent card the flag can switch the overlay off even though the palette is a
    // stained-glass one.
    EXPECT_FALSE(accentCardDecoration(Color::rgb(0x3366CC), 12, false, palette).overlay.has_value());
}

TEST(CardDecoration, AccentCardBranchesOnTheBackgroundLuminance)
{
    EXPECT_FALSE(countsAsLightCardBackground(0.5));
    // The limit is strict: 0.5 itself counts as dark, and the very next double above it already
    // counts as light.
    EXPECT_TRUE(countsAsLightCardBackground(std::nextafter(0.5, 1.0)));

    const Color accent = Color::rgb(0x6496C8);
    AppColorSlots light;
    light.background = Color::rgb(0xFDFDFD);
    const CardDecoration onLight = accentCardDecoration(accent, 14, true, light);
    ASSERT_TRUE(onLight.gradient.has_value());
    EXPECT_EQ(onLight.gradient->begin, QPointF(0.5, 0));
    EXPECT_EQ(onLight.gradient->end, QPointF(0.5, 1));
    // A light background gets an opaque gradient running straight down, with the accent darkened
    // by 22 % and then 46 %: red 100 becomes 78 (0x4E) and 54 (0x36). The border goes the other
    // way, 12 % toward white.
    EXPECT_EQ(onLight.gradient->colors, (std::vector<Color>{Color::rgb(0x4E759C), Color::rgb(0x36516C)}));
    EXPECT_EQ(onLight.borderColor, Color::rgb(0x77A3CF));
    EXPECT_EQ(onLight.shadows, std::vector<BoxShadowSpec>{cardShadow()});

    AppColorSlots dark;
    dark.background = Color::rgb(0x0D1B2A);
    const CardDecoration onDark = accentCardDecoration(accent, 14, true, dark);
    EXPECT_EQ(onDark.gradient->begin, QPointF(0, 0));
    EXPECT_EQ(onDark.gradient->end, QPointF(1, 1));
    // A dark background keeps the accent's own channels and varies only the alpha, about 40 %
    // fading to 15 % along the diagonal, so the page shows through. No shadow is drawn here,
    // although the same flag is passed as for the light card.
    EXPECT_EQ(onDark.gradient->colors, (std::vector<Color>{Color::argb(0x666496C8), Color::argb(0x266496C8)}));
    EXPECT_EQ(onDark.borderColor, Color::argb(0x666496C8));
    EXPECT_TRUE(onDark.shadows.empty());
    EXPECT_EQ(onDark.borderWidth, 1);
}

TEST(CardDecoration, SmallHelpers)
{
    AppColorSlots dark;
    dark.background = Color::rgb(0x6464C8);
    dark.brightness = Brightness::Dark;
    // Dark palettes darken the background by 35 %, so 100 becomes 65 (0x41) and 200 becomes 130
    // (0x82). The light palette has the same background and returns it unchanged, so the choice
    // rests on `brightness`, not on luminance as it does for accent cards.
    EXPECT_EQ(plainCardColor(dark), Color::rgb(0x414182));
    AppColorSlots light = dark;
    light.brightness = Brightness::Light;
    EXPECT_EQ(plainCardColor(light), dark.background);

    const CardDecoration inset = frostedInsetDecoration(12, dark);
    // The inset is the background colour at about half alpha.
    EXPECT_EQ(inset.color, Color::argb(0x806464C8));
    EXPECT_FALSE(inset.borderColor.has_value());
    EXPECT_TRUE(inset.shadows.empty());

    // Alpha replaced, then laid over the opaque surface.
    AppColorSlots palette;
    palette.surface = Color::rgb(0x000000);
    // The incoming alpha 0x10 plays no part: over black at 0.25, red is 255 × 0.25 = 63.75,
    // rounded to 64 (0x40), and green is 128 × 0.25 = 32 (0x20).
    EXPECT_EQ(textHighlightColor(Color::argb(0x10FF8000), 0.25, palette), Color::rgb(0x402000));

    const std::vector<BoxShadowSpec> one = {{Color::argb(0x33000000), QPointF(0, 2), 6, 0}};
    const std::vector<BoxShadowSpec> two
        = {{Color::argb(0x66000000), QPointF(0, 12), 24, 0}, {Color::argb(0x38FF0000), QPointF(0, 0), 18, 0}};
    // The result is as long as the longer list. Shadows present in both are blended field by
    // field: the offset goes from 2 and 12 to 7, the blur from 6 and 24 to 15.
    const std::vector<BoxShadowSpec> half = lerpShadows(one, two, 0.5);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0].offset, QPointF(0, 7));
    EXPECT_DOUBLE_EQ(half[0].blur, 15);
    // The halo the resting list lacks grows from nothing, keeping its colour.
    EXPECT_EQ(half[1].color, two[1].color);
    EXPECT_DOUBLE_EQ(half[1].blur, 9);
    // The end of the run must equal the target list exactly, with no rounding left over.
    EXPECT_EQ(lerpShadows(one, two, 1.0), two);
}

TEST(StainedGlassPattern, GridClampsColumnsAndRows)
{
    struct Case
    {
        QSizeF size;
        int columns;
        int rows;
    };
    // Small boxes still get 8 columns and 3 rows, and large ones stop at 48 and 10. The 200 × 131
    // box has a column count between the limits, so it also checks the scaling: 14 × 10 gives 140
    // cells.
    for (const Case &c : std::vector<Case>{
             {{100, 20}, 8, 3},
             {{119, 39}, 8, 3},
             {{360, 360}, 24, 10},
             {{200, 131}, 14, 10},
             {{1000, 5000}, 48, 10},
             {{10, 10}, 8, 3},
         }) {
        const StainedGlassGrid grid = stainedGlassGrid(c.size);
        EXPECT_EQ(grid.columns, c.columns) << c.size.width();
        EXPECT_EQ(grid.rows, c.rows) << c.size.height();
        EXPECT_EQ(stainedGlassCells(c.size, 3, stainedGlassJewelMix(std::nullopt)).size(), std::size_t(c.columns * c.rows));
    }
}

TEST(StainedGlassPattern, ScaleColorClampsRoundsAndMakesOpaque)
{
    EXPECT_EQ(scaleColor(Color::argb(0x40C86432), 1.12), Color::rgb(0xE07038));
    // Channels are clamped at 255 after scaling (250 × 1.12 = 280), and 10 × 1.12 = 11.2 rounds to
    // 11.
    EXPECT_EQ(scaleColor(Color::rgb(0xFA0A01), 1.12), Color::rgb(0xFF0B01));
    // Halves round up: 5 × 0.5 = 2.5 becomes 3.
    EXPECT_EQ(scaleColor(Color::rgb(0x050505), 0.5), Color::rgb(0x030303));

    const std::vector<Color> tint = stainedGlassTintPalette(Color::argb(0x80643200));
    ASSERT_EQ(tint.size(), 5u);
    // The entries checked are the tint scaled by 0.8, 1.12 and 0.92, so red 100 gives 80, 112 and
    // 92, each opaque despite the translucent input.
    EXPECT_EQ(tint[1], Color::rgb(0x502800));
    EXPECT_EQ(tint[2], Color::rgb(0x703800));
    EXPECT_EQ(tint[4], Color::rgb(0x5C2E00));
}

TEST(StainedGlassPattern, CellsTileTheBoxAndRepeatForTheSameSeed)
{
    const QSizeF size(300, 120);
    const std::vector<Color> jewels = stainedGlassJewelMix(QStringLiteral("fire"));
    const auto cells = stainedGlassCells(size, 16, jewels);
    const StainedGlassGrid grid = stainedGlassGrid(size);
    ASSERT_EQ(cells.size(), std::size_t(grid.columns * grid.rows));

    // Outer vertices stay on the box's edges; shared vertices agree between neighbours.
    const auto &first = cells.front();
    EXPECT_EQ(first.corners[0], QPointF(0, 0));
    const auto &last = cells.back();
    EXPECT_EQ(last.corners[2], QPointF(300, 120));
    for (int j = 0; j < grid.columns; ++j) {
        EXPECT_DOUBLE_EQ(cells[std::size_t(j)].corners[0].y(), 0.0);
    }
    EXPECT_EQ(cells[0].corners[1], cells[1].corners[0]);
    // Index `columns` is the cell directly below the first one. Its top right corner must be the
    // same point as the first cell's bottom right, or gaps would open between the panes.
    EXPECT_EQ(cells[0].corners[2], cells[std::size_t(grid.columns)].corners[1]);
    // Inner vertices move by less than a quarter cell.
    EXPECT_NE(cells[0].corners[2], QPointF(300.0 / grid.columns, 120.0 / grid.rows));
    EXPECT_LE(std::abs(cells[0].corners[2].x() - 300.0 / grid.columns), 300.0 / grid.columns * 0.25);

    for (const StainedGlassCell &cell : cells) {
        EXPECT_TRUE(cell.centre.isOpaque());
        EXPECT_LE(cell.lightBox.left(), cell.lightBox.right());
    }

    const auto again = stainedGlassCells(size, 16, jewels);
    const auto other = stainedGlassCells(size, 17, jewels);
    bool same = true, differs = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // `same` must hold for every cell, while one differing cell is enough for `differs`.
        same = same && cells[i].corners == again[i].corners && cells[i].centre == again[i].centre;
        differs = differs || cells[i].corners != other[i].corners || cells[i].centre != other[i].centre;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
}

TEST(StainedGlassPattern, JewelsComeFromTheTintOrTheMix)
{
    // An unknown mix name falls back to "cool".
    EXPECT_EQ(stainedGlassJewels(std::nullopt, QStringLiteral("nonsense")), stainedGlassJewelMix(QStringLiteral("cool")));
    EXPECT_EQ(stainedGlassJewelMix(QStringLiteral("wine")).front(), Color::rgb(0xA6316B));
    // A tint takes precedence over the named mix, and the palette built from it starts with the
    // tint itself.
    EXPECT_EQ(stainedGlassJewels(Color::rgb(0x102030), QStringLiteral("wine")).front(), Color::rgb(0x102030));
    // A translucent jewel still fills its cells opaquely.
    for (const StainedGlassCell &cell : stainedGlassCells(QSizeF(90, 40), 7, {Color::argb(0x40FF0000), Color::argb(0x0000FF00)})) {
        EXPECT_TRUE(cell.centre.isOpaque());
        EXPECT_TRUE(cell.rim.isOpaque());
    }
    // The hash stays in the range from 0 up to but not including 1, for negative input too.
    EXPECT_GE(stainedGlassHash(-5), 0.0);
    EXPECT_LT(stainedGlassHash(123456), 1.0);
}
