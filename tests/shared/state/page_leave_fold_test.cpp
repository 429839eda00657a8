/*
 * Checks the frame that pageLeaveFoldFrame computes from a progress value, a page size and an
 * optional target rectangle. Without a target the frame stays the full opaque page at any tested
 * progress. With one, the page's edges move linearly in the eased progress e from the page to the
 * target, while dim, radius, shadow and fade follow rules of their own. Most expectations at half
 * way are written in terms of frame.e, so they tie the geometry to the easing the function really
 * used.
 */
#include "shared/state/page_leave_fold.h"

#include <gtest/gtest.h>

namespace {

const QSizeF kPage(400, 800);
// The right edge is 390 and the bottom 160, so on the way from the 400 by 800 page they travel 10
// and 640; the half-way test uses these distances.
const QRectF kTab(360, 100, 30, 60);

TEST(PageLeaveFoldTest, WithoutATargetThePageCoversTheViewOpaque)
{
    for (const double value : {0.0, 0.5, 1.0}) {
        const PageLeaveFoldFrame frame = pageLeaveFoldFrame(value, kPage, std::nullopt);
        EXPECT_EQ(frame.page, QRectF(QPointF(0, 0), kPage)) << value;
        EXPECT_EQ(frame.snapshot, frame.page) << value;
        EXPECT_DOUBLE_EQ(frame.opacity, 1.0) << value;
        EXPECT_DOUBLE_EQ(frame.dimOpacity, 0.0) << value;
        EXPECT_DOUBLE_EQ(frame.radius, 0.0) << value;
        EXPECT_DOUBLE_EQ(frame.elevation, 0.0) << value;
    }
}

TEST(PageLeaveFoldTest, HalfWayThePageHasShrunkTowardTheTabUnderALightDim)
{
    const PageLeaveFoldFrame frame = pageLeaveFoldFrame(0.5, kPage, kTab);
    const double e = frame.e;
    // The easing need not pass exactly through the middle, so the later checks use e itself and
    // not 0.5.
    EXPECT_NEAR(e, 0.5, 0.03);
    EXPECT_NEAR(frame.dimOpacity, (1 - e) * 0.08, 1e-12);
    EXPECT_NEAR(frame.dimOpacity, 0.04, 0.003);
    EXPECT_NEAR(frame.page.left(), 360 * e, 1e-9);
    EXPECT_NEAR(frame.page.top(), 100 * e, 1e-9);
    EXPECT_NEAR(frame.page.right(), 400 - 10 * e, 1e-9);
    EXPECT_NEAR(frame.page.bottom(), 800 - 640 * e, 1e-9);
    EXPECT_NEAR(frame.radius, 12 * e, 1e-9);
    // The fade has not begun; the shadow stands at its highest.
    EXPECT_DOUBLE_EQ(frame.fade, 0.0);
    EXPECT_DOUBLE_EQ(frame.opacity, 1.0);
    EXPECT_DOUBLE_EQ(frame.shadowOpacity, 0.5);
    EXPECT_NEAR(frame.elevation, 10.0, 0.05);
    // The snapshot keeps the page's proportions at the page's height, centred on it.
    EXPECT_NEAR(frame.snapshot.height(), frame.page.height(), 1e-9);
    // The page is 400 by 800, hence a width of half the height.
    EXPECT_NEAR(frame.snapshot.width(), frame.page.height() / 2, 1e-9);
    EXPECT_NEAR(frame.snapshot.center().x(), frame.page.center().x(), 1e-9);
}

TEST(PageLeaveFoldTest, TheFadeRunsOverTheSecondHalfAndTheRadiusFitsASmallTarget)
{
    const struct
    {
        double value;
        double fadeAtLeast;
        double fadeAtMost;
    } cases[] = {{0.3, 0, 0}, {0.5, 0, 0}, {0.7, 0.05, 0.5}, {0.95, 1, 1}, {1.0, 1, 1}};
    // Starts below any valid fade so that the first row, whose fade is 0, passes the check that
    // the fade does not go back.
    double last = -1;
    for (const auto &c : cases) {
        const PageLeaveFoldFrame frame = pageLeaveFoldFrame(c.value, kPage, kTab);
        EXPECT_GE(frame.fade, c.fadeAtLeast) << c.value;
        EXPECT_LE(frame.fade, c.fadeAtMost) << c.value;
        EXPECT_GE(frame.fade, last) << c.value;
        EXPECT_DOUBLE_EQ(frame.opacity, 1 - frame.fade) << c.value;
        last = frame.fade;
    }
    // At the end the page is the tab; a 30 wide tab caps the radius at 12, a 10 wide at 5.
    EXPECT_EQ(pageLeaveFoldFrame(1.0, kPage, kTab).page, kTab);
    EXPECT_DOUBLE_EQ(pageLeaveFoldFrame(1.0, kPage, kTab).radius, 12.0);
    EXPECT_DOUBLE_EQ(pageLeaveFoldFrame(1.0, kPage, QRectF(380, 100, 10, 40)).radius, 5.0);
    EXPECT_DOUBLE_EQ(pageLeaveFoldFrame(1.0, kPage, kTab).dimOpacity, 0.0);
}

} // namespace
