/*
 * Pins the font sizes of the card to the length of its text. The functions are step tables, so the
 * cases sit on both sides of the steps, where an off-by-one would show.
 */
#include "features/share_card/application/share_card_type_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(ShareCardTypeScaleTest, BodySizeFollowsTheLengthTable)
{
    struct Case
    {
        int length;
        double base;
        double minSize;
        double expected;
    };
    // The size is the base times a factor for the length: 1.75 below 40, 1.3 below 70, 1.0 up to
    // 100, then falling to 0.42 above 720. So 26 × 0.42 = 10.92. The minimum applies only from 421
    // on, which is why 420 gives 6.6 despite a floor of 7, while 900 with base 18 is lifted from
    // 7.56 to 10.
    const Case cases[] = {
        {30, 26, 0, 45.5}, // Studio, a short verse
        {100, 26, 0, 26}, // Studio at the top of the 1.0 band
        {900, 26, 0, 10.92}, // Studio, a long range
        {900, 18, 10, 10}, // Minimal's floor instead of 7.56
        {39, 10, 0, 17.5},
        {40, 10, 0, 13},
        {69, 10, 0, 13},
        {70, 10, 0, 10},
        {101, 10, 0, 9},
        {180, 10, 0, 9},
        {181, 10, 0, 7.8},
        {280, 10, 0, 7.8},
        {281, 10, 0, 6.6},
        {420, 10, 7, 6.6}, // the floor starts at 421
        {421, 10, 0, 5.6},
        {561, 10, 0, 4.8},
        {720, 10, 0, 4.8},
        {721, 10, 0, 4.2},
    };
    for (const Case &c : cases) {
        // Compared with a tolerance because the products aren't exact in binary.
        EXPECT_NEAR(shareCardBodySize(c.length, c.base, c.minSize), c.expected, 1e-9) << c.length;
    }
}

TEST(ShareCardTypeScaleTest, StyleTablesAndBlackletterLineHeight)
{
    EXPECT_DOUBLE_EQ(shareCardBodyLineHeight(1.42, QStringLiteral("UnifrakturMaguntia")), 1.54);
    EXPECT_DOUBLE_EQ(shareCardBodyLineHeight(1.42, QStringLiteral("Lora")), 1.42);
    EXPECT_DOUBLE_EQ(shareCardMarginLineHeight(QStringLiteral("UnifrakturMaguntia")), 1.5);
    EXPECT_DOUBLE_EQ(shareCardMarginLineHeight(QStringLiteral("EB Garamond")), 1.4);

    // Most lengths here are the last of their step, so one more character gives the next smaller
    // size, as 100 and 101 show.
    const std::pair<int, double> margin[] = {{100, 22}, {101, 19}, {280, 16.5}, {420, 14.5}, {560, 12.5}, {720, 11}, {721, 9.5}};
    for (const auto &[length, size] : margin) {
        EXPECT_DOUBLE_EQ(shareCardMarginSize(length), size) << length;
    }
    const std::pair<int, double> illuminated[] = {{100, 20}, {180, 17}, {300, 15}, {301, 13}, {560, 11.5}, {720, 10.5}, {721, 9.5}};
    for (const auto &[length, size] : illuminated) {
        EXPECT_DOUBLE_EQ(shareCardIlluminatedSize(length), size) << length;
    }
}

TEST(ShareCardTypeScaleTest, LemmaCountsUserPerceivedCharacters)
{
    EXPECT_DOUBLE_EQ(shareCardLemmaSize(QStringLiteral("λόγος"), 50), 50);
    // Above ten characters the size drops to 0.8 of the base, and by twenty to 0.62.
    EXPECT_DOUBLE_EQ(shareCardLemmaSize(QString(11, QLatin1Char('x')), 50), 40);
    EXPECT_DOUBLE_EQ(shareCardLemmaSize(QString(16, QLatin1Char('x')), 50), 40);
    EXPECT_DOUBLE_EQ(shareCardLemmaSize(QString(20, QLatin1Char('x')), 50), 31);
    // Ten pointed Hebrew letters are twenty code units but ten clusters.
    QString pointed;
    for (int i = 0; i < 10; ++i) {
        pointed += QStringLiteral("\u05d1\u05b8");
    }
    // Counting code units would give 20 and so 31; counting clusters gives 10 and keeps the full
    // 50.
    EXPECT_DOUBLE_EQ(shareCardLemmaSize(pointed, 50), 50);

    EXPECT_DOUBLE_EQ(shareCardGlossSize(90), 17);
    EXPECT_DOUBLE_EQ(shareCardGlossSize(91), 15);
    EXPECT_DOUBLE_EQ(shareCardGlossSize(161), 13);
}

} // namespace
