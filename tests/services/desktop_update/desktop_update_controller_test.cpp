/*
 * Drives the update controller from start to disposal with a fake backend, a fake scheduler and a
 * recording window, so time moves only when a test advances it. A trigger passes through the
 * schedule to a check; an offered build is then either shown as a manual download or staged, and a
 * staged one installs on request or when the window closes. The backend's gates are optional
 * promises: emplaced before the work starts, they hold it open so that the state in between can be
 * tested. The banner key and the card copy show what the user would see in each state.
 */
#include "services/desktop_update/desktop_update_controller.h"

#include "config/build_config.h"
#include "fake_desktop_update_backend.h"
#include "services/desktop/desktop_window.h"
#include "services/desktop_update/desktop_update_card_copy.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Stays visible and only counts destroy calls, so a test can go on using it after a close.
class RecordingWindow final : public DesktopWindowHost
{
public:
    void setPreventClose(bool prevent) override { preventClose = prevent; }
    void destroyWindow() override { ++destroyed; }
    bool isWindowVisible() const override { return true; }
    void showWindow() override { }
    void focusWindow() override { }

    bool preventClose = false;
    int destroyed = 0;
};

class DesktopUpdateControllerTest : public ::testing::Test
{
protected:
    DesktopUpdateControllerTest()
        : controller(DesktopUpdateControllerDeps{&backend, &scheduler})
    {
        DesktopWindow::attach(&window);
        QObject::connect(&controller, &DesktopUpdateController::changed, [this] { ++notices; });
    }
    ~DesktopUpdateControllerTest() override
    {
        // Disposed while the window is still attached and the fakes still exist. Some tests have
        // disposed the controller already, so a second call must be accepted.
        controller.dispose();
        setDesktopCloseInterceptor({});
        DesktopWindow::detach(&window);
    }

    // Starts the controller and lets the launch check run to its end.
    void startAndLaunch()
    {
        launch = TestSupport::start(controller.start());
        // The launch check comes 4 seconds after the start. If a test has set a check or stage
        // gate, the task is still open when this returns, and fulfilling the gate lets it finish.
        scheduler.advance(4s);
    }

    // The check still obeys the schedule, so tests move the clock on between calls to get past the
    // gap since the last attempt.
    void run(DesktopUpdateTrigger trigger) { TestSupport::runTask(controller.check(trigger)); }

    DesktopUpdateCardCopy card(const std::optional<QString> &installed = QStringLiteral("2.3.1")) const
    {
        return DesktopUpdateCardCopy::of(controller, installed);
    }
    QString key() const { return desktopUpdateBannerKey(controller); }

    // The controller is given pointers to the scheduler and the backend. Members are built in this
    // order and destroyed in reverse, so both must stay declared above it.
    FakeScheduler scheduler;
    FakeUpdateBackend backend;
    RecordingWindow window;
    DesktopUpdateController controller;
    SharedFuture<void> launch;
    int notices = 0;
};

} // namespace

