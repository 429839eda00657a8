/*
 * Exercises a four-page questionnaire whose answers become a devotional profile. Button taps or
 * page jumps move through the pages; the last page's button, or skip on the pages tried, starts a
 * save, and a successful save leads to a route change. The fixture holds that save at a gate, so a
 * test can look at the busy state before letting it finish or fail. Time moves only when the test
 * advances the frames, which makes half-finished animations measurable. The motion policy set at
 * the start of each test decides whether pages and entrances animate.
 */
#include "features/devotional/application/devotional_profile_store.h"
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"
#include "features/onboarding/presentation/widgets/devotional_setup_views.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/transform_effect.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Declared ahead because the two need each other: makeScreen() calls gatedSave(), whose body needs
// the complete class.
class DevotionalSetupScreenTest;
Task<> gatedSave(DevotionalSetupScreenTest *test, DevotionalProfile profile);

// The questionnaire over a profile store in memory, a save the test lets through (or
// fails), recorded reports and routes, and hand-driven frames.
class DevotionalSetupScreenTest : public ::testing::Test
{
protected:
    DevotionalSetupScreenTest()
    {
        // The hook is global and captures this, so the earlier one is kept and put back in the
        // destructor; otherwise later haptics would reach a destroyed fixture.
        previousHook = Haptics::setHook([this](HapticKind kind) { haptics << kind; });
    }
    ~DevotionalSetupScreenTest() override { Haptics::setHook(previousHook); }

    std::unique_ptr<DevotionalSetupScreen> makeScreen(QSize size = QSize(1400, 900))
    {
        // The screen receives pointers to fixture members and lambdas that capture this. Tests
        // hold it in a local variable, so it is gone before the fixture.
        DevotionalSetupScreenDeps deps;
        deps.store = &store;
        deps.save = [this](DevotionalProfile profile) { return gatedSave(this, std::move(profile)); };
        deps.stepReached = [this](const QString &step) { steps << step; };
        deps.go = [this](const QString &location) { routes << location; };
        deps.clock = &clock;
        deps.ticker = &frames;
        auto screen = std::make_unique<DevotionalSetupScreen>(deps);
        screen->resize(size);
        screen->show();
        TestSupport::pumpEvents();
        return screen;
    }

    // The main button, then the frames of the page change.
    void next(DevotionalSetupScreen &screen)
    {
        TestSupport::tapCentre(screen.footer()->mainButton());
        // Advanced in small frames, and far enough for the change to end, so that the following
        // tap meets a settled page.
        frames.advanceInFrames(420ms);
        TestSupport::pumpEvents();
    }

    void choose(DevotionalSetupScreen &screen, int page, int option)
    {
        DevotionalSetupQuestion *question = screen.question(page);
        // The question is null when its page is not currently built. This assertion leaves only
        // the helper, so the calling test carries on after the failure.
        ASSERT_NE(question, nullptr) << page;
        TestSupport::tapCentre(question->cards().at(option));
    }

    // Fulfils the gate and lets the waiting save run on. The gate then stays open: later saves
    // pass without waiting until a test assigns a new promise.
    void letSaveThrough()
    {
        gate.setValue();
        TestSupport::pumpEvents();
    }

    friend Task<> gatedSave(DevotionalSetupScreenTest *test, DevotionalProfile profile);

    std::function<void(HapticKind)> previousHook;
    QList<HapticKind> haptics;
    MemoryPreferenceStore prefs;
    FakeClock clock;
    // Declared after the preferences and the clock whose addresses it takes.
    DevotionalProfileStore store{DevotionalStoreDeps{&prefs, &clock, nullptr}};
    ManualTickerProvider frames;
    Promise<void> gate;
    bool failSave = false;
    QList<DevotionalProfile> saving;
    QStringList steps;
    QStringList routes;
};

// Stands in for the real save. It is a free coroutine with parameters, so the profile lives in the
// coroutine's own frame while it waits.
Task<> gatedSave(DevotionalSetupScreenTest *test, DevotionalProfile profile)
{
    // Recorded before the wait, so a test can count saves that have started but not ended.
    test->saving << profile;
    co_await test->gate.future();
    // Read after the gate opens, so the value at that moment decides the outcome. The throw comes
    // before the store is touched, which leaves the stored profile as it was.
    if (test->failSave) {
        throw std::runtime_error("disk full");
    }
    co_await test->store.save(profile);
}

} // namespace

