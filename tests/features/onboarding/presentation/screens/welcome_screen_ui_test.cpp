/*
 * Runs the welcome carousel from its first page to the end of the intro, on services the fixture
 * owns. Page reports, routes and haptic clicks land in plain lists and counters, and animation
 * advances when a test moves the ticker; with motion off a page change is done when the tap
 * returns. A new screen opens on the page held in the carousel memory, so a test sets that before
 * makeScreen to start on a later slide. The library slide ends the intro by writing a flag that a
 * test can make fail.
 */
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/setup_progress_dots.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/onboarding/welcome_carousel_memory.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/page_view.h"
#include "utils/bool_notifier.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include "fake_kit_services.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

Task<std::optional<qint64>> noEstimate()
{
    co_return std::nullopt;
}

// Completes with no pack, which is what makes the samples job end as failed once a download
// starts.
Task<std::optional<StudyPack>> noSamples()
{
    co_return std::nullopt;
}

// A carousel over recording reports, a flag store that can refuse its write, a fake kit and
// hand-driven frames and timers.
class WelcomeScreenTest : public ::testing::Test
{
protected:
    // The haptics hook is set through a static call and outlasts this fixture, so the old one is
    // kept for the destructor to restore; the new one captures this. The write check reads
    // failFlagWrite at the time of each write, so a test can flip it between clicks.
    WelcomeScreenTest()
    {
        previousHook = Haptics::setHook([this](HapticKind kind) {
            if (kind == HapticKind::SelectionClick) {
                ++clicks;
            }
        });
        flagPrefs.failWrite = [this](const QString &) { return failFlagWrite; };
    }
    ~WelcomeScreenTest() override { Haptics::setHook(previousHook); }

    // Can be called twice in one test: the screens then share the memory, the report list and the
    // ticker.
    std::unique_ptr<WelcomeScreen> makeScreen(QSize size = QSize(1400, 900))
    {
        WelcomeScreenDeps deps;
        deps.onboarding = &onboarding;
        deps.telemetry = &telemetry;
        // Given by position: page shown, step reached, skipped. All three write to one list, so
        // tests can compare the order across them.
        deps.reports = WelcomeCarouselReports{
            [this](const QString &key, int index) { reports << QStringLiteral("slide %1 %2").arg(key).arg(index); },
            [this](const QString &step) { reports << QStringLiteral("step %1").arg(step); },
            [this] { reports << QStringLiteral("skipped"); },
        };
        deps.memory = &memory;
        deps.reading = &reading;
        deps.bulkInstall = &controller;
        deps.fetchSamples = [] { return noSamples(); };
        deps.fetchTotalSize = [] { return noEstimate(); };
        deps.scheduler = &scheduler;
        deps.ticker = &frames;
        deps.go = [this](const QString &location) { routes << location; };
        auto screen = std::make_unique<WelcomeScreen>(deps);
        screen->resize(size);
        screen->show();
        TestSupport::pumpEvents();
        return screen;
    }

    static PageView *pages(WelcomeScreen &screen) { return screen.carousel()->pages(); }

    std::function<void(HapticKind)> previousHook;
    int clicks = 0;
    MemoryPreferenceStore prefs;
    // Apart from prefs, so that refusing the flag's write leaves the reading preferences alone.
    RecordingPreferenceStore flagPrefs;
    bool failFlagWrite = false;
    OnboardingStore onboarding{flagPrefs, [] {}};
    OnboardingTelemetry telemetry;
    ReadingPreferencesStore reading{prefs};
    WelcomeCarouselMemory memory;
    FakeKitServices fake;
    // The deleter does nothing because fake is a fixture member, not a heap object. The controller
    // stays declared after fake so that it is destroyed first.
    LibraryBulkInstallController controller{std::shared_ptr<KitServices>(&fake, [](KitServices *) {})};
    FakeScheduler scheduler;
    ManualTickerProvider frames;
    QStringList reports;
    QStringList routes;
};

} // namespace

TEST_F(WelcomeScreenTest, AFreshStartShowsThreeSlidesAndNamesItsButtonByThePage)
{
    ScopedMotionPolicy motion(false);
    auto screen = makeScreen();
    EXPECT_EQ(screen->slideKeys(), (QStringList{"welcome", "appearance", "library_setup"}));
    EXPECT_EQ(pages(*screen)->count(), 3);
    EXPECT_EQ(screen->footer()->dots()->count(), 3);
    EXPECT_EQ(screen->currentPage(), 0);
    EXPECT_EQ(screen->footer()->primaryButton()->label(), QStringLiteral("Continue"));
    EXPECT_EQ(reports, QStringList{"slide welcome 0"});
    // Opening reports its page but plays no click; the count rises with the page change below.
    EXPECT_EQ(clicks, 0);

    TestSupport::tapCentre(screen->footer()->primaryButton());
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_DOUBLE_EQ(pages(*screen)->position(), 1.0);
    EXPECT_EQ(screen->footer()->primaryButton()->label(), QStringLiteral("Next"));
    EXPECT_EQ(reports, (QStringList{"slide welcome 0", "slide appearance 1"}));
    EXPECT_EQ(memory.page(), 1);
    EXPECT_EQ(clicks, 1);
    // With animations off the slides show bare, and the click still plays.
    EXPECT_NE(qobject_cast<WelcomeFirstSlide *>(screen->carousel()->slide(0)), nullptr);
    EXPECT_EQ(screen->findChildren<WelcomeSlideTransition *>().size(), 0);
}

