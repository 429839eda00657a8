// The overlay that rounds a view's corners paints the colour around them outside its
// rounded rectangle, nothing inside, and lets the pointer through to the view.

#include "shared/state/app_colors.h"
#include "shared/widgets/rounded_corners_overlay.h"
#include "theme/color_conversion.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

TEST(RoundedCornersOverlay, PaintsTheOutsideColourBeyondItsCornersOnlyAndTakesNoPointer)
{
    const Color outside{200, 10, 10, 255};
    RoundedCornersOverlay given(12, outside);
    given.resize(60, 40);
    EXPECT_TRUE(given.testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage image = TestSupport::renderWidget(&given);
    EXPECT_EQ(image.pixelColor(0, 0), toQColor(outside)) << "the very corner";
    EXPECT_EQ(image.pixelColor(30, 20).alpha(), 0) << "the middle shows the view beneath";

    RoundedCornersOverlay page(12, std::nullopt);
    page.resize(60, 40);
    EXPECT_EQ(TestSupport::renderWidget(&page).pixelColor(0, 0), toQColor(AppColors::background()))
        << "none given: the page's background";
}