TEST(DesktopUpdateScheduleTest, GapFirstThenTriggerRules)
{
    const QDateTime t0(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    struct Case
    {
        std::optional<int> attemptAgoS;
        std::optional<int> successAgoS;
        DesktopUpdateTrigger trigger;
        bool due;
    };
    // The rows at 59 and 60 seconds mark the smallest gap since the last attempt. Resume and
    // reconnect also need 1800 seconds since the last success: 1200 is enough for periodic but not
    // for resume, and 1799 fails where 1800 passes. With no success on record only the gap counts,
    // so resume is due 120 seconds after an attempt in the last row.
    const Case cases[] = {
        {std::nullopt, std::nullopt, DesktopUpdateTrigger::resume, true},
        {59, std::nullopt, DesktopUpdateTrigger::launch, false},
        {60, std::nullopt, DesktopUpdateTrigger::launch, true},
        {59, 59, DesktopUpdateTrigger::periodic, false},
        {1200, 1200, DesktopUpdateTrigger::periodic, true},
        {1200, 1200, DesktopUpdateTrigger::resume, false},
        {1799, 1799, DesktopUpdateTrigger::reconnect, false},
        {1800, 1800, DesktopUpdateTrigger::reconnect, true},
        {2400, 2400, DesktopUpdateTrigger::resume, true},
        {120, std::nullopt, DesktopUpdateTrigger::resume, true},
    };
    for (const Case &c : cases) {
        DesktopUpdateSchedule schedule;
        // A missing value leaves the field as a new schedule has it, which stands for no such
        // event yet.
        if (c.attemptAgoS) {
            schedule.lastAttempt = t0.addSecs(-*c.attemptAgoS);
        }
        if (c.successAgoS) {
            schedule.lastSuccess = t0.addSecs(-*c.successAgoS);
        }
        EXPECT_EQ(schedule.isDue(t0, c.trigger), c.due)
            << int(c.trigger) << " attempt " << c.attemptAgoS.value_or(-1) << " success " << c.successAgoS.value_or(-1);
    }
}

TEST_F(DesktopUpdateControllerTest, LaunchCheckAnnouncesThenShowsUpToDateForFourSeconds)
{
    // Set before the start, or the check would be over before its "checking" state could be seen.
    backend.checkGate.emplace();
    launch = TestSupport::start(controller.start());
    EXPECT_EQ(backend.cleanups, 1);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::idle);
    // One millisecond short of the 4 second delay, then the last one, to pin the exact moment of
    // the check.
    scheduler.advance(3999ms);
    EXPECT_EQ(backend.checks, 0);
    scheduler.advance(1ms);
    EXPECT_EQ(backend.checks, 1);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::checking);
    // The number is the build on offer, as in "ready-112" further down; it is 0 while no build is
    // known.
    EXPECT_EQ(key(), QStringLiteral("checking-0"));
    const DesktopUpdateCardCopy checking = card();
    EXPECT_EQ(checking.title, QStringLiteral("Checking for updates…"));
    EXPECT_EQ(checking.body, QStringLiteral("Looking for a newer build of Vellumar."));
    EXPECT_TRUE(checking.indeterminate);
    EXPECT_FALSE(checking.action);

    backend.checkGate->setValue();
    ASSERT_TRUE(launch.isReady());
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::upToDate);
    EXPECT_EQ(card().title, QStringLiteral("Vellumar is up to date"));
    EXPECT_EQ(card().body, QStringLiteral("Version 2.3.1 is the latest build."));
    // A blank version counts as none, so the text leaves the number out instead of showing a gap.
    EXPECT_EQ(card(QStringLiteral("  ")).body, QStringLiteral("You're on the latest build."));
    EXPECT_EQ(card(std::nullopt).body, QStringLiteral("You're on the latest build."));
    scheduler.advance(3999ms);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::upToDate);
    scheduler.advance(1ms);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::idle);
    EXPECT_EQ(key(), QStringLiteral("no-update"));

    // Starting again does nothing.
    TestSupport::runTask(controller.start());
    EXPECT_EQ(backend.cleanups, 1);
}

TEST_F(DesktopUpdateControllerTest, QuietChecksShowNoCard)
{
    startAndLaunch();
    // Lets the "up to date" card run out, so that the next check starts from idle.
    scheduler.advance(4s);
    QStringList keys;
    QObject::connect(&controller, &DesktopUpdateController::changed, [&] { keys.append(key()); });
    backend.checkGate.emplace();
    // 8 seconds have passed since the start, 4 before the launch check and 4 after it, so this
    // lands exactly one interval after the start.
    scheduler.advance(DesktopUpdateController::kPeriodicInterval - 8s);
    EXPECT_EQ(backend.checks, 2);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::checking);
    backend.checkGate->setValue();
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::idle);
    // The controller gives notice when the quiet check begins and when it ends, but the key stays
    // the same, so no card appears.
    EXPECT_EQ(keys, (QStringList{"no-update", "no-update"}));

    // Not reachable: the card goes away and the schedule counts no success.
    backend.checkGate.reset();
    backend.answer = DesktopUpdateCheck::noCheck();
    // Taken after the second check has succeeded, so it must still be the latest success once the
    // unreachable checks are done.
    const auto success = controller.schedule().lastSuccess;
    scheduler.advance(2h);
    run(DesktopUpdateTrigger::resume);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::idle);
    EXPECT_EQ(controller.schedule().lastSuccess, success);
}