TEST_F(WelcomeScreenTest, ARememberedPageOpensClampedWithTheFooterHidden)
{
    ScopedMotionPolicy motion(false);
    // Three slides make 2 the last index, so 7 is clamped to 2 and both values must open the same
    // way.
    for (const int remembered : {2, 7}) {
        memory.setPage(remembered);
        reports.clear();
        auto screen = makeScreen();
        EXPECT_EQ(screen->currentPage(), 2) << remembered;
        EXPECT_EQ(pages(*screen)->currentPage(), 2);
        EXPECT_NE(screen->librarySlide(), nullptr);
        EXPECT_DOUBLE_EQ(screen->footer()->currentScrub().hideFactor, 1.0);
        EXPECT_EQ(screen->footer()->actions()->height(), 0);
        // The library page is reported as a step, not as a slide.
        EXPECT_EQ(reports, QStringList{"step library_setup"});
    }
}

TEST_F(WelcomeScreenTest, SkipJumpsToTheLastButOneThenSlidesTheLibraryIn)
{
    ScopedMotionPolicy motion(true);
    auto screen = makeScreen();
    reports.clear();
    screen->skipToLastSlide();
    // From page 0 the jump to 1 and the move to 2 are both reported before any frame has run.
    EXPECT_EQ(reports, (QStringList{"skipped", "slide appearance 1", "step library_setup"}));
    // "Continue" cross-fades into "Next" over 220 ms.
    EXPECT_EQ(screen->footer()->primaryButton()->label(), QStringLiteral("Next"));
    EXPECT_EQ(screen->footer()->primaryButton()->fadingLabel(), QStringLiteral("Continue"));
    // The library page slides in from its neighbour over 460 ms.
    EXPECT_NEAR(pages(*screen)->position(), 1.0, 1e-9);
    // Half of the 460 ms, so the page is still between 1 and 2; the next 240 ms make 470 and end
    // the slide.
    frames.advance(230ms);
    EXPECT_GT(pages(*screen)->position(), 1.0);
    EXPECT_LT(pages(*screen)->position(), 2.0);
    frames.advance(240ms);
    EXPECT_DOUBLE_EQ(pages(*screen)->position(), 2.0);
    EXPECT_TRUE(screen->footer()->primaryButton()->fadingLabel().isEmpty());
    // One click for the jump to page 1 and one for the move to page 2.
    EXPECT_EQ(clicks, 2);

    // On the last page it does nothing.
    reports.clear();
    screen->skipToLastSlide();
    EXPECT_TRUE(reports.isEmpty());

    // From the appearance page it only slides.
    memory.setPage(1);
    // Opens on the remembered page 1 while the first screen is still alive; the clear below then
    // drops the opening report.
    auto second = makeScreen();
    reports.clear();
    TestSupport::tapCentre(second->footer()->skipLink());
    EXPECT_EQ(reports, (QStringList{"skipped", "step library_setup"}));
    frames.advance(500ms);
    EXPECT_EQ(second->currentPage(), 2);
}

