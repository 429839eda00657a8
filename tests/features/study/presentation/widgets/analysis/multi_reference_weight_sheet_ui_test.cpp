// The synthesis sheet: a modal sheet at most 88 % high whose back arrow closes it, the view
// in mode "deep" unless told, the inline presenter completing at once, and the panel lifted
// above an open keyboard.

#include "features/study/presentation/widgets/analysis/multi_reference_weight_sheet.h"

#include "features/study/presentation/widgets/analysis/mr_scaffold.h"
#include "features/study/presentation/widgets/analysis/multi_reference_weight_view.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/sheet_host.h"

#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLayout>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The mode is left alone here, so the first half of the test sees the default and the second half
// sets "quick" itself. Both ways of opening share these arguments: as a modal route, where the
// call's future stays open until the sheet closes, and through a presenter, where the caller
// places the widget and receives the close call.
MultiReferenceWeightArgs mrSheetArgs()
{
    MultiReferenceWeightArgs args;
    args.refs = {MultiRefInput{"Romans 5:8", "", 5, 8, 8, ReferenceType::support, ""},
        MultiRefInput{"Numbers 21:9", "", 21, 9, 9, ReferenceType::typology, ""}};
    args.sourceBookId = QStringLiteral("john");
    args.sourceChapter = 3;
    args.sourceRef = QStringLiteral("John 3:16");
    args.sourceVerse = 16;
    args.translationId = QStringLiteral("kjv");
    return args;
}

} // namespace

TEST(MultiReferenceWeightSheet, OpensTheViewModallyOrInlineAndSitsAboveTheKeyboard)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(600, 900));
    // The task is started but not awaited. It stays pending while the sheet is open, so waiting
    // here would block the steps that close it.
    const SharedFuture<void> closed = TestSupport::start(showMultiReferenceWeightSheet(root.page, mrSheetArgs()));
    root.frames.advanceInFrames(400ms);
    auto *sheet = qobject_cast<SheetRoute *>(root.top());
    ASSERT_TRUE(sheet);
    auto *frame = sheet->panel()->findChild<MultiReferenceWeightSheetFrame *>();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->view()->scaffold()->badgeText(), "DEEP");
    // For the 900 px window the limit is int(900 * 0.88) = 792 px.
    EXPECT_LE(sheet->panel()->height(), int(900 * 0.88));

    // The keyboard's height below the panel.
    const int before = frame->panel()->height();
    frame->setKeyboardInset(200);
    TestSupport::pumpFrame();
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the extra 1. A frame 700 high with a panel ending at row 499 leaves 700 - 499 - 1 = 200.
    EXPECT_EQ(frame->height() - frame->panel()->geometry().bottom() - 1, 200);
    EXPECT_LT(frame->panel()->height(), before);
    frame->setKeyboardInset(0);

    EXPECT_FALSE(closed.isReady());
    frame->view()->backButton()->click();
    // Closing through the view's own arrow must complete the future that the caller holds, not
    // just remove the sheet.
    EXPECT_TRUE(TestSupport::waitUntilReady(closed, std::chrono::seconds(5)));

    // Inline: the builder goes to the presenter and the call is complete when it returns.
    int closes = 0;
    QWidget *inline_ = nullptr;
    MultiReferenceWeightArgs quick = mrSheetArgs();
    quick.mode = QStringLiteral("quick");
    // The presenter gets a builder and calls it with its own close function, so the back arrow
    // later raises this counter and touches no route.
    auto call
        = showMultiReferenceWeightSheet(root.page, quick, [&](AnalysisPanelBuilder build) { inline_ = build([&closes] { ++closes; }); });
    const SharedFuture<void> done = TestSupport::start(std::move(call));
    EXPECT_TRUE(done.isReady());
    ASSERT_TRUE(inline_);
    auto *view = inline_->findChild<MultiReferenceWeightView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(inline_->layout()->contentsMargins(), kAnalysisPanelMargins) << "kept off the hub card's rounded edges";
    EXPECT_EQ(view->scaffold()->badgeText(), "QUICK");
    // The first route is on top again, so the modal sheet is gone and the inline call has pushed
    // nothing.
    EXPECT_EQ(root.top(), root.navigator.routes().constFirst());
    view->backButton()->click();
    EXPECT_EQ(closes, 1);
    // The presenter put the widget into no parent, so the test deletes it itself, after the last
    // use of the view inside.
    delete inline_;
}
