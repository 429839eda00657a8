/*
 * Opens the thanks dialog on a test navigator and checks the answer that its task yields when the
 * dialog closes. Each dialog test starts the task, pumps a frame so the route is up, finds the
 * content through the top route, closes it by a button, the barrier or Escape, and pumps again
 * before reading the result. The star row is also run alone on a manual ticker, and the presenter
 * is tried with and without a view.
 */
#include "shared/widgets/app_review_thanks_dialog.h"

#include "services/daily_surfaces/app_review_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/transform_effect.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;
using TestSupport::tapCentre;

namespace {

// Gives null both when the top route is no popup and when the popup holds other content, so
// callers assert on it before use.
AppReviewThanksContent *contentOf(NavigatorWindow &root)
{
    auto *route = qobject_cast<PopupRoute *>(root.top());
    return route ? qobject_cast<AppReviewThanksContent *>(route->content()) : nullptr;
}

} // namespace

TEST(AppReviewThanksDialog, AnswersTrueForRateAndFalseForNotNowOrATapOutside)
{
    ScopedMotionPolicy still(false);
    struct Case
    {
        const char *how;
        bool answer;
    };
    // A fresh navigator for each way of closing keeps one case's routes out of the next.
    for (const Case &c : std::vector<Case>{{"rate", true}, {"not now", false}, {"barrier", false}}) {
        NavigatorWindow root(QSize(800, 800));
        auto answered = TestSupport::start(showAppReviewThanksDialog(root.page, &root.frames));
        pumpFrame();
        AppReviewThanksContent *content = contentOf(root);
        ASSERT_TRUE(content) << c.how;
        EXPECT_EQ(root.top()->view()->accessibleName(), "Dismiss");
        EXPECT_LE(content->width(), 360);
        const std::string how = c.how;
        if (how == "rate") {
            tapCentre(content->rateButton());
            pumpFrame();
        } else if (how == "not now") {
            tapCentre(content->notNowButton());
            pumpFrame();
        } else {
            // The dialog is at most 360 px wide in an 800 px window, so a point this near the
            // corner hits the barrier.
            TestSupport::click(&root.navigator, QPointF(5, 5));
            pumpFrame();
        }
        ASSERT_TRUE(answered.isReady()) << c.how;
        EXPECT_EQ(TestSupport::resultOf(answered), c.answer) << c.how;
    }
}

TEST(AppReviewThanksDialog, WithoutMotionTheDialogAndItsStarsShowAtOnce)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(800, 800));
    auto answered = TestSupport::start(showAppReviewThanksDialog(root.page, &root.frames));
    pumpFrame();
    AppReviewThanksContent *content = contentOf(root);
    ASSERT_TRUE(content);
    auto *effect = qobject_cast<TransformEffect *>(content->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_DOUBLE_EQ(effect->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(effect->scale(), 1.0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(content->stars()->starValue(i), 1.0) << i;
    }
    // Closes the dialog while the navigator it sits on still exists, so the started task does not
    // stay pending.
    TestSupport::pressEscape(root.top()->view());
    pumpFrame();
}

TEST(AppReviewThanksDialog, StarsPopInOneAfterAnother)
{
    ScopedMotionPolicy moving(true);
    ManualTickerProvider frames;
    AppReviewStarRow stars(nullptr, &frames);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(stars.starValue(i), 0.0);
    }
    // 450 ms is half of 900 ms. The last star's interval of 0.4 to 0.9 is then (0.5 - 0.4) / 0.5 =
    // 20 % gone.
    frames.advanceInFrames(450ms);
    // Half way: the first star has finished its interval (0 to 0.5), the last has not begun
    // (0.4 to 0.9) by much.
    EXPECT_DOUBLE_EQ(stars.starValue(0), 1.0);
    EXPECT_LT(stars.starValue(4), stars.starValue(1));
    // At 900 ms the last star is past its end, 0.9 × 900 = 810 ms.
    frames.advanceInFrames(450ms);
    EXPECT_DOUBLE_EQ(stars.starValue(4), 1.0);
}

TEST(AppReviewThanksDialog, AShortWindowScrollsTheContent)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(380, 300));
    auto answered = TestSupport::start(showAppReviewThanksDialog(root.page, &root.frames));
    pumpFrame();
    AppReviewThanksContent *content = contentOf(root);
    ASSERT_TRUE(content);
    // The window's height less 48 px caps the content at 252 px; what does not fit has to scroll.
    EXPECT_LE(content->height(), 300 - 48);
    // Here the window sets the width: 380 - 56 = 324, below the 360 px limit of the wide case.
    EXPECT_EQ(content->width(), 380 - 56);
    EXPECT_GT(content->scrollArea()->verticalScrollBar()->maximum(), 0);
    TestSupport::pressEscape(root.top()->view());
    pumpFrame();
    ASSERT_TRUE(answered.isReady());
    // Escape counts as a plain "no", just like the barrier.
    EXPECT_FALSE(TestSupport::resultOf(answered));
}

TEST(AppReviewThanksDialog, ThePresenterShowsNothingWithoutAView)
{
    ScopedMotionPolicy still(false);
    auto presenter = appReviewThanksPresenter(nullptr);
    // Without a view the task ends at once with no value, which a caller can tell apart from
    // false, the answer of a user who declined.
    EXPECT_EQ(TestSupport::runTask(presenter()), std::nullopt);
    NavigatorWindow root(QSize(800, 800));
    auto shown = TestSupport::start(appReviewThanksPresenter(root.page)());
    pumpFrame();
    ASSERT_TRUE(contentOf(root));
    tapCentre(contentOf(root)->rateButton());
    pumpFrame();
    ASSERT_TRUE(shown.isReady());
    EXPECT_EQ(TestSupport::resultOf(shown), std::optional<bool>(true));
}