TEST_F(DevotionalSetupScreenTest, TheButtonNamesThePageAndTheRingTurnsOnlyOnTheLastUntilTheSaveStarts)
{
    // Motion is on here because the ring is expected to turn; with motion off it stays still even
    // on the last page.
    ScopedMotionPolicy motion(true);
    auto screen = makeScreen();
    EXPECT_EQ(steps, QStringList{"personalize"});
    DevotionalSetupFooter *footer = screen->footer();
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(screen->currentPage(), page);
        EXPECT_EQ(footer->buttonLabel(), QStringLiteral("Continue")) << page;
        EXPECT_FALSE(footer->ringSpinning()) << page;
        EXPECT_TRUE(footer->dots()[page]->active());
        next(*screen);
    }
    EXPECT_EQ(screen->currentPage(), 3);
    EXPECT_EQ(footer->buttonLabel(), QStringLiteral("Start my journey"));
    EXPECT_TRUE(footer->ringSpinning());
    EXPECT_TRUE(saving.isEmpty());
    // One light impact for each of the three page changes.
    EXPECT_EQ(haptics, (QList<HapticKind>{HapticKind::LightImpact, HapticKind::LightImpact, HapticKind::LightImpact}));

    TestSupport::tapCentre(footer->mainButton());
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(footer->spinner()->isVisible());
    EXPECT_FALSE(footer->ringSpinning());
    // While the save runs neither button reacts.
    TestSupport::tapCentre(footer->mainButton());
    TestSupport::tapCentre(footer->skipButton());
    EXPECT_EQ(saving.size(), 1);
    EXPECT_TRUE(routes.isEmpty());

    letSaveThrough();
    EXPECT_EQ(routes, QStringList{"/welcome"});
    const DevotionalProfile &saved = store.profile();
    // No card was tapped, so these are the answers the screen starts with.
    EXPECT_EQ(saved.faithStage, FaithStage::growing);
    EXPECT_EQ(saved.familiarity, ScriptureFamiliarity::some);
    EXPECT_EQ(saved.depth, DevotionalDepth::chapter);
    EXPECT_EQ(saved.readingMode, ScriptureReadingMode::curated);
    EXPECT_FALSE(saved.skipped);
}

TEST_F(DevotionalSetupScreenTest, AShorterDepthChosenAfterAPlanOffersTwoModesAndSavesTheFirst)
{
    ScopedMotionPolicy motion(false);
    auto screen = makeScreen();
    next(*screen);
    next(*screen);
    // The third depth leads to a mode list long enough for the sixth card picked below.
    choose(*screen, 2, 2);
    next(*screen);
    choose(*screen, 3, 5);
    EXPECT_EQ(screen->question(3)->selectedIndex(), 5);
    screen->pageController()->jumpToPage(2);
    TestSupport::pumpEvents();
    choose(*screen, 2, 1);
    // The old mode index 5 does not exist in the two-card list that belongs to the shorter depth,
    // so the answer falls back to the first card as soon as the depth changes.
    EXPECT_EQ(screen->answers()[3], 0);
    next(*screen);
    // Looked up again, because the mode page now shows other cards than before.
    DevotionalSetupQuestion *modes = screen->question(3);
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->cards().size(), 2);
    EXPECT_EQ(modes->cards()[1]->label(), QStringLiteral("Shuffle — surprise me"));
    EXPECT_TRUE(modes->cards()[0]->isSelected());
    EXPECT_EQ(modes->subtitle(), kDevotionalSetupShortModeSubtitle);

    // This is the last page, so the button starts the save instead of turning a page.
    next(*screen);
    letSaveThrough();
    EXPECT_EQ(store.profile().depth, DevotionalDepth::passage);
    EXPECT_EQ(store.profile().readingMode, ScriptureReadingMode::curated);
}