TEST_F(DesktopUpdateControllerTest, ResumeAndReconnectWaitForTheSuccessInterval)
{
    startAndLaunch();
    EXPECT_EQ(backend.checks, 1);
    scheduler.advance(20min);
    // 1200 seconds after the launch check succeeded, which is too soon for resume but not for
    // periodic.
    run(DesktopUpdateTrigger::resume);
    EXPECT_EQ(backend.checks, 1);
    run(DesktopUpdateTrigger::periodic);
    EXPECT_EQ(backend.checks, 2);

    scheduler.advance(40min);
    // 2400 seconds after the periodic check, past the 1800 that resume needs.
    controller.onResumed();
    EXPECT_EQ(backend.checks, 3);
    scheduler.advance(30s);
    // Only 30 seconds after the last attempt, so the 60 second gap refuses it.
    controller.onResumed();
    EXPECT_EQ(backend.checks, 3);

    // Only the change from offline to online is a reconnect.
    scheduler.advance(1h);
    // More than an hour has passed, so the schedule would allow a check. These signals start none
    // because the controller already counts itself online.
    Q_EMIT backend.onlineChanged(true);
    Q_EMIT backend.onlineChanged(true);
    EXPECT_EQ(backend.checks, 3);
    Q_EMIT backend.onlineChanged(false);
    Q_EMIT backend.onlineChanged(true);
    EXPECT_EQ(backend.checks, 4);
}

TEST_F(DesktopUpdateControllerTest, UnconfiguredBackendStartsNothing)
{
    backend.configured = false;
    TestSupport::runTask(controller.start());
    EXPECT_FALSE(controller.started());
    // No timer may be left waiting, or a launch or periodic check could still come later.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(backend.cleanups, 0);
    run(DesktopUpdateTrigger::launch);
    EXPECT_EQ(backend.checks, 0);
    EXPECT_EQ(key(), QStringLiteral("no-update"));

    // Configured later, a later start works.
    backend.configured = true;
    // The refused start must not mark the controller as started, because a start after a
    // successful one does nothing.
    startAndLaunch();
    EXPECT_TRUE(controller.started());
    EXPECT_EQ(backend.checks, 1);
}

TEST_F(DesktopUpdateControllerTest, ManualModeOffersTheDownloadPageAndDismissHoldsUntilANewerBuild)
{
    backend.mode = DesktopUpdateApply::manual;
    backend.answer = offers(build(112));
    startAndLaunch();
    EXPECT_EQ(backend.stages, 0);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::ready);
    EXPECT_EQ(key(), QStringLiteral("ready-112"));
    const DesktopUpdateCardCopy ready = card();
    EXPECT_EQ(ready.title, QStringLiteral("Vellumar 2.4.0 is ready"));
    EXPECT_EQ(ready.body, QStringLiteral("Download the new AppImage from ") + BuildConfig::webDomain() + QStringLiteral("."));
    EXPECT_EQ(ready.action, QStringLiteral("Open download page"));
    EXPECT_FALSE(ready.warning);
    EXPECT_EQ(desktopUpdateDownloadPage(), QStringLiteral("https://") + BuildConfig::webDomain() + QStringLiteral("/"));
    // Nothing is staged in manual mode, so there is nothing to install and the window closes as
    // usual.
    EXPECT_FALSE(window.preventClose);

    controller.dismiss();
    EXPECT_EQ(key(), QStringLiteral("no-update"));
    // The same build again: still hidden, and the ready card never blinked to "checking".
    scheduler.advance(1h);
    // Counted after the clock has moved, so that only notices from the check below can make a
    // difference.
    const int before = notices;
    run(DesktopUpdateTrigger::periodic);
    EXPECT_EQ(notices, before);
    EXPECT_EQ(key(), QStringLiteral("no-update"));

    backend.answer = offers(build(113, QString()));
    scheduler.advance(1h);
    run(DesktopUpdateTrigger::periodic);
    // Dismissing holds for build 112 only; a newer build clears it and brings the card back.
    EXPECT_FALSE(controller.dismissed());
    EXPECT_EQ(key(), QStringLiteral("ready-113"));
    EXPECT_EQ(card().title, QStringLiteral("A new build is ready"));
}

