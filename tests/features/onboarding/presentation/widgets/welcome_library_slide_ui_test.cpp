/*
 * Drives the library slide from its tier offer through the download stage to the route it leaves
 * by, with a real bulk install controller over fake kit services. Two clocks are at work: the
 * slide's wait and its animations move only when a test advances `scheduler` or `ticker`, while
 * the jobs sleep in real time and need `waitFor` to run the event loop. The controller belongs to
 * the fixture and the slide to the test body, so a slide can be destroyed while its jobs go on.
 * Completions are read from `routes`, which stays empty when finishing is made to fail.
 */
#include "features/onboarding/presentation/widgets/library_wall.h"
#include "features/onboarding/presentation/widgets/setup_progress_circle.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "services/library/library_bulk_install_controller.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include "fake_kit_services.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

// A free coroutine keeps `size` in its own frame. If the lambda that calls it were the coroutine,
// the captured value would live in the lambda object and could be gone when the task resumes.
Task<std::optional<qint64>> knownSize(std::optional<qint64> size)
{
    co_return size;
}

Task<> sampleJobTaking(std::chrono::milliseconds time)
{
    co_await QCoro::sleepFor(time);
}

// A slide over a real controller whose kit runs on a recording fake; the samples job and
// the kit take `jobTime` of real time each.
class WelcomeLibrarySlideTest : public ::testing::Test
{
protected:
    // Returns a slide that is already shown. `size` answers the estimate for the whole library,
    // and nullopt plays an estimate that could not be had.
    std::unique_ptr<WelcomeLibrarySlide> makeSlide(std::chrono::milliseconds jobTime, std::optional<qint64> size = 50 * 1048576)
    {
        fake.confessions = QList<ConfessionCatalogEntry>{KitFixtures::confession(QStringLiteral("c1"))};
        fake.installTime = jobTime;
        WelcomeLibrarySlideDeps deps;
        deps.controller = &controller;
        deps.scheduler = &scheduler;
        deps.ticker = &ticker;
        deps.fetchTotalSize = [size] { return knownSize(size); };
        deps.sampleJob = [jobTime] { return sampleJobTaking(jobTime); };
        deps.finish = [this](const QString &route) {
            // Throwing before the append means a refused completion leaves no trace in `routes`.
            if (failFinish) {
                throw std::runtime_error("flag not stored");
            }
            routes.append(route);
        };
        auto slide = std::make_unique<WelcomeLibrarySlide>(deps, [this] { ++downloadStarts; });
        slide->resize(1000, 800);
        slide->show();
        return slide;
    }

    // Animations are off unless a test opens its own policy, so stage changes show their final
    // values without ticker frames.
    ScopedMotionPolicy motion{false};
    FakeKitServices fake;
    // The deleter does nothing because the fixture owns `fake`. It is declared before the
    // controller and so is destroyed after it.
    LibraryBulkInstallController controller{std::shared_ptr<KitServices>(&fake, [](KitServices *) {})};
    FakeScheduler scheduler;
    ManualTickerProvider ticker;
    QStringList routes;
    int downloadStarts = 0;
    bool failFinish = false;
};

} // namespace

TEST_F(WelcomeLibrarySlideTest, TheOfferLabelsItsTiersAndWaitsForTheEstimate)
{
    auto slide = makeSlide(1ms, std::nullopt);
    const auto &buttons = slide->offer()->tierButtons();
    ASSERT_EQ(buttons.size(), 5);
    ASSERT_TRUE(waitFor([&] { return buttons[4]->text().contains(QStringLiteral("unavailable")); }));
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Starter · up to 20 MB"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Standard · up to 90 MB"));
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("Large · up to 150 MB"));
    EXPECT_EQ(buttons[3]->text(), QStringLiteral("Extra large · up to 300 MB"));
    EXPECT_EQ(buttons[4]->text(), QStringLiteral("Everything · size unavailable offline"));
    EXPECT_FALSE(buttons[4]->isEnabled());
    // A size that comes late replaces the offline label and enables the button. The label is
    // rounded: 95 * 1048576 is 99,614,720 bytes and reads as about 100 MB.
    slide->setCompleteSize(95 * 1048576);
    EXPECT_EQ(buttons[4]->text(), QStringLiteral("Everything · about 100 MB"));
    EXPECT_TRUE(buttons[4]->isEnabled());
}