TEST_F(WelcomeScreenTest, TheAppearanceSlideIsActiveWhileItsPageIsCurrentAndTheFooterFadesWithTheDrag)
{
    ScopedMotionPolicy motion(true);
    auto screen = makeScreen();
    ASSERT_NE(screen->appearanceSlide(), nullptr);
    EXPECT_FALSE(screen->appearanceSlide()->grid()->isActive());
    pages(*screen)->setPosition(0.49);
    // The nearest page is the current one: 0.49 still counts as 0, 0.51 as 1.
    EXPECT_FALSE(screen->appearanceSlide()->grid()->isActive());
    pages(*screen)->setPosition(0.51);
    EXPECT_TRUE(screen->appearanceSlide()->grid()->isActive());
    EXPECT_EQ(screen->currentPage(), 1);

    // The footer collapses over the pages without resizing them: the slides under its
    // actions keep the actions' room free, the library slide reaches the collapsed footer.
    pages(*screen)->setPosition(1.0);
    TestSupport::pumpEvents();
    const QSize appearanceSize = screen->appearanceSlide()->size();
    const int footerAtRest = screen->footer()->height();
    EXPECT_EQ(footerAtRest, screen->footer()->expandedHeight());
    // The carousel is laid out for the collapsed footer, so at rest the taller footer covers its
    // lower end; the next check shows the slide itself stopping at the footer's top edge.
    EXPECT_EQ(screen->carousel()->height() + screen->footer()->collapsedHeight(), screen->frame()->column()->height());
    EXPECT_EQ(screen->appearanceSlide()->mapTo(screen.get(), QPoint(0, appearanceSize.height())).y(),
        screen->footer()->mapTo(screen.get(), QPoint(0, 0)).y());

    // Half way to the library page the actions are at half opacity and still take taps.
    pages(*screen)->setPosition(1.49);
    EXPECT_TRUE(screen->appearanceSlide()->grid()->isActive());
    pages(*screen)->setPosition(1.5);
    // hideFactor goes from 0 on page 1 to 1 on page 2, and opacity is what is left: 1 - 0.5 here,
    // 1 - 0.51 = 0.49 below.
    EXPECT_NEAR(screen->footer()->currentScrub().hideFactor, 0.5, 1e-9);
    EXPECT_NEAR(screen->footer()->primaryButton()->opacity(), 0.5, 1e-9);
    EXPECT_TRUE(screen->footer()->currentScrub().acceptsTaps());
    EXPECT_NEAR(screen->footer()->dots()->page(), 1.5, 1e-9);
    // Just past half way the page is the library's and the actions refuse a tap.
    pages(*screen)->setPosition(1.51);
    EXPECT_FALSE(screen->appearanceSlide()->grid()->isActive());
    EXPECT_EQ(screen->currentPage(), 2);
    EXPECT_NEAR(screen->footer()->primaryButton()->opacity(), 0.49, 1e-9);
    // Lets the footer's new height be laid out before it is measured.
    TestSupport::pumpEvents();
    EXPECT_LT(screen->footer()->height(), footerAtRest);
    EXPECT_EQ(screen->appearanceSlide()->size(), appearanceSize);
    ASSERT_NE(screen->librarySlide(), nullptr);
    EXPECT_EQ(screen->librarySlide()->height(), screen->carousel()->height());
    EXPECT_FALSE(screen->footer()->currentScrub().acceptsTaps());
    // Counted first so that the check covers this click alone: it may neither turn the page nor
    // end the intro.
    const int before = int(reports.size());
    screen->footer()->primaryButton()->click();
    EXPECT_EQ(reports.size(), before);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_FALSE(onboarding.introCompleted());
}

TEST_F(WelcomeScreenTest, TheLibrarySlideFinishesTheIntroOnceAndAFailedFlagKeepsTheCarousel)
{
    ScopedMotionPolicy motion(false);
    memory.setPage(2);
    auto screen = makeScreen();
    WelcomeLibrarySlide *library = screen->librarySlide();
    ASSERT_NE(library, nullptr);

    // A refused write must leave the user on the slide with finishing() false, so that the button
    // can be used again.
    failFlagWrite = true;
    library->offer()->skipButton()->click();
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_FALSE(library->finishing());
    EXPECT_EQ(screen->currentPage(), 2);

    failFlagWrite = false;
    // Set again so that the 0 checked at the end comes from finishing the intro.
    memory.setPage(2);
    library->offer()->skipButton()->click();
    // The second click must add no second route.
    library->offer()->skipButton()->click();
    EXPECT_EQ(routes, QStringList{"/bible"});
    EXPECT_TRUE(onboarding.introCompleted());
    EXPECT_EQ(memory.page(), 0);
}

TEST_F(WelcomeScreenTest, ChoosingASizeStartsTheDownloadStageAndDarkensTheBackdrop)
{
    ScopedMotionPolicy motion(false);
    memory.setPage(2);
    auto screen = makeScreen();
    WelcomeLibrarySlide *library = screen->librarySlide();
    ASSERT_NE(library, nullptr);
    library->offer()->tierButtons()[0]->click();
    // Already true when the click returns, before any of the jobs is waited for.
    EXPECT_TRUE(screen->downloadStarted()->value());
    // No pack came: the samples job fails with its message, the kit runs on, and the stage
    // ends all set either way.
    ASSERT_TRUE(waitFor([&] { return library->stage().finished; }));
    EXPECT_EQ(controller.samplesState(), BulkInstallState::failed);
    EXPECT_EQ(library->downloadStage()->progress()->title()->text(), QStringLiteral("You're all set!"));
    // This way out leads to the library, while the skip button leads to the reader.
    library->downloadStage()->progress()->moreButton()->click();
    EXPECT_EQ(routes, QStringList{"/library"});
}
