/*
 * Checks the colours and number texts of a scale that shows how large a measure is. A palette
 * gives the scale its base, its empty colour and its contrast, and a fill runs from a faint base
 * to the full one. Further checks cover the ink put on a fill, a second scale with a turned hue,
 * the written form of measures and the fixed group colours.
 */
#include "features/lexicon/domain/lexicon_scale.h"

#include <gtest/gtest.h>

namespace {

// Both brightnesses get the same colours, so whatever differs between the two scales comes from
// the brightness alone.
AppColorSlots lexiconScaleSlots(Brightness brightness)
{
    AppColorSlots palette;
    palette.primary = Color::rgb(0x00D4AA);
    palette.border = Color::rgb(0x2D4356);
    palette.borderLight = Color::rgb(0x3D5366);
    palette.brightness = brightness;
    return palette;
}

} // namespace

TEST(LexiconScale, TheRampRunsFromFaintToFullAndZeroIsEmpty)
{
    const Color primary = Color::rgb(0x00D4AA);
    const LexiconScale dark = LexiconScale::of(lexiconScaleSlots(Brightness::Dark));
    const LexiconScale light = LexiconScale::of(lexiconScaleSlots(Brightness::Light));
    // The dark scale takes its empty colour from borderLight and the light one from border, each
    // with its own opacity.
    EXPECT_EQ(dark.empty, Color::rgb(0x3D5366).withOpacity(0.28));
    EXPECT_EQ(light.empty, Color::rgb(0x2D4356).withOpacity(0.42));
    EXPECT_EQ(dark.contrast, Color::rgb(0x000000));
    EXPECT_EQ(light.contrast, Color::rgb(0xFFFFFF));
    const struct
    {
        double value;
        double maximum;
        // The share of the way from the faint colour to the full one, with -1 standing for the
        // empty colour. The rows fit 1 - (1 - t)², where t is value / maximum: 5 of 10 gives 1 -
        // 0.25 = 0.75 and 1 of 10 gives 1 - 0.81 = 0.19, which lifts small values off the faint
        // end. Values above the maximum stop at 1; a zero or negative value or a zero maximum is
        // empty.
        double along;
    } cases[] = {{0, 10, -1}, {5, 0, -1}, {-3, 10, -1}, {10, 10, 1}, {20, 10, 1}, {5, 10, 0.75}, {1, 10, 0.19}};
    for (const auto &c : cases) {
        for (const LexiconScale *scale : {&dark, &light}) {
            const Color low = primary.withOpacity(scale == &dark ? 0.22 : 0.14);
            const Color expected = c.along < 0 ? scale->empty : lerpColor(low, primary, c.along);
            EXPECT_EQ(scale->fill(c.value, c.maximum), expected) << c.value << " of " << c.maximum;
        }
    }
}

TEST(LexiconScale, InkTurnsDarkOnBrightFillsAndTheTwinTurnsTheHue)
{
    EXPECT_EQ(LexiconScale::inkOn(Color::rgb(0xFFFFFF)), Color::rgb(0x000000).withOpacity(0.87));
    EXPECT_EQ(LexiconScale::inkOn(Color::rgb(0x0072B2)), Color::rgb(0xFFFFFF));
    // Relative luminance, not HSL lightness: pure yellow is bright, pure blue dark, though
    // both have a lightness of a half.
    EXPECT_EQ(inkOnCategorical(Color::rgb(0xFFFF00)), Color::rgb(0x000000).withOpacity(0.87));
    EXPECT_EQ(inkOnCategorical(Color::rgb(0x0000FF)), Color::rgb(0xFFFFFF));

    const LexiconScale scale = LexiconScale::of(lexiconScaleSlots(Brightness::Dark));
    const LexiconScale twin = scale.secondary();
    const HslColor before = HslColor::fromColor(scale.base);
    const HslColor after = HslColor::fromColor(twin.base);
    // Adding 360 before the remainder keeps the difference positive when the turned hue passes
    // zero: from 250 to 40 it is 40 - 250 + 360 = 150.
    EXPECT_NEAR(std::fmod(after.hue - before.hue + 360.0, 360.0), 150.0, 1.0);
    EXPECT_NEAR(after.saturation, before.saturation, 0.01);
    EXPECT_NEAR(after.lightness, before.lightness, 0.01);
    EXPECT_EQ(twin.empty, scale.empty);
    EXPECT_EQ(twin.brightness, scale.brightness);
}

TEST(LexiconScale, MeasuresAreWrittenByKindAndGroupsKeepTheirColours)
{
    // A rate has one decimal, and a small one above zero is written "<0.1" so that it is not
    // mistaken for none; 0.1 itself is written out. Counts have no decimals.
    const struct
    {
        bool rate;
        double value;
        const char *text;
    } cases[] = {{true, 0, "0"}, {true, 0.05, "<0.1"}, {true, 0.1, "0.1"}, {true, 8.4972, "8.5"}, {false, 7, "7"}, {false, 2598, "2598"}};
    for (const auto &c : cases) {
        EXPECT_EQ(formatMeasure(c.rate, c.value), QString::fromLatin1(c.text)) << c.value;
    }
    EXPECT_EQ(groupColors(),
        QList<Color>({Color::rgb(0xE69F00), Color::rgb(0x0072B2), Color::rgb(0xF0E442), Color::rgb(0xB2182B), Color::rgb(0x56B4E9)}));
    EXPECT_EQ(groupColorAt(0), Color::rgb(0xE69F00));
    // There are five colours and the index wraps round: 6 % 5 = 1, the second colour.
    EXPECT_EQ(groupColorAt(6), Color::rgb(0x0072B2));
}