TEST_F(DevotionalSetupScreenTest, SkippingOnAnyPageReplacesTheStoredProfileWithTheDefaultMarkedSkipped)
{
    ScopedMotionPolicy motion(false);
    for (const int page : {0, 2, 3}) {
        // Each round first stores a profile that differs from the default in several fields, so a
        // skip that merely set the flag would be noticed.
        DevotionalProfile stored = DevotionalProfile::defaultProfile();
        stored.skipped = false;
        stored.depth = DevotionalDepth::verse;
        stored.translationId = QStringLiteral("web");
        TestSupport::runTask(store.save(stored));
        // The previous round left its gate open; a new promise makes this round's save wait again.
        gate = Promise<void>();
        routes.clear();
        auto screen = makeScreen();
        screen->pageController()->jumpToPage(page);
        TestSupport::pumpEvents();
        TestSupport::tapCentre(screen->footer()->skipButton());
        letSaveThrough();
        // Comparing the JSON covers the whole profile, including the translation that was stored
        // before.
        EXPECT_EQ(store.profile().toJson(), devotionalSetupSkipProfile().toJson()) << page;
        EXPECT_EQ(routes, QStringList{"/welcome"});
    }
}

TEST_F(DevotionalSetupScreenTest, AFailingSaveGivesTheButtonsBack)
{
    ScopedMotionPolicy motion(false);
    failSave = true;
    auto screen = makeScreen();
    TestSupport::tapCentre(screen->footer()->skipButton());
    EXPECT_TRUE(screen->busy());
    letSaveThrough();
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->footer()->busy());
    EXPECT_FALSE(screen->footer()->spinner()->isVisible());
    EXPECT_EQ(screen->footer()->buttonLabel(), QStringLiteral("Continue"));
    EXPECT_TRUE(routes.isEmpty());
    // A store without a saved profile already reports skipped, so this alone would not prove that
    // nothing was written; the change time of 0 does.
    EXPECT_TRUE(store.profile().skipped);
    EXPECT_EQ(store.profileChangedAt(), 0);

    // Both buttons work again: the next page, then a second try that goes through.
    next(*screen);
    EXPECT_EQ(screen->currentPage(), 1);
    failSave = false;
    // The gate is still open from the failed try, so this save runs through without
    // letSaveThrough().
    TestSupport::tapCentre(screen->footer()->skipButton());
    // Both tries count, the failed one included, as each is recorded when it starts.
    EXPECT_EQ(saving.size(), 2);
    EXPECT_EQ(routes, QStringList{"/welcome"});
}

