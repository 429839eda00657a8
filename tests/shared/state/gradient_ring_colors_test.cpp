/*
 * Checks the colours of a gradient ring, from the rainbow and the palette fallback to the moving
 * axis and the HSV conversion. The rainbow's sampled channels may be off by one, while the other
 * colours must match exactly. The tests build their own inputs and share no state.
 */
#include "shared/state/gradient_ring_colors.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The casts to int keep each channel difference signed before std::abs takes it; alpha gets no
// tolerance.
void expectNear(Color actual, Color expected, const char *what)
{
    EXPECT_LE(std::abs(int(actual.r) - int(expected.r)), 1) << what << " " << actual.hex().toStdString();
    EXPECT_LE(std::abs(int(actual.g) - int(expected.g)), 1) << what << " " << actual.hex().toStdString();
    EXPECT_LE(std::abs(int(actual.b) - int(expected.b)), 1) << what << " " << actual.hex().toStdString();
    EXPECT_EQ(actual.a, 255) << what;
}

} // namespace

TEST(GradientRingColors, RainbowClosesOnItselfAndStaysDarkEnoughForLightText)
{
    // Steps of 15 degrees give 24 hues, and the repeated first colour makes 25, so the ring closes
    // without a seam.
    const std::vector<Color> colors = rainbowRingColors();
    ASSERT_EQ(colors.size(), 25u);
    EXPECT_EQ(colors.front(), colors.back());
    for (const Color &color : colors) {
        EXPECT_LE(color.relativeLuminance(), 0.5) << color.hex().toStdString();
        EXPECT_TRUE(color.isOpaque());
    }
    // Hues 0, 60 and 240 are entries 0, 4 and 16; only yellow needs darkening.
    expectNear(colors[0], Color::rgb(0xFF6A6A), "hue 0");
    expectNear(colors[4], Color::rgb(0xC0C019), "hue 60");
    expectNear(colors[16], Color::rgb(0x7878FF), "hue 240");
}

TEST(GradientRingColors, FlatRingIgnoresColoursAndTheAnimatedOneFallsBackToThePalette)
{
    AppColorSlots palette;
    palette.primary = Color::rgb(0x00D4AA);
    palette.accent = Color::rgb(0xFFE66D);
    const std::vector<Color> given = {Color::rgb(0x112233), Color::rgb(0x445566)};

    // Alpha 0x66 is 102 of 255, so the flat ring is the primary colour at 40% opacity, as two
    // equal stops.
    const Color flat = Color::argb(0x6600D4AA);
    EXPECT_EQ(gradientRingColors(false, given, palette), (std::vector<Color>{flat, flat}));
    EXPECT_EQ(gradientRingColors(false, std::nullopt, palette), (std::vector<Color>{flat, flat}));
    EXPECT_EQ(gradientRingColors(true, given, palette), given);
    // The middle stop is the primary colour moved 55% towards white: its red is 0 + 0.55 × 255 =
    // 140, or 0x8C.
    EXPECT_EQ(gradientRingColors(true, std::nullopt, palette),
        (std::vector<Color>{palette.primary, palette.accent, Color::rgb(0x8CECD9), palette.accent, palette.primary}));

    EXPECT_EQ(aiColors().size(), 7u);
    EXPECT_EQ(aiColors().front(), aiColors().back());
}

TEST(GradientRingColors, DriftingAxisSwingsBetweenTheDiagonals)
{
    EXPECT_EQ(driftingGradientAxis(0.0), std::make_pair(QPointF(0, 0), QPointF(1, 1)));
    EXPECT_EQ(driftingGradientAxis(1.0), std::make_pair(QPointF(1, 0), QPointF(0, 1)));
    // Only x moves: the start sits at t and the end at 1 − t.
    EXPECT_EQ(driftingGradientAxis(0.25), std::make_pair(QPointF(0.25, 0), QPointF(0.75, 1)));
}

TEST(GradientRingColors, HsvConversionRoundsChannels)
{
    EXPECT_EQ(hsvColor(0, 1, 1), Color::rgb(0xFF0000));
    EXPECT_EQ(hsvColor(120, 1, 1), Color::rgb(0x00FF00));
    // 0.5 × 255 = 127.5 rounds up to 128 (0x80), where truncation would give 0x7F. Hue 360 wraps
    // to red.
    EXPECT_EQ(hsvColor(360, 0.5, 1), Color::rgb(0xFF8080));
    EXPECT_EQ(hsvColor(200, 0, 0.5), Color::rgb(0x808080));
}
