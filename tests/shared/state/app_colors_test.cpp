/*
 * Applies palettes to the shared colour slots and reads the slots back, then checks the functions
 * that choose text, accent, control and hue colours for a given background. The slots are static,
 * so a test that depends on a palette applies it first, and the fixture restores the initial state
 * afterwards. The choosing functions read the slots in force or fall back to colours from them, so
 * the same background can get another answer under another palette.
 */
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

class AppColorsTest : public ::testing::Test
{
protected:
    // Runs after a failed assertion too. Without it the last palette would stay in the static
    // slots, and the test of the starting colours would depend on the order of the tests.
    void TearDown() override { AppColors::resetToInitial(); }

    static void apply(const char *id) { AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(id))); }
};

} // namespace

TEST_F(AppColorsTest, StartsAsTheDarkPalette)
{
    const AppColorSlots &s = AppColors::current();
    EXPECT_EQ(s.background, Color::rgb(0x0D1B2A));
    EXPECT_EQ(s.scaffold, Color::rgb(0x0D1B2A));
    EXPECT_EQ(s.textSecondary, Color::rgb(0x8BA4BC));
    EXPECT_EQ(s.warning, Color::rgb(0xF5B642));
    EXPECT_TRUE(s.gradient.empty());
    EXPECT_TRUE(s.themeGradient.empty());
    EXPECT_FALSE(s.stainedGlass);
    EXPECT_EQ(s.brightness, Brightness::Dark);
}

TEST_F(AppColorsTest, ApplyPaletteFillsEverySlot)
{
    apply("aurora");
    const std::vector<Color> aurora = {Color::rgb(0x321A5A), Color::rgb(0x4A1D6E), Color::rgb(0x8E2A86)};
    // With a gradient the scaffold is transparent, while the background slot still holds a solid
    // colour.
    EXPECT_EQ(AppColors::scaffold(), Color::transparent());
    EXPECT_EQ(AppColors::gradient(), aurora);
    EXPECT_EQ(AppColors::themeGradient(), aurora);
    EXPECT_EQ(AppColors::background(), Color::rgb(0x1B1030));
    EXPECT_EQ(AppColors::textSecondary(), Color::rgb(0xC9B8E0));
    EXPECT_FALSE(AppColors::stainedGlass());

    // Going from aurora to dark shows that the gradients are emptied, not left over from the
    // palette before.
    apply("dark");
    EXPECT_TRUE(AppColors::gradient().empty());
    EXPECT_TRUE(AppColors::themeGradient().empty());
    EXPECT_EQ(AppColors::scaffold(), Color::rgb(0x0D1B2A));

    apply("light");
    EXPECT_EQ(AppColors::brightness(), Brightness::Light);
    EXPECT_EQ(AppColors::warning(), Color::rgb(0x8A5A00));
    EXPECT_EQ(AppColors::scaffold(), Color::rgb(0xFDFDFD));
    EXPECT_EQ(AppColors::borderLight(), Color::rgb(0xE5E7EB));

    apply("cathedral");
    EXPECT_TRUE(AppColors::stainedGlass());
    // The light palette had set 8A5A00, so this also shows the warning colour being replaced
    // again.
    EXPECT_EQ(AppColors::warning(), Color::rgb(0xF5B642));

    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        AppColors::applyPalette(palette);
        EXPECT_FALSE(AppColors::usesMobileGradientChrome()) << palette.id.toStdString();
        // Holds both ways: a palette with a gradient has a see-through scaffold, and one without
        // has an opaque one.
        EXPECT_EQ(AppColors::scaffold().isOpaque(), !palette.hasGradient()) << palette.id.toStdString();
    }
}

TEST_F(AppColorsTest, LegibleOnPrefersTheSlotsThenNearBlackOrWhite)
{
    apply("light");
    // These are the light palette's own text and background, each answered when the other is the
    // surface.
    EXPECT_EQ(legibleOn(Color::rgb(0xFDFDFD)), Color::rgb(0x111827));
    EXPECT_EQ(legibleOn(Color::rgb(0x111827)), Color::rgb(0xFDFDFD));
    // 777777 reaches 3.96 against the text and 4.40 against the background; it is dark.
    EXPECT_EQ(legibleOn(Color::rgb(0x777777)), Color::rgb(0xF8F6F3));

    // A palette whose text and background are both mid-greys serves no grey.
    BibleThemePalette greys = BibleThemePalette::byId(QStringLiteral("dark"));
    greys.text = Color::rgb(0x777777);
    greys.background = Color::rgb(0x888888);
    AppColors::applyPalette(greys);
    EXPECT_EQ(legibleOn(Color::rgb(0xCCCCCC)), Color::rgb(0x11100F));
    EXPECT_EQ(legibleOn(Color::rgb(0x555555)), Color::rgb(0xF8F6F3));
}