TEST_F(DevotionalSetupScreenTest, PagesSlideWithParallaxAndReplayTheirEntranceAndAChosenCardPulses)
{
    ScopedMotionPolicy motion(true);
    auto screen = makeScreen();
    DevotionalSetupQuestion *first = screen->question(0);
    // Watched, not compared by address: a page made again may reuse the freed one's memory.
    const QPointer<DevotionalSetupQuestion> firstAlive(first);
    ASSERT_NE(first, nullptr);
    const QList<DevotionalSetupReveal *> reveals = first->reveals();
    // Four option cards and three other parts, each with its own entrance.
    ASSERT_EQ(reveals.size(), 3 + 4);
    for (DevotionalSetupReveal *reveal : reveals) {
        EXPECT_LT(reveal->progress(), 1.0);
    }
    // The icon pops in over 460 ms; the last card waits 220 + 3 × 60 ms, then takes 380.
    DevotionalSetupReveal *icon = reveals.front();
    DevotionalSetupReveal *lastCard = nullptr;
    for (DevotionalSetupReveal *reveal : reveals) {
        // The last card is found by its child and the icon by its pop, so the test does not depend
        // on the order of the list.
        if (reveal->child() == first->cards().back()) {
            lastCard = reveal;
        } else if (reveal->pops()) {
            icon = reveal;
        }
    }
    ASSERT_NE(lastCard, nullptr);
    // At 470 ms the icon's 460 are over, while the last card, which starts at 400, is 70 ms into
    // its 380. The next 320 ms bring the total to 790, past its end at 780.
    frames.advanceInFrames(470ms);
    EXPECT_DOUBLE_EQ(icon->progress(), 1.0);
    EXPECT_GT(lastCard->progress(), 0.0);
    EXPECT_LT(lastCard->progress(), 1.0);
    frames.advanceInFrames(320ms);
    EXPECT_DOUBLE_EQ(lastCard->progress(), 1.0);

    DevotionalSetupOptionCard *card = first->cards()[3];
    TestSupport::tapCentre(card);
    EXPECT_EQ(haptics.last(), HapticKind::SelectionClick);
    EXPECT_TRUE(card->isSelected());
    EXPECT_FALSE(first->cards()[2]->isSelected());
    // 96 ms falls inside both the pulse and the colour change; 300 ms later the pulse is back at
    // 1.
    frames.advanceInFrames(96ms);
    EXPECT_GT(card->pulseScaleNow(), 1.0);
    EXPECT_GT(card->lookNow(), 0.0);
    EXPECT_LT(card->lookNow(), 1.0);
    frames.advanceInFrames(300ms);
    EXPECT_DOUBLE_EQ(card->pulseScaleNow(), 1.0);
    // Tapping the chosen card again does not pulse it.
    TestSupport::tapCentre(card);
    frames.advanceInFrames(96ms);
    EXPECT_DOUBLE_EQ(card->pulseScaleNow(), 1.0);

    // Half way to the next page both are 97 % large and 80 % opaque.
    screen->pageController()->animateToPage(1, 380, Curve());
    // A single step of 190 out of 380 ms lands exactly half way, where both pages have the same
    // scale and opacity.
    frames.advance(190ms);
    TestSupport::pumpEvents();
    for (const int page : {0, 1}) {
        auto *effect = qobject_cast<TransformEffect *>(screen->pages()->page(page)->graphicsEffect());
        ASSERT_NE(effect, nullptr) << page;
        EXPECT_NEAR(effect->scale(), 0.97, 1e-6) << page;
        EXPECT_NEAR(effect->opacity(), 0.8, 1e-6) << page;
    }
    // The change ends and the first page is taken down, so its question can no longer be found.
    frames.advanceInFrames(300ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->question(0), nullptr);
    // Back on the first page its entrance plays again, the answer kept.
    screen->pageController()->animateToPage(0, 380, Curve());
    frames.advanceInFrames(100ms);
    TestSupport::pumpEvents();
    DevotionalSetupQuestion *again = screen->question(0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(firstAlive.isNull());
    for (DevotionalSetupReveal *reveal : again->reveals()) {
        EXPECT_LT(reveal->progress(), 1.0);
    }
    // The old page object is gone, so the choice was kept outside it and handed to the new one.
    EXPECT_EQ(again->selectedIndex(), 3);
}

TEST_F(DevotionalSetupScreenTest, WithoutAnimationsPagesJumpAndOnlyStyleChangesMove)
{
    ScopedMotionPolicy motion(false);
    auto screen = makeScreen();
    DevotionalSetupQuestion *first = screen->question(0);
    ASSERT_NE(first, nullptr);
    // With motion off the entrances are complete from the start and carry no graphics effect.
    for (DevotionalSetupReveal *reveal : first->reveals()) {
        EXPECT_DOUBLE_EQ(reveal->progress(), 1.0);
        EXPECT_EQ(reveal->graphicsEffect(), nullptr);
    }
    EXPECT_EQ(screen->pages()->page(0)->graphicsEffect(), nullptr);

    DevotionalSetupOptionCard *card = first->cards()[0];
    // Press and release are sent separately so that the shrinking can be sampled between them.
    // After 60 ms the card is still on its way, between full size and the pressed scale.
    TestSupport::sendMouse(card, QEvent::MouseButtonPress, QPointF(card->width() / 2.0, card->height() / 2.0));
    frames.advance(60ms);
    EXPECT_LT(card->scaleNow(), 1.0);
    EXPECT_GT(card->scaleNow(), DevotionalSetupOptionCard::kPressedScale);
    TestSupport::sendMouse(card, QEvent::MouseButtonRelease, QPointF(card->width() / 2.0, card->height() / 2.0), Qt::NoButton);
    EXPECT_TRUE(card->isSelected());
    frames.advance(100ms);
    // The selection look still changes gradually, while the pulse does not run at all.
    EXPECT_GT(card->lookNow(), 0.0);
    EXPECT_LT(card->lookNow(), 1.0);
    EXPECT_FALSE(card->pulsing());
    EXPECT_DOUBLE_EQ(card->pulseScaleNow(), 1.0);

    TestSupport::tapCentre(screen->footer()->mainButton());
    // The page is already reached although no frame has been advanced since the tap.
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_DOUBLE_EQ(screen->pages()->position(), 1.0);
    auto *dot = screen->footer()->dots()[1];
    frames.advance(100ms);
    // The active dot still widens from 8 to 24 over time, caught here on the way.
    EXPECT_GT(dot->widthNow(), 8.0);
    EXPECT_LT(dot->widthNow(), 24.0);
    screen->pageController()->jumpToPage(3);
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->footer()->buttonLabel(), QStringLiteral("Start my journey"));
    EXPECT_FALSE(screen->footer()->ringSpinning());
}
