/*
 * Checks the reader's glass colours under each palette: that borders, fills and washes derive from
 * the theme colours, and that the inks are chosen by their contrast on the glass. The expected
 * accent ink is found by a search written out here and compared with the module's choice. The
 * theme colours are shared state in AppColors, so the fixture applies one palette before each case
 * and restores the initial one afterwards.
 */
#include "features/bible/application/reader_chrome/reader_glass_colors.h"

#include "constants/bible_theme_palettes.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Independent of the module: straight source-over arithmetic on opaque bottoms.
Color over(Color top, Color bottom)
{
    const double a = top.a / 255.0;
    // Rounds to the nearest step: with a at 0.2, 200 over 100 gives 200 * 0.2 + 100 * 0.8 = 120.
    const auto mix = [a](int t, int b) { return std::uint8_t(std::lround(t * a + b * (1.0 - a))); };
    return Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

// The ink must reach a contrast of 3 on the wash over the plain background and also over a colour
// halfway to the text, which stands for content behind the glass.
bool readsAt3(Color ink, Color wash)
{
    const Color background = AppColors::background();
    const Color busy = lerpColor(background, AppColors::text(), 0.5);
    return contrastRatio(ink, over(wash, background)) >= 3.0 && contrastRatio(ink, over(wash, busy)) >= 3.0;
}

class ReaderGlassColorsTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { AppColors::applyPalette(BibleThemePalette::all().at(GetParam())); }
    void TearDown() override { AppColors::resetToInitial(); }
};

} // namespace

TEST_P(ReaderGlassColorsTest, InksReadOnTheQuietAndTheBusiestGlass)
{
    const Color primary = AppColors::primary();
    EXPECT_EQ(readerControlBorder(), primary.withOpacity(0.75));
    EXPECT_EQ(readerControlFill(), over(primary.withOpacity(0.30), AppColors::surface()));
    EXPECT_EQ(readerGlassWash(), AppColors::background().withOpacity(0.58));
    EXPECT_EQ(readerGlassEdge(), AppColors::text().withOpacity(0.14));
    EXPECT_EQ(readerGlassEdge(false), AppColors::text().withOpacity(0.08));

    const Color secondary = AppColors::textSecondary();
    // The plain ink has no lightness search: if the secondary colour fails, the text colour is
    // taken without a further contrast check.
    EXPECT_EQ(readerGlassInk(), readsAt3(secondary, readerGlassWash()) ? secondary : AppColors::text());

    // The accent ink: the primary, else the first lightness step of its hue that reads, in
    // the direction of the palette's text, else the text colour.
    const Color accentWash = readerGlassAccentFill();
    const Color ink = readerGlassAccentInk();
    if (readsAt3(primary, accentWash)) {
        EXPECT_EQ(ink, primary);
        return;
    }
    // Text at least as light as the background marks a dark palette, where the ink gets lighter;
    // otherwise it gets darker.
    const bool dark = AppColors::text().relativeLuminance() >= AppColors::background().relativeLuminance();
    const HslColor hsl = HslColor::fromColor(primary);
    std::optional<Color> expected;
    for (int i = 1; i <= 24 && !expected; ++i) {
        // Counted from the primary's own lightness: 0.50 on a dark palette tries 0.54, then 0.58,
        // and stops when the thirteenth step would be 1.02.
        const double lightness = hsl.lightness + (dark ? 0.04 : -0.04) * i;
        if (lightness < 0.0 || lightness > 1.0) {
            break;
        }
        if (const Color step = hsl.withLightness(lightness).toColor(); readsAt3(step, accentWash)) {
            expected = step;
        }
    }
    EXPECT_EQ(ink, expected.value_or(AppColors::text()));
    if (expected) {
        // A step changes the lightness only, so the primary's alpha must survive the way through
        // HSL. The text fallback is not held to this.
        EXPECT_EQ(ink.a, primary.a);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPalette, ReaderGlassColorsTest, ::testing::Range(0, int(BibleThemePalette::all().size())),
    [](const ::testing::TestParamInfo<int> &info) {
        QString id = BibleThemePalette::all().at(info.param).id;
        // GoogleTest accepts only letters, digits and underscores in these names, so a hyphen in a
        // palette id has to go.
        id.replace(QLatin1Char('-'), QLatin1Char('_'));
        return id.toStdString();
    });