TEST_F(DesktopUpdateControllerTest, SilentModeDownloadsAndInstallsOnCloseOrOnRequest)
{
    DesktopUpdateManifest manifest = build(112);
    manifest.sizeBytes = 10 * 1048576;
    backend.answer = offers(manifest);
    backend.stageGate.emplace();
    startAndLaunch();
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::downloading);
    EXPECT_EQ(key(), QStringLiteral("downloading-112"));
    // The total comes from the manifest before any progress has been reported.
    EXPECT_EQ(controller.totalBytes(), manifest.sizeBytes);
    // 2621440 of 10485760 bytes is a quarter. The card counts 1048576 bytes as one MB, which gives
    // 2.5 of 10.0.
    backend.progress(2621440, 10485760);
    DesktopUpdateCardCopy downloading = card();
    EXPECT_EQ(downloading.title, QStringLiteral("Downloading Vellumar 2.4.0…"));
    EXPECT_EQ(downloading.body, QStringLiteral("2.5 MB of 10.0 MB · 25%"));
    // 0.25 is exact in binary, so plain equality works here.
    EXPECT_EQ(downloading.progress, 0.25);
    EXPECT_FALSE(downloading.indeterminate);

    backend.stageGate->setValue();
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::ready);
    ASSERT_TRUE(controller.stagedUpdate());
    EXPECT_EQ(card().body, QStringLiteral("It installs itself the next time you close the app."));
    EXPECT_EQ(card().action, QStringLiteral("Restart now"));
    // The staged update brings in the close interceptor, which holds the window open until the
    // installer has been started.
    EXPECT_TRUE(window.preventClose);

    // "Restart now" that cannot start shows why and offers another try.
    backend.applyMessage = DesktopUpdateMessages::kInstallerFailed;
    TestSupport::runTask(controller.installNow());
    // The recorded flag says whether the app is to start again afterwards: true for "Restart now",
    // false for a plain close.
    EXPECT_EQ(backend.applied, QList<bool>{true});
    EXPECT_EQ(card().body, DesktopUpdateMessages::kInstallerFailed);
    EXPECT_EQ(card().action, QStringLiteral("Try again"));
    EXPECT_TRUE(card().warning);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::ready);

    // Closing the window installs without relaunching, then the window goes.
    DesktopWindow::closeRequested();
    EXPECT_EQ(backend.applied, (QList<bool>{true, false}));
    EXPECT_EQ(window.destroyed, 1);
}

TEST_F(DesktopUpdateControllerTest, FailedDownloadOffersARetry)
{
    backend.answer = offers(build(112));
    backend.stageError = DesktopUpdateMessages::kFailedVerification;
    startAndLaunch();
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::failed);
    DesktopUpdateCardCopy failed = card();
    EXPECT_EQ(failed.title, QStringLiteral("Couldn't download Vellumar 2.4.0"));
    EXPECT_EQ(failed.body, DesktopUpdateMessages::kFailedVerification);
    EXPECT_EQ(failed.action, QStringLiteral("Try again"));
    EXPECT_TRUE(failed.warning);
    // A failed download leaves nothing to install, so closing isn't held back.
    EXPECT_FALSE(window.preventClose);

    backend.stageError.reset();
    // No time has passed since the launch check, so a retry isn't bound by the 60 second gap.
    TestSupport::runTask(controller.retry());
    EXPECT_EQ(backend.stages, 2);
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::ready);
    EXPECT_FALSE(controller.error());
    // Retry is only for a failed download.
    TestSupport::runTask(controller.retry());
    EXPECT_EQ(backend.stages, 2);

    // A newer build that fails keeps the staged one installable, with the error shown.
    backend.answer = offers(build(113));
    backend.stageError = DesktopUpdateMessages::kRetryLater;
    scheduler.advance(1h);
    run(DesktopUpdateTrigger::periodic);
    // The phase stays ready, not failed, because build 112 is still staged and can be installed.
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::ready);
    EXPECT_EQ(controller.stagedUpdate()->manifest.build, 112);
    EXPECT_EQ(card().body, DesktopUpdateMessages::kRetryLater);
    EXPECT_EQ(card().title, QStringLiteral("Vellumar 2.4.0 is ready"));

    DesktopUpdateManifest unnamed = build(114, QString());
    backend.answer = offers(unnamed);
    backend.stageError.reset();
    backend.stageGate.emplace();
    scheduler.advance(1h);
    // Started without waiting for its end, because the stage gate holds it open until the value is
    // set below.
    auto pending = TestSupport::start(controller.check(DesktopUpdateTrigger::periodic));
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::downloading);
    backend.progress(512, std::nullopt);
    EXPECT_EQ(card().title, QStringLiteral("Downloading Vellumar 2.4.0…")); // the staged one still names the card
    // Without a total there is no share to show, so the card gives only the bytes so far and an
    // indeterminate bar.
    EXPECT_EQ(card().body, QStringLiteral("512 B so far"));
    EXPECT_TRUE(card().indeterminate);
    backend.stageGate->setValue();
    EXPECT_EQ(card().title, QStringLiteral("A new build is ready"));
}