TEST_F(WelcomeLibrarySlideTest, FastJobsShowAllSetAndTheButtonsAtOnce)
{
    auto slide = makeSlide(1ms);
    slide->offer()->tierButtons()[0]->click();
    slide->offer()->tierButtons()[1]->click(); // a second choice does nothing
    EXPECT_TRUE(slide->started());
    EXPECT_EQ(downloadStarts, 1);
    auto *progress = slide->downloadStage()->progress();
    EXPECT_EQ(progress->title()->text(), QStringLiteral("Setting up your library"));
    // Even 1 ms jobs are unfinished here, since nothing has run the event loop since the click.
    EXPECT_FALSE(progress->showsButtons());
    ASSERT_TRUE(waitFor([&] { return slide->stage().finished; }));
    EXPECT_EQ(progress->title()->text(), QStringLiteral("You're all set!"));
    EXPECT_TRUE(progress->showsButtons());
    EXPECT_TRUE(slide->downloadStage()->circle()->done());
    EXPECT_DOUBLE_EQ(slide->downloadStage()->wall()->opacity(), 0.28);
    // One install in spite of two tier clicks: the second choice started no second run.
    EXPECT_EQ(fake.calls.count(QStringLiteral("confession:c1")), 1);

    progress->moreButton()->click();
    progress->continueButton()->click(); // the slide has left: nothing more
    EXPECT_EQ(routes, QStringList{"/library"});
}

TEST_F(WelcomeLibrarySlideTest, SlowJobsOfferContinueAfterTheWaitAndGoOnAfterLeaving)
{
    auto slide = makeSlide(2s);
    slide->offer()->tierButtons()[0]->click();
    auto *progress = slide->downloadStage()->progress();
    // The wait lasts 8 s on the fake scheduler, so 7999 ms falls just short and one more
    // millisecond ends it. Hardly any real time passes, which leaves the 2 s jobs running
    // throughout.
    scheduler.advance(7999ms);
    EXPECT_FALSE(progress->showsButtons());
    EXPECT_EQ(progress->footerKey(), QStringLiteral("wait"));
    scheduler.advance(1ms);
    EXPECT_TRUE(slide->canSkipWait());
    EXPECT_TRUE(progress->showsButtons());
    EXPECT_EQ(progress->title()->text(), QStringLiteral("Setting up your library"));
    EXPECT_FALSE(slide->downloadStage()->circle()->done());

    // The second click must not add a second route.
    progress->continueButton()->click();
    progress->continueButton()->click();
    EXPECT_EQ(routes, QStringList{"/bible"});
    slide.reset();
    // The jobs belong to the controller and end after the slide is gone.
    EXPECT_EQ(controller.samplesState(), BulkInstallState::downloading);
    ASSERT_TRUE(waitFor([&] { return controller.starterKitState() == BulkInstallState::done; }, 10s));
}

TEST_F(WelcomeLibrarySlideTest, AFailedCompletionKeepsTheSlideWorking)
{
    auto slide = makeSlide(1ms);
    failFinish = true;
    // The error reaches the caller, and `finishing()` drops back to false. If it stayed true, the
    // skip below could not complete.
    EXPECT_THROW(slide->finishOnboarding(QStringLiteral("/bible")), std::runtime_error);
    EXPECT_FALSE(slide->finishing());
    EXPECT_TRUE(routes.isEmpty());
    failFinish = false;
    slide->offer()->skipButton()->click();
    EXPECT_EQ(routes, QStringList{"/bible"});
}

TEST_F(WelcomeLibrarySlideTest, DisposingTheSlideCancelsItsWait)
{
    auto slide = makeSlide(1ms);
    slide->offer()->tierButtons()[0]->click();
    slide.reset();
    // 9 s is past the 8 s wait, so a timer left behind would fire here.
    scheduler.advance(9s); // the cancelled timer does not touch the gone slide
    ASSERT_TRUE(waitFor([&] { return controller.starterKitState() == BulkInstallState::done; }));
}

