/*
 * Checks a tour button's two sizes, its tour's route and tooltip, and that a tap on it, or on the
 * button inside the hero variant, moves the router marked on the parent page to that tour's
 * location.
 */
#include "shared/widgets/feature_tour_button.h"

#include "models/feature_tour.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/feature_tour_hero_button.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/router_scope.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

TEST(FeatureTourButtonTest, ItIs32CompactAnd40OtherwiseAndNamesItsTour)
{
    EXPECT_EQ(FeatureTourButton(FeatureTour::analyze).size(), QSize(40, 40));
    EXPECT_EQ(FeatureTourButton(FeatureTour::analyze, true).size(), QSize(32, 32));
    EXPECT_EQ(featureTourLocation(FeatureTour::devotional), QStringLiteral("/tour/devotional"));
    EXPECT_EQ(FeatureTourButton::tooltipFor(FeatureTour::analyze), QStringLiteral("About Analyze"));
}

TEST(FeatureTourButtonTest, ATapPushesTheToursLocationOnTheRouterAboveIt)
{
    StackRouter router(QStringLiteral("/studies"));
    QWidget page;
    markRouterRoot(&page, &router);
    auto *button = new FeatureTourButton(FeatureTour::studies, false, &page);
    // Registration is static, held per tour and not per button, so the test clears it at its end
    // for tests that run later in this process.
    FeatureTourHeroButton::setRegistered(FeatureTour::topics, true);
    auto *hero = new FeatureTourHeroButton(FeatureTour::topics, &page);
    // Starts below the first button, which is 40 high, so each tap lands on its own target.
    hero->move(0, 48);
    page.resize(120, 120);
    page.show();

    TestSupport::tapCentre(button);
    EXPECT_EQ(router.location(), QStringLiteral("/tour/studies"));
    TestSupport::tapCentre(hero->button());
    EXPECT_EQ(router.location(), QStringLiteral("/tour/topics"));
    FeatureTourHeroButton::setRegistered(FeatureTour::topics, false);
}
