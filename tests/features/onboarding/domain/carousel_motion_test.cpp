/*
 * Checks the arithmetic behind the onboarding carousel: the fractional page, and what follows from
 * it for slides, tint, backdrop, dots and progress text. The functions take plain values and
 * return plain values, so each test is a table or a few direct calls. Page 1.5 means half way
 * between the slides at index 1 and 2.
 */
#include "features/onboarding/domain/carousel_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The index in this list is the page number, so page 2 is "library_setup".
const QList<QString> kCarouselKeys = {QStringLiteral("welcome"), QStringLiteral("appearance"), QStringLiteral("library_setup")};

} // namespace

TEST(CarouselMotion, PageComesFromALaidOutViewElseTheInitialPage)
{
    struct Case
    {
        PageControllerState state;
        double page;
    };
    // The fourth case does report a page, 0.5, but its first field is 2 rather than 1, and the
    // initial page 1 wins. The last case is laid out yet has no page, and falls back the same way.
    const Case cases[] = {
        {{1, true, 1.25, 2}, 1.25},
        {{0, false, std::nullopt, 2}, 2},
        {{1, false, std::nullopt, 1}, 1},
        {{2, true, 0.5, 1}, 1},
        {{1, true, std::nullopt, 3}, 3},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(carouselPage(c.state), c.page);
    }
    // Before layout every slide is the current one.
    EXPECT_EQ(slideDelta(2, std::nullopt), 0);
    // The distance 2 - 0.25 = 1.75 is cut to 1, while 0 - 0.25 lies within one page and keeps its
    // sign.
    EXPECT_DOUBLE_EQ(slideDelta(2, 0.25), 1);
    EXPECT_DOUBLE_EQ(slideDelta(0, 0.25), -0.25);
}

TEST(CarouselMotion, TransitionFadesSinksLagsAndShrinksAsASlideLeaves)
{
    struct Case
    {
        double delta;
        double t;
    };
    // The fade is an ease-out cubic: half a page away t is 1 - 0.125 = 0.875, which gives an
    // offset of 2 down and a scale of 0.9925. Both directions fade alike; only the sideways lag
    // changes sign.
    const double half = 1 - std::pow(0.5, 3);
    const Case cases[] = {{0, 1}, {0.5, half}, {-0.5, half}, {1, 0}, {-1, 0}};
    for (const Case &c : cases) {
        const SlideTransitionValues look = slideTransition(c.delta);
        EXPECT_NEAR(look.t, c.t, 1e-3) << c.delta;
        EXPECT_NEAR(look.opacity, c.t, 1e-3);
        EXPECT_NEAR(look.offsetY, (1 - c.t) * 16, 0.02);
        EXPECT_DOUBLE_EQ(look.offsetXFraction, -c.delta * 0.22);
        EXPECT_NEAR(look.scale, 0.94 + 0.06 * c.t, 1e-4);
    }
    EXPECT_DOUBLE_EQ(slideTransition(0.5).offsetX(1000), -110);
    // Past a page away it stays one page away.
    EXPECT_DOUBLE_EQ(slideTransition(3).offsetXFraction, -0.22);
}

TEST(CarouselMotion, TintFollowsThePageBetweenSlideKeys)
{
    EXPECT_EQ(tintFor(QStringLiteral("welcome")), Color::transparent());
    EXPECT_EQ(tintFor(QStringLiteral("appearance")), Color::argb(0xFFA34A7E));
    EXPECT_EQ(tintFor(QStringLiteral("paths")), Color::argb(0xFFB0662E));
    EXPECT_EQ(tintFor(QStringLiteral("nowhere")), Color::transparent());

    // Half way from "welcome" to "appearance": half of each component, alpha too.
    const Color half = tintAtPage(kCarouselKeys, 0.5);
    EXPECT_NEAR(half.r, 0xA3 / 2.0, 1);
    EXPECT_NEAR(half.g, 0x4A / 2.0, 1);
    EXPECT_NEAR(half.b, 0x7E / 2.0, 1);
    EXPECT_NEAR(half.a / 255.0, 0.5, 0.01);
    EXPECT_EQ(tintAtPage(kCarouselKeys, 1), Color::argb(0xFFA34A7E));
    // Past the last key is transparent.
    EXPECT_NEAR(tintAtPage(kCarouselKeys, 2.5).a, 128, 1);
    EXPECT_EQ(tintAtPage(kCarouselKeys, -1), Color::transparent());
}

TEST(CarouselMotion, BackdropDarkensTheGreetingAndTheLibraryOnceItsDownloadStarted)
{
    struct Case
    {
        double page;
        bool downloadStarted;
        double darkness;
    };
    // The first page is fully dark and fades out by page 1. The library page counts as dark only
    // once the download has started, so page 1.5 then gives 0.5.
    const Case cases[] = {
        {0, false, 1},
        {0.5, false, 0.5},
        {1, false, 0},
        {2, false, 0},
        {2, true, 1},
        {1.5, true, 0.5},
        {1, true, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(backdropDarkness(kCarouselKeys, c.page, c.downloadStarted), c.darkness) << c.page;
    }
    // A tour that does not open on the greeting is clear from its first page.
    EXPECT_EQ(backdropDarkness({QStringLiteral("overview"), QStringLiteral("topics")}, 0, true), 0);
    // With true as the second argument the darkness decides, and the switch lies above 0.2 and at
    // or below 0.5. With false, light icons are wanted even at darkness 0.
    EXPECT_TRUE(backdropWantsLightIcons(0.5, true));
    EXPECT_FALSE(backdropWantsLightIcons(0.2, true));
    EXPECT_TRUE(backdropWantsLightIcons(0, false));
}

TEST(CarouselMotion, DotsStretchTowardsThePage)
{
    const Color grey = Color::rgb(0x808080);
    const Color primary = Color::rgb(0xE0A040);
    EXPECT_DOUBLE_EQ(dotWidth(0, 1.5), 8);
    EXPECT_EQ(dotColor(0, 1.5, grey, primary), grey);
    // A dot is 8 wide, plus up to 16 as the page gets within one of it: at page 1.5 dots 1 and 2
    // are each half a page off, so both get 16 and the half-mixed colour.
    for (int i : {1, 2}) {
        EXPECT_DOUBLE_EQ(dotWidth(i, 1.5), 16);
        EXPECT_EQ(dotColor(i, 1.5, grey, primary), lerpColor(grey, primary, 0.5));
    }
    EXPECT_DOUBLE_EQ(dotWidth(1, 1), 24);
}

TEST(CarouselMotion, RingTextRoundsHalfAwayFromZero)
{
    EXPECT_EQ(progressPercentText(0.456), QStringLiteral("46%"));
    // 0.5 percent is an exact tie; rounding to even would give 0% instead.
    EXPECT_EQ(progressPercentText(0.005), QStringLiteral("1%"));
    EXPECT_EQ(progressPercentText(1.0), QStringLiteral("100%"));
    EXPECT_EQ(progressPercentText(std::nullopt), QString());
}