TEST_F(DesktopUpdateControllerTest, ProgressRedrawsOncePerMebibyteOrPercent)
{
    backend.answer = offers(build(112));
    backend.stageGate.emplace();
    startAndLaunch();
    ASSERT_EQ(controller.phase(), DesktopUpdatePhase::downloading);
    int before = notices;
    // Twelve reports a quarter of a MiB apart. With no total, a notice comes only when the count
    // of whole MiB changes: at the first, fourth, eighth and twelfth report.
    for (qint64 received = 262144; received <= 3 * 1048576; received += 262144) {
        backend.progress(received, std::nullopt);
    }
    EXPECT_EQ(notices - before, 4); // 0, 1, 2 and 3 MiB
    EXPECT_EQ(controller.receivedBytes(), 3 * 1048576);

    before = notices;
    // 201 reports for 101 whole percentages: 0 and 5 bytes are both 0%, 10 and 15 are both 1%, and
    // so on up to 1000 bytes for 100%.
    for (qint64 received = 0; received <= 1000; received += 5) {
        backend.progress(received, 1000);
    }
    EXPECT_EQ(notices - before, 101);
    backend.stageGate->setValue();
}

TEST_F(DesktopUpdateControllerTest, DisposeStopsEverything)
{
    backend.answer = offers(build(112));
    backend.stageGate.emplace();
    startAndLaunch();
    const DesktopUpdatePhase phase = controller.phase();
    // Disposed before the gate opens, so the download finishes into a disposed controller, which
    // must neither change phase nor keep the staged update.
    controller.dispose();
    backend.stageGate->setValue();
    EXPECT_EQ(controller.phase(), phase);
    EXPECT_FALSE(controller.stagedUpdate());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    Q_EMIT backend.onlineChanged(false);
    Q_EMIT backend.onlineChanged(true);
    EXPECT_EQ(backend.checks, 1);

    // Disposed while waiting for the launch check: the start finishes without checking.
    FakeUpdateBackend other;
    // Shares the fake clock but has its own backend, so the checks of the two controllers are
    // counted apart.
    DesktopUpdateController waiting(DesktopUpdateControllerDeps{&other, &scheduler});
    auto started = TestSupport::start(waiting.start());
    waiting.dispose();
    EXPECT_TRUE(started.isReady());
    // Well past the 4 second launch delay, so a timer left behind would have started a check.
    scheduler.advance(10s);
    EXPECT_EQ(other.checks, 0);
}

TEST_F(DesktopUpdateControllerTest, DisposeRemovesTheCloseInterceptor)
{
    backend.answer = offers(build(112));
    startAndLaunch();
    // Asserted first, so that the false below shows a change and not just the starting value.
    ASSERT_TRUE(window.preventClose);
    controller.dispose();
    EXPECT_FALSE(window.preventClose);
}
