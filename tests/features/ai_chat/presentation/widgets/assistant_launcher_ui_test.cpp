// The assistant's ways in and its link animation as the user meets them: the orb that
// hides while the sheet is open (wherever it was opened from), follows the drawer and
// stays away from the sign-in pages; the round "ask" button of other headers; and the
// connection animation with its one done call.

#include "features/ai_chat/presentation/widgets/assistant_orb_layer.h"

#include "constants/bible_theme_palettes.h"
#include "features/ai_chat/application/ai_chat_sheet_open_state.h"
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"
#include "features/ai_chat/presentation/widgets/ai_chat_hosts.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/assistant_circle_button.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QHBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;

namespace {

// An orb layer on a 900 × 900 window whose time moves only when a test advances the frames. The
// layer holds plain pointers to the flag, the router and the ticker, so these are declared above
// the window: members are destroyed in reverse order, and the window takes its child layer with it
// while they are still alive.
class AssistantOrbLayerTest : public ::testing::Test
{
protected:
    AssistantOrbLayerTest()
    {
        window.resize(900, 900);
        AssistantOrbLayerDeps deps;
        deps.sheetOpen = &flag;
        deps.router = &router;
        deps.ticker = &frames;
        layer = new AssistantOrbLayer(&drawer, &window, deps);
        layer->setGeometry(window.rect());
        window.show();
        TestSupport::pumpEvents();
    }

    ScopedMotionPolicy motion{true};
    ManualTickerProvider frames;
    // Built from the ticker, so it must stay declared below it.
    AnimationController drawer{frames, 250ms};
    AiChatSheetOpenState flag;
    StackRouter router{QStringLiteral("/bible")};
    QWidget window;
    // Owned by the window as its child; the fixture never deletes it.
    AssistantOrbLayer *layer = nullptr;
};

} // namespace

TEST_F(AssistantOrbLayerTest, TheOrbShrinksAwayWhileTheSheetIsOpenAndPopsBack)
{
    ASSERT_TRUE(layer->orb());
    // 900 − 10 − 44 = 846: the orb keeps 10 px from the right edge and 2 px from the top.
    EXPECT_EQ(layer->orb()->geometry(), QRect(846, 2, 44, 44));
    EXPECT_TRUE(layer->takesInput());
    EXPECT_EQ(layer->mask(), QRegion(QRect(846, 2, 44, 44))); // the page keeps every other pixel

    flag.setOpen(true);
    // Input stops as soon as the flag changes, before a single frame of the shrinking, so an orb
    // on its way out takes no click.
    EXPECT_FALSE(layer->takesInput());
    frames.advanceInFrames(100ms);
    ASSERT_TRUE(layer->orb());
    EXPECT_LT(layer->orb()->opacity(), 1);
    frames.advanceInFrames(200ms);
    // 300 ms in all, and the orb is gone rather than left there with an opacity of 0.
    EXPECT_EQ(layer->orb(), nullptr);

    flag.setOpen(false);
    double widest = 0;
    // The scale passes 1 only in some of the frames, so the largest of 16 steps (256 ms) is kept.
    // A frame without an orb counts as 0.
    for (int frame = 0; frame < 16; ++frame) {
        frames.advance(16ms);
        widest = std::max(widest, layer->orb() ? layer->orb()->scale() : 0.0);
    }
    EXPECT_GT(widest, 1.0); // the overshoot
    frames.advanceInFrames(100ms);
    // 356 ms after closing, the overshoot has settled on exactly 1.
    EXPECT_DOUBLE_EQ(layer->orb()->scale(), 1.0);
    EXPECT_DOUBLE_EQ(layer->orb()->opacity(), 1.0);
    EXPECT_TRUE(layer->takesInput());
    TestSupport::grabBoth(&window, QStringLiteral("assistant-orb-layer"));
}

TEST_F(AssistantOrbLayerTest, TheDrawerFadesTheOrbAndTheSignInPagesHaveNone)
{
    drawer.setValue(0.5);
    ASSERT_TRUE(layer->orb());
    // The opacity is what the drawer leaves over, 1 − 0.5. Input is already refused although the
    // orb can still be seen.
    EXPECT_DOUBLE_EQ(layer->orb()->opacity(), 0.5);
    EXPECT_FALSE(layer->takesInput());
    drawer.setValue(0.99);
    // An almost open drawer drops the orb altogether instead of drawing it at 0.01.
    EXPECT_EQ(layer->orb(), nullptr);
    drawer.setValue(0.0);
    EXPECT_TRUE(layer->takesInput());

    router.go(QStringLiteral("/sign-in"));
    EXPECT_EQ(layer->orb(), nullptr);
    EXPECT_FALSE(layer->takesInput());
    // Shares its beginning with /sign-in but is another page, so a bare prefix match would wrongly
    // hide the orb here.
    router.go(QStringLiteral("/sign-in-help"));
    EXPECT_TRUE(layer->orb());
    // The query is no part of the match: the path before the question mark decides.
    router.go(QStringLiteral("/forgot-password?email=a"));
    EXPECT_EQ(layer->orb(), nullptr);
}