TEST_F(AppColorsTest, AccentAndControlTones)
{
    apply("light");
    // The primary 008C72 reaches 4.13 on the page: enough for 3, not for 4.5.
    EXPECT_EQ(accentOn(Color::rgb(0xFDFDFD)), Color::rgb(0x008C72));
    // Asked for 4.5, the primary no longer passes and the text slot is answered.
    EXPECT_EQ(accentOn(Color::rgb(0xFDFDFD), 4.5), Color::rgb(0x111827));
    // A colour on itself has a ratio of 1, so the accent gives way to whatever legibleOn picks.
    EXPECT_EQ(accentOn(Color::rgb(0x008C72)), legibleOn(Color::rgb(0x008C72)));

    apply("dark");
    struct Case
    {
        std::uint32_t background;
        // Empty means that the tone is judged against the background alone; with a fill it has to
        // stand out from both.
        std::optional<std::uint32_t> fill;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0x0D1B2A, std::nullopt, 0x5C7A94}, // muted reaches 3.87
        {0x0D1B2A, 0x243447, 0x8BA4BC}, // muted fails the fill (2.82), secondary passes both
        {0x3D5366, std::nullopt, 0x8BA4BC}, // muted 1.78, secondary 3.10
        {0x8BA4BC, std::nullopt, 0x0D1B2A}, // neither: legibleOn gives the slot background
    };
    for (const Case &c : cases) {
        const std::optional<Color> fill = c.fill ? std::optional<Color>(Color::rgb(*c.fill)) : std::nullopt;
        EXPECT_EQ(controlToneOn(Color::rgb(c.background), fill), Color::rgb(c.expected)) << std::hex << c.background;
    }
}

TEST_F(AppColorsTest, ReadableHueOnMovesLightnessUntilTheRatioHolds)
{
    const Color darkBackground = Color::rgb(0x0D1B2A);
    const Color lightBackground = Color::rgb(0xFDFDFD);

    // This hue already meets the ratio, so it comes back unchanged.
    EXPECT_EQ(readableHueOn(Color::rgb(0x00D4AA), darkBackground), Color::rgb(0x00D4AA));

    struct Case
    {
        Color colour;
        Color background;
        // The direction the lightness is expected to move, which also sets the sign of the step
        // back below.
        bool lighter;
    };
    const Case cases[] = {
        {Color::argb(0xCC1E3A8A), darkBackground, true}, // deep blue on navy brightens
        {Color::rgb(0x5B2A2A), Color::rgb(0x000000), true}, {Color::rgb(0xF4C752), lightBackground, false}, // gold on white darkens
    };
    for (const Case &c : cases) {
        const Color result = readableHueOn(c.colour, c.background);
        const HslColor before = HslColor::fromColor(c.colour);
        const HslColor after = HslColor::fromColor(result);
        EXPECT_GE(contrastRatio(result, c.background), 4.5) << c.colour.hex().toStdString();
        EXPECT_EQ(result.a, c.colour.a);
        // Hue and saturation get a small tolerance because the result is rounded to 8 bits a
        // channel and converted back.
        EXPECT_NEAR(after.hue, before.hue, 2.0);
        EXPECT_NEAR(after.saturation, before.saturation, 0.03);
        EXPECT_EQ(after.lightness > before.lightness, c.lighter);
        // The first step that passes is taken: one step less does not pass.
        const double stepBack = c.lighter ? -0.04 : 0.04;
        const Color previous = HslColor::fromColor(c.colour).withLightness(after.lightness + stepBack).toColor();
        EXPECT_LT(contrastRatio(previous, c.background), 4.5) << c.colour.hex().toStdString();
    }

    // No lightness reaches 21:1 against mid-grey; the search ends at the range's edge.
    apply("dark");
    // The fallback is compared with legibleOn itself, which depends on the dark palette applied
    // just before.
    EXPECT_EQ(readableHueOn(Color::rgb(0x336699), Color::rgb(0x808080), 21.0), legibleOn(Color::rgb(0x808080)));
}
