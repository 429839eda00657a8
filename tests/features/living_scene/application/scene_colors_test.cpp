#include "features/living_scene/application/scene_colors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Colours keep 8 bits per channel: compare within one step.
void expectSceneColorNear(Color actual, double r, double g, double b, double a, const char *what)
{
    EXPECT_NEAR(actual.r / 255.0, r, 1.0 / 255) << what;
    EXPECT_NEAR(actual.g / 255.0, g, 1.0 / 255) << what;
    EXPECT_NEAR(actual.b / 255.0, b, 1.0 / 255) << what;
    EXPECT_NEAR(actual.a / 255.0, a, 1.0 / 255) << what;
}

} // namespace

TEST(SceneColors, SaturateFollowsTheColourMatrix)
{
    const Color samples[] = {Color::argb(0xFFC8A070), Color::argb(0x80336699), Color::rgb(0x0E1826)};
    for (const Color c : samples) {
        EXPECT_EQ(saturate(c, 1), c) << c.hex().toStdString();
    }
    for (double amount : {0.0, 0.12, 0.45, 1.0, 2.5}) {
        EXPECT_EQ(saturate(Color::rgb(0xFFFFFF), amount), Color::rgb(0xFFFFFF)) << amount;
    }
    expectSceneColorNear(saturate(Color::rgb(0xFF0000), 0), 0.213, 0.213, 0.213, 1, "red to grey");
    // Alpha is kept, and oversaturating clamps each channel.
    EXPECT_EQ(saturate(Color::argb(0x40FF0000), 0).a, 0x40);
    const Color vivid = saturate(Color::rgb(0xFF2020), 3);
    EXPECT_EQ(vivid.r, 255);
    EXPECT_EQ(vivid.g, 0);
    // Half way between grey and the colour, by the matrix.
    const Color c = Color::rgb(0x336699);
    const double r = 0x33 / 255.0, g = 0x66 / 255.0, b = 0x99 / 255.0, s = 0.5;
    expectSceneColorNear(saturate(c, s), (0.213 + 0.787 * s) * r + (0.715 - 0.715 * s) * g + (0.072 - 0.072 * s) * b,
        (0.213 - 0.213 * s) * r + (0.715 + 0.285 * s) * g + (0.072 - 0.072 * s) * b,
        (0.213 - 0.213 * s) * r + (0.715 - 0.715 * s) * g + (0.072 + 0.928 * s) * b, 1, "half saturation");
}

TEST(SceneColors, DimScalesAlphaWithinRange)
{
    const Color half = Color::argb(0x80336699);
    EXPECT_EQ(dim(half, 3).a, 255);
    EXPECT_EQ(dim(half, -1).a, 0);
    EXPECT_EQ(dim(half, 0.5).a, 64);
    EXPECT_EQ(dim(half, 3).withAlpha(0x80), half);
}

TEST(SceneColors, ShiftPlainMovesTheSkyToANewPlain)
{
    const Color from = kDefaultScenePlain;
    EXPECT_EQ(from, Color::argb(0xFFF6F1E4));
    const Color samples[] = {Color::rgb(0xF3E9E3), Color::argb(0x80EFD2C4), Color::rgb(0x0E1826)};
    for (const Color c : samples) {
        for (double fraction : {0.0, 0.4, 1.0}) {
            EXPECT_EQ(shiftPlain(c, from, fraction), c) << c.hex().toStdString() << " at " << fraction;
        }
    }
    // A stop on the old plain becomes the new plain; one at the target stays put.
    const Color night = Color::rgb(0x0A121E);
    EXPECT_EQ(shiftPlain(from, night, 0), night);
    EXPECT_EQ(shiftPlain(Color::rgb(0xEEC7B2), night, 1), Color::rgb(0xEEC7B2));
    const Color half = shiftPlain(Color::rgb(0xEEC7B2), night, 0.5, from);
    expectSceneColorNear(half, (0xEE + (0x0A - 0xF6) * 0.5) / 255.0, (0xC7 + (0x12 - 0xF1) * 0.5) / 255.0,
        (0xB2 + (0x1E - 0xE4) * 0.5) / 255.0, 1, "half way");
}

TEST(SceneColors, PlainFractionMeasuresTheWayToTheTarget)
{
    const Color from = kDefaultScenePlain;
    const Color target = Color::rgb(0xEEC7B2);
    // No way to go: 0 for every colour.
    for (const Color c : {Color::rgb(0x000000), target, from}) {
        EXPECT_EQ(plainFraction(c, from), 0.0) << c.hex().toStdString();
    }
    EXPECT_EQ(plainFraction(target, target), 1.0);
    EXPECT_EQ(plainFraction(Color::rgb(0x806040), target), 1.0) << "beyond the target";
    EXPECT_EQ(plainFraction(Color::rgb(0xFFFFFF), target), 0.0) << "behind from";

    // Blue differs most here (0xE4 → 0xB2), so blue decides.
    const Color midway = Color::rgb(0xF2DCCB);
    EXPECT_NEAR(plainFraction(midway, target), (0xCB - 0xE4) / double(0xB2 - 0xE4), 1e-12);
    // Ties go to red, then green: with red and green moving alike red decides, and with
    // green and blue alike (red still) green does.
    EXPECT_NEAR(plainFraction(Color::rgb(0xFF4010), Color::rgb(0x000020), Color::rgb(0xFFFF00)), 0.0, 1e-12);
    EXPECT_NEAR(plainFraction(Color::rgb(0x00FF40), Color::rgb(0x000000), Color::rgb(0x00FFFF)), 0.0, 1e-12);
    EXPECT_NEAR(plainFraction(Color::rgb(0x0080FF), Color::rgb(0x000000), Color::rgb(0x00FFFF)), 127.0 / 255, 1e-12);
}

TEST(SceneColors, FadedColoursAreComputedOnce)
{
    const FadedColors faded(0.12);
    EXPECT_EQ(faded.factor(), 0.12);
    const Color ridge = Color::rgb(0xB7CBB8);
    const Color first = faded.of(ridge);
    EXPECT_EQ(first, saturate(ridge, 0.12));
    EXPECT_EQ(faded.cachedCount(), 1u);
    EXPECT_EQ(faded.of(ridge), first);
    EXPECT_EQ(faded.cachedCount(), 1u);
    // Colours differing only in alpha are different entries.
    EXPECT_EQ(faded.of(ridge.withAlpha(0x80)).a, 0x80);
    EXPECT_EQ(faded.cachedCount(), 2u);

    const std::vector<Color> all = faded.all({Color::rgb(0xFF0000), ridge});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], saturate(Color::rgb(0xFF0000), 0.12));
    EXPECT_EQ(all[1], first);
}
