/*
 * Checks colour packing, blending, contrast and the HSL conversion against values that can be
 * worked out by hand. Channels are whole numbers from 0 to 255, so many expectations depend on how
 * a fraction is rounded.
 */
#include "utils/color.h"

#include <gtest/gtest.h>

TEST(Color, HexAndChannels)
{
    // An opaque colour is written with six digits; with any other alpha, as in the next two lines,
    // the alpha leads and makes it eight.
    EXPECT_EQ(Color::rgb(0x0D1B2A).hex(), QStringLiteral("0D1B2A"));
    EXPECT_EQ(Color::argb(0x80FF0000).hex(), QStringLiteral("80FF0000"));
    EXPECT_EQ(Color::transparent().hex(), QStringLiteral("00000000"));
    EXPECT_EQ(Color::rgb(0x123456).toArgb(), 0xFF123456u);
    // 0.4 × 255 = 102.
    EXPECT_EQ(Color::rgb(0x123456).withOpacity(0.4).a, 102);
}

TEST(Color, LerpMovesEveryChannelAndRounds)
{
    // Each channel keeps 82 percent: 0x64 is 100 and becomes 82, or 0x52; 0x32 is 50 and becomes
    // 41, or 0x29.
    EXPECT_EQ(lerpColor(Color::rgb(0x643200), Color::rgb(0x000000), 0.18), Color::rgb(0x522900));
    // Halfway is 127.5, which rounds up to 128, or 0x80, for the alpha as well.
    EXPECT_EQ(lerpColor(Color::argb(0x00000000), Color::argb(0xFFFFFFFF), 0.5), Color::argb(0x80808080));
    EXPECT_EQ(lerpColor(Color::rgb(0x102030), Color::rgb(0xFFFFFF), 0.0), Color::rgb(0x102030));
    EXPECT_EQ(lerpColor(Color::rgb(0x102030), Color::rgb(0xFFFFFF), 1.0), Color::rgb(0xFFFFFF));
}

TEST(Color, LuminanceAndContrastFollowWcag2)
{
    EXPECT_DOUBLE_EQ(contrastRatio(Color::rgb(0x000000), Color::rgb(0xFFFFFF)), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Color::rgb(0xFFFFFF), Color::rgb(0x000000)), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Color::rgb(0x777777), Color::rgb(0x777777)), 1.0);
    // 10/255 lies below the 0.03928 knee and is linear; 11/255 lies above it.
    EXPECT_DOUBLE_EQ(Color::rgb(0x0A0A0A).relativeLuminance(), 10.0 / 255.0 / 12.92);
    // On the curved side: ((11/255 + 0.055) / 1.055) to the power 2.4. The three channel weights
    // add up to 1, so a grey has the luminance of its single channel value.
    EXPECT_NEAR(Color::rgb(0x0B0B0B).relativeLuminance(), 0.0033465, 1e-7);
    // Alpha does not take part.
    EXPECT_DOUBLE_EQ(Color::rgb(0x336699).withAlpha(0).relativeLuminance(), Color::rgb(0x336699).relativeLuminance());
}

TEST(Color, HslRoundTripsAndKnownValues)
{
    struct Case
    {
        std::uint32_t rgb;
        double hue, saturation, lightness;
    };
    // The last hue is 60 × (0 − 128) / 255 = −30.12, which is brought into range by adding 360.
    const Case cases[] = {
        {0xFF0000, 0, 1, 0.5}, {0x00FF00, 120, 1, 0.5}, {0x0000FF, 240, 1, 0.5}, {0xFF00FF, 300, 1, 0.5}, {0x808080, 0, 0, 128 / 255.0},
        {0xFFFFFF, 0, 0, 1}, {0xFF0080, 329.88, 1, 0.5}, // red above blue: the hue wraps below 360
    };
    for (const Case &c : cases) {
        const HslColor hsl = HslColor::fromColor(Color::rgb(c.rgb));
        EXPECT_NEAR(hsl.hue, c.hue, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(hsl.saturation, c.saturation, 1e-9) << std::hex << c.rgb;
        EXPECT_NEAR(hsl.lightness, c.lightness, 1e-9) << std::hex << c.rgb;
    }
    // Hue, saturation and lightness must keep enough precision for every channel to come back
    // exactly.
    for (std::uint32_t rgb : {0x0D1B2Au, 0x00D4AAu, 0xE0637Fu, 0x8A5A00u, 0x111827u, 0xFDFDFDu, 0x5B8DEFu}) {
        EXPECT_EQ(HslColor::fromColor(Color::rgb(rgb)).toColor(), Color::rgb(rgb)) << std::hex << rgb;
    }
    const Color halfAlpha = Color::argb(0x80336699);
    EXPECT_EQ(HslColor::fromColor(halfAlpha).toColor().a, 0x80);
}