// With animations on the words and buttons cross-fade over 320 ms and the wall brightens
// over 600 ms; a window shorter than the stage's least height scrolls it.
TEST_F(WelcomeLibrarySlideTest, TheStageFadesItsWordsAndWallAndScrollsWhenShort)
{
    // Overrides the fixture's policy for this test. It is declared before the slide so that it
    // also outlasts it.
    ScopedMotionPolicy animated(true);
    auto slide = makeSlide(1ms);
    slide->offer()->tierButtons()[0]->click();
    auto *stage = slide->downloadStage();
    ASSERT_TRUE(waitFor([&] { return slide->stage().finished; }));
    EXPECT_EQ(stage->progress()->title()->text(), QStringLiteral("You're all set!"));
    EXPECT_TRUE(stage->progress()->showsButtons());
    EXPECT_DOUBLE_EQ(stage->wallTarget(), 0.28);
    // The target is set as soon as the jobs end, but the opacity moves only with ticker frames,
    // and none has come yet.
    EXPECT_LT(stage->wall()->opacity(), 0.28);
    // 300 of 600 ms is the middle of the fade, and the next 310 ms bring the total to 610, just
    // past its end.
    ticker.advance(300ms);
    EXPECT_GT(stage->wall()->opacity(), 0.14);
    EXPECT_LT(stage->wall()->opacity(), 0.28);
    ticker.advance(310ms);
    EXPECT_DOUBLE_EQ(stage->wall()->opacity(), 0.28);

    EXPECT_EQ(stage->minimumStageHeight(), 510);
    // A 400 px window is below the 510 px minimum, so the stage keeps its height and the scroll
    // bar gets a range. At 800 px the stage fills the viewport again.
    slide->resize(420, 400);
    TestSupport::pumpEvents();
    EXPECT_GE(stage->height(), 510);
    EXPECT_GT(slide->stageScroll()->verticalScrollBar()->maximum(), 0);
    slide->resize(1000, 800);
    TestSupport::pumpEvents();
    EXPECT_EQ(stage->height(), slide->stageScroll()->viewport()->height());

    // While the intro is being finished the button shows its spinner.
    failFinish = true;
    EXPECT_THROW(slide->finishOnboarding(QStringLiteral("/bible")), std::runtime_error);
    EXPECT_FALSE(stage->progress()->finishingSpinner()->isVisible());
    EXPECT_TRUE(stage->progress()->continueButton()->isEnabled());
}

// VELLUMAR_LIBRARY_SLIDE_SHOTS names a folder for pictures of the offer and of the stage.
TEST_F(WelcomeLibrarySlideTest, Shots)
{
    const QString shots = qEnvironmentVariable("VELLUMAR_LIBRARY_SLIDE_SHOTS");
    if (shots.isEmpty()) {
        GTEST_SKIP() << "no folder for the pictures";
    }
    for (const QSize size : {QSize(1400, 900), QSize(390, 844)}) {
        auto slide = makeSlide(3s, 63 * 1048576);
        slide->resize(size);
        // Waits for the estimate so that the picture shows a size on the last tier.
        ASSERT_TRUE(waitFor([&] { return slide->offer()->tierButtons()[4]->isEnabled(); }));
        QImage offer(size, QImage::Format_ARGB32_Premultiplied);
        offer.fill(QColor(0x0F, 0x1A, 0x24));
        slide->render(&offer, QPoint(), QRegion(), QWidget::DrawChildren);
        offer.save(QStringLiteral("%1/offer-%2.png").arg(shots).arg(size.width()));
        slide->offer()->tierButtons()[0]->click();
        // Ends the 8 s wait while the 3 s jobs still run, so the picture has the buttons under an
        // unfinished setup.
        scheduler.advance(8s);
        TestSupport::pumpEvents();
        QImage stage(size, QImage::Format_ARGB32_Premultiplied);
        stage.fill(QColor::fromRgba(0xFF160D06));
        slide->render(&stage, QPoint(), QRegion(), QWidget::DrawChildren);
        stage.save(QStringLiteral("%1/stage-%2.png").arg(shots).arg(size.width()));
        // Both sizes share one controller, so this round's jobs must end before it is reset for
        // the next.
        ASSERT_TRUE(waitFor([&] { return controller.starterKitState() == BulkInstallState::done; }, 10s));
        controller.reset();
    }
}
