/*
 * Checks how a gradient spec derives its cache key from opacity and fading, and that linear and
 * radial specs keep their geometry, with an ellipse held as a unit circle plus a matrix.
 */
#include "features/living_scene/application/gradient_spec.h"

#include <gtest/gtest.h>

TEST(GradientSpec, KeysOpacityToTheThousandthAndFadedColours)
{
    struct Case
    {
        double opacity;
        bool faded;
        int key;
    };
    // The key is the opacity in rounded thousandths, doubled, plus one when faded: 0.5006 gives
    // 501, so 1002, or 1003 when faded.
    const Case cases[] = {
        {1.0, false, 2000},
        {1.0, true, 2001},
        {0.5, false, 1000},
        {0.5004, false, 1000},
        {0.5006, false, 1002},
        {0.5006, true, 1003},
        {0.0, false, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GradientSpec::cacheKey(c.opacity, c.faded), c.key) << c.opacity << (c.faded ? " faded" : "");
    }
}

TEST(GradientSpec, DescribesLinearAndEllipticalGradients)
{
    const LinearSpec sky = LinearSpec::vertical({Color::rgb(0xF3E9E3), Color::rgb(0xEEC7B2)}, {0, 1}, 0, 932);
    EXPECT_EQ(sky.kind(), GradientSpec::Kind::linear);
    EXPECT_EQ(sky.start(), QPointF(0, 0));
    EXPECT_EQ(sky.end(), QPointF(0, 932));
    // A new spec starts at -1, which no key in the table above equals, since those begin at 0.
    EXPECT_EQ(sky.builtKey(), -1);

    const RadialSpec glow = RadialSpec::ellipse(215, 764.6, 300, 204.6, {Color::rgb(0xFFFFFF), Color::argb(0x00FFFFFF)}, {0, 0.7});
    EXPECT_EQ(glow.kind(), GradientSpec::Kind::radial);
    EXPECT_EQ(glow.center(), QPointF(0, 0));
    EXPECT_EQ(glow.radius(), 1);
    ASSERT_TRUE(glow.matrix().has_value());
    // Read in columns of four: scale x by 300 and y by 204.6, then move to (215, 764.6).
    const RadialSpec::Matrix expected{300, 0, 0, 0, 0, 204.6, 0, 0, 0, 0, 1, 0, 215, 764.6, 0, 1};
    EXPECT_EQ(*glow.matrix(), expected);
    EXPECT_FALSE(RadialSpec(QPointF(10, 20), 5, {}, {}).matrix().has_value());
}
