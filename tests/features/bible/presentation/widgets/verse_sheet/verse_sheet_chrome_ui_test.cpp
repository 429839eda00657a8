// The verse sheet's compact header action and the references tab's switcher.

#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/transform_effect.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(VerseSheetChromeTest, TheCompactSourceButtonHugsItsLabelAndRunsItsAction)
{
    int taps = 0;
    CompactSourceButton add(QStringLiteral("add"), QStringLiteral("Add"), [&taps] { ++taps; });
    CompactSourceButton connect(QStringLiteral("add_link"), QStringLiteral("Connect"), [&taps] { ++taps; });
    // 10 + icon 14 + 5 + label + 10 wide; 5 above and below the taller of icon and line.
    const QFontMetricsF metrics(add.font());
    // The fixed parts add up to 10 + 14 + 5 + 10 = 39. Text widths are fractional, so the sum is
    // rounded up; cutting it off could clip the label.
    EXPECT_EQ(add.sizeHint().width(), int(std::ceil(39 + metrics.horizontalAdvance("Add"))));
    EXPECT_EQ(add.sizeHint().height(), int(std::ceil(10 + std::max(14.0, metrics.height()))));
    EXPECT_GT(connect.sizeHint().width(), add.sizeHint().width());
    EXPECT_EQ(add.accessibleName(), "Add");
    // No layout sizes the button here, so it takes its own hint before it is drawn and tapped.
    add.resize(add.sizeHint());
    TestSupport::saveGrab(add.grab().toImage(), "verse_sheet_compact_source_button");
    TestSupport::tapCentre(&add);
    EXPECT_EQ(taps, 1);
}

TEST(VerseSheetChromeTest, TheReferencesSwitcherZoomsAnotherViewInFromItsTopCentre)
{
    ScopedMotionPolicy motion(true);
    // Time moves just when the test advances it, so the values in the middle of the switch can be
    // checked exactly.
    ManualTickerProvider frames;
    QPointer<InspectorSwitcher> switcher = referencesTabSwitcher(nullptr, &frames);
    // The switcher has no parent, so the test owns it.
    std::unique_ptr<InspectorSwitcher> owner(switcher.data());
    switcher->resize(400, 600);
    QPointer<QLabel> list = new QLabel("list");
    ASSERT_TRUE(switcher->setContent(list, "list"));
    // Lets the first view's own entrance end, so that it plays no part in the switch measured
    // below.
    frames.advanceInFrames(400ms);

    // The same key keeps the view; another one stacks both from the top left.
    auto *again = new QLabel("list again");
    QPointer<QLabel> againWatch(again);
    // The switcher owns what it is given even when it refuses it: the spare label is deleted at
    // once.
    EXPECT_FALSE(switcher->setContent(again, "list"));
    EXPECT_FALSE(againWatch);
    QPointer<QLabel> weight = new QLabel("weight");
    ASSERT_TRUE(switcher->setContent(weight, "weight:ref-1"));
    EXPECT_EQ(switcher->outgoing(), list.data());
    EXPECT_EQ(weight->geometry(), QRect(0, 0, 400, 600));
    auto *effect = qobject_cast<TransformEffect *>(weight->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_DOUBLE_EQ(effect->scale(), 0.92);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.0);
    // No offset: the view grows in place and does not slide.
    EXPECT_EQ(effect->translation(), QPointF());

    // Not over at 180 ms, the inspector's own switch time; over by 280 ms.
    frames.advanceInFrames(180ms);
    EXPECT_TRUE(switcher->isSwitching());
    EXPECT_GT(effect->scale(), 0.92);
    EXPECT_LT(effect->scale(), 1.0);
    // 180 + 120 = 300 ms, just past the 280 ms of this switch.
    frames.advanceInFrames(120ms);
    EXPECT_FALSE(switcher->isSwitching());
    // The old view is deleted with a deferred event, which has to be sent explicitly as no event
    // loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list);
    // The effect is removed with the end of the switch, so `effect` must not be used from here on.
    EXPECT_FALSE(weight->graphicsEffect());
    EXPECT_EQ(switcher->current(), weight.data());
}