TEST(AssistantOrbLayerSheet, OpeningTheSheetFromAnotherViewHidesTheOrbAndClosingBringsItBack)
{
    // With motion off the orb comes and goes within the pumped frames, and no time has to be
    // advanced.
    ScopedMotionPolicy motion(false);
    NavigatorWindow root(QSize(900, 900));
    AnimationController drawer(root.frames, 250ms);
    AssistantOrbLayerDeps deps;
    deps.ticker = &root.frames;
    auto *layer = new AssistantOrbLayer(&drawer, root.page, deps); // the app's sheet-open flag
    layer->setGeometry(root.page->rect());
    layer->show();
    pumpFrame();
    ASSERT_TRUE(layer->orb());

    // The started task stays pending while the sheet is up and becomes ready once the navigator
    // pops it.
    auto closed = TestSupport::start(showAiChatSheet(root.page));
    pumpFrame();
    pumpFrame();
    EXPECT_TRUE(AppStores::instance().aiChatSheetOpen().isOpen());
    EXPECT_EQ(layer->orb(), nullptr);
    root.navigator.pop();
    pumpFrame();
    pumpFrame();
    EXPECT_TRUE(closed.isReady());
    EXPECT_TRUE(layer->orb());
}

TEST(AssistantCircleButton, TakesTheAccentOfItsSurface)
{
    // Page and buttons are built anew on each call, so they take their colours from the palette in
    // force at that moment.
    const auto grab = [](const QString &name) {
        TestSupport::PalettePage page;
        auto *row = new QHBoxLayout(&page);
        auto *onBackground = new AssistantCircleButton(AppColors::background(), 30, QStringLiteral("Ask about this hymn"), &page);
        auto *onSurface = new AssistantCircleButton(AppColors::surface(), 32, QStringLiteral("Ask about this hymn"), &page);
        row->addWidget(onBackground);
        row->addWidget(onSurface);
        page.resize(120, 60);
        page.show();
        TestSupport::pumpEvents();
        EXPECT_EQ(onBackground->size(), QSize(30, 30));
        EXPECT_EQ(onSurface->size(), QSize(32, 32));
        EXPECT_EQ(onSurface->accent(), accentOn(AppColors::surface()));
        EXPECT_EQ(onSurface->toolTip(), QStringLiteral("Ask about this hymn"));
        TestSupport::grabBoth(&page, name);
    };
    grab(QStringLiteral("assistant-circle-button"));
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    grab(QStringLiteral("assistant-circle-button-light"));
    // The palette is shared by the whole process; left on light, it would leak into the tests that
    // run after this one.
    AppColors::resetToInitial();
}

TEST(AiChatConnectionAnimation, DoneComesOnceAfterTheRunAndTheWaitAndNeverAfterRemoval)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    int done = 0;
    auto *animation = new AiChatConnectionAnimation(
        QStringLiteral("John 3:16"), QStringLiteral("Romans 5:8"), [&done] { ++done; }, nullptr, &frames);
    animation->resize(380, 520);
    animation->show();
    // 560 ms is 0.4 of a 1,400 ms run. With the 400 ms wait after it, done is due at 1,800 ms.
    frames.advanceInFrames(560ms);
    TestSupport::grabBoth(animation, QStringLiteral("ai-chat-connection-animation-0.4"));
    frames.advanceInFrames(1230ms);
    EXPECT_EQ(done, 0); // 1,790 ms
    // 1,820 ms, just past the due time; the checks on both sides pin it to a 30 ms window.
    frames.advanceInFrames(30ms);
    EXPECT_EQ(done, 1);
    frames.advanceInFrames(2000ms);
    EXPECT_EQ(done, 1);
    TestSupport::grabBoth(animation, QStringLiteral("ai-chat-connection-animation-end"));
    delete animation;

    int early = 0;
    auto *removed = new AiChatConnectionAnimation(
        QStringLiteral("A 1:1"), QStringLiteral("B 2:2"), [&early] { ++early; }, nullptr, &frames);
    // Removal comes 300 ms before done is due, and the next 1,000 ms run well past that moment. A
    // call left pending would show up in the count.
    frames.advanceInFrames(1500ms);
    delete removed;
    frames.advanceInFrames(1000ms);
    EXPECT_EQ(early, 0);
}
