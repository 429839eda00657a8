/*
 * Walks the desktop update card through its phases with a fake backend and a scheduler whose time
 * moves only by advance(). Gates in the backend hold a check or a download open, the controller
 * reports its phase, and the banner swaps cards, which are measured and saved as PNG files. One
 * test starts this same executable again at double scale and reads a picture the child saved. The
 * last test covers the version label, which shortens its text by width.
 */
#include "shared/widgets/desktop_update_banner.h"
#include "shared/widgets/desktop_version_label.h"

#include "app/main_window.h"
#include "fake_desktop_update_backend.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The folder lies beside the executable, not in the working directory, so the child process at
// scale 2 writes where its parent later reads. mkpath() also succeeds when the folder exists.
QString shotsFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/desktop-update-cards");
    QDir().mkpath(folder);
    return folder;
}

// The window behind the card, as the app's dark palette paints it.
void paintDark(QWidget &window)
{
    window.setStyleSheet(QStringLiteral("background:#0D1B2A;"));
}

// Rounds to a whole number: 1.0 gives "at1x", 2.0 gives "at2x", and 1.25 also gives "at1x". The
// scale test opens "ready-at2x.png" by name, so the two must agree.
QString ratioTag(qreal ratio)
{
    return QStringLiteral("at%1x").arg(qRound(ratio));
}

// Members are destroyed in reverse order, so the window goes before the controller, and the
// controller before the backend and scheduler it points to. Keep that order when adding members.
class DesktopUpdateBannerTest : public ::testing::Test
{
protected:
    DesktopUpdateBannerTest()
        : controller(DesktopUpdateControllerDeps{&backend, &scheduler})
    {
        host.resize(900, 600);
        paintDark(host);
        banner = new DesktopUpdateBanner(controller, &host, QStringLiteral("0.1.0"));
        host.show();
    }
    // Runs before any member is destroyed, so the controller shuts down while its window, backend
    // and scheduler still exist.
    ~DesktopUpdateBannerTest() override { controller.dispose(); }

    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    void settle()
    {
        ASSERT_TRUE(TestSupport::waitFor([this] { return !banner->isAnimating(); }, 3s));
    }

    // Keeps the start's future in a member while 4 s of fake time bring on the launch check and
    // its card.
    void startAndLaunch()
    {
        launch = TestSupport::start(controller.start());
        scheduler.advance(4s);
        settle();
    }

    FakeScheduler scheduler;
    FakeUpdateBackend backend;
    DesktopUpdateController controller;
    MainWindow host;
    DesktopUpdateBanner *banner = nullptr;
    SharedFuture<void> launch;
};

} // namespace

// Every phase's card, saved as a picture to look at; run again at pixel ratio 2 by the
// test below.
TEST_F(DesktopUpdateBannerTest, CardsOfEveryPhase)
{
    // Read from the window rather than fixed, because this test body also runs in the child at
    // ratio 2.
    const qreal ratio = host.devicePixelRatioF();
    QStringList saved;
    // Works on whatever the `banner` member points to at the time of the call. A failed ASSERT
    // returns from the lambda alone, before the path is appended, and the count at the end of the
    // test then comes out short.
    auto shoot = [&](const QString &name) {
        settle();
        ASSERT_TRUE(banner->card()) << name.toStdString();
        ASSERT_TRUE(banner->isVisible());
        const QPixmap card = banner->grab();
        EXPECT_EQ(card.devicePixelRatio(), ratio);
        const QString path = shotsFolder() + QLatin1Char('/') + name + QLatin1Char('-') + ratioTag(ratio) + QStringLiteral(".png");
        ASSERT_TRUE(card.save(path));
        saved.append(path);
        // The card keeps 16 pixels from the window's right and bottom edges.
        QWidget *window = banner->parentWidget();
        const QRect onHost(banner->card()->mapTo(window, QPoint(0, 0)), banner->card()->size());
        // right() is the last column inside, so 1 is taken off as well. In a 900 px window a card
        // from 564 to 883 leaves 900 - 883 - 1 = 16.
        EXPECT_EQ(window->width() - onHost.right() - 1, 16);
        EXPECT_EQ(window->height() - onHost.bottom() - 1, 16);
        EXPECT_EQ(onHost.width(), 320);
    };

    // Set before the start, so that the check hangs and its card can be photographed; setValue()
    // below lets it finish.
    backend.checkGate.emplace();
    launch = TestSupport::start(controller.start());
    scheduler.advance(4s);
    shoot(QStringLiteral("checking"));
    EXPECT_EQ(banner->card()->titleLabel()->text().contains(QStringLiteral("Checking for updates…")), true);
    backend.checkGate->setValue();
    shoot(QStringLiteral("up-to-date"));
    scheduler.advance(4s);
    settle();
    EXPECT_EQ(banner->currentKey(), QStringLiteral("no-update"));
    EXPECT_FALSE(banner->isVisible());

    DesktopUpdateManifest manifest = build(112);
    manifest.sizeBytes = 48 * 1048576;
    backend.answer = offers(manifest);
    // Holds the staging step open, so progress can be reported before the ready card takes over.
    backend.stageGate.emplace();
    scheduler.advance(1h);
    auto download = TestSupport::start(controller.check(DesktopUpdateTrigger::periodic));
    backend.progress(20 * 1048576, manifest.sizeBytes);
    shoot(QStringLiteral("downloading"));
    DesktopUpdateProgressBar *bar = banner->card()->progressBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Downloading Vellumar 2.4.0…"));
    // 20 of 48 MiB is 41.67 %, which the bar cuts to 41 instead of rounding to 42.
    EXPECT_EQ(bar->text(), QStringLiteral("41%"));

    backend.stageGate->setValue();
    shoot(QStringLiteral("ready"));
    ASSERT_TRUE(host.grab().save(shotsFolder() + QStringLiteral("/window-ready-") + ratioTag(ratio) + QStringLiteral(".png")));
    QPushButton *action = banner->card()->actionButton();
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(action->text(), QStringLiteral("Restart now"));
    EXPECT_FALSE(banner->card()->progressBar()->isVisible());
    // The button takes the focus and answers Enter.
    action->setFocus();
    QTest::keyClick(action, Qt::Key_Return);
    EXPECT_EQ(backend.applied, QList<bool>{true});

    // The next install attempt reports this message; the card stays a ready card but offers a
    // retry.
    backend.applyMessage = DesktopUpdateMessages::kInstallerFailed;
    TestSupport::runTask(controller.installNow());
    shoot(QStringLiteral("ready-with-error"));
    EXPECT_EQ(banner->card()->actionButton()->text(), QStringLiteral("Try again"));

    FakeUpdateBackend failing;
    failing.answer = offers(build(113, QString()));
    failing.stageError = DesktopUpdateMessages::kRetryLater;
    // A second controller with its own backend, but on the fixture's scheduler: the 4 s below move
    // time for both.
    DesktopUpdateController failed(DesktopUpdateControllerDeps{&failing, &scheduler});
    QWidget other;
    other.resize(900, 600);
    paintDark(other);
    auto *otherBanner = new DesktopUpdateBanner(failed, &other);
    other.show();
    auto started = TestSupport::start(failed.start());
    scheduler.advance(4s);
    // shoot() and settle() read the member, so it has to point to the other banner for this
    // picture. It is swapped back before the fixture's own card is closed.
    std::swap(banner, otherBanner);
    shoot(QStringLiteral("failed"));
    EXPECT_EQ(banner->card()->actionButton()->text(), QStringLiteral("Try again"));
    std::swap(banner, otherBanner);
    failed.dispose();

    // Hide dismisses the card.
    banner->card()->closeButton()->click();
    settle();
    EXPECT_EQ(banner->currentKey(), QStringLiteral("no-update"));
    EXPECT_EQ(banner->card(), nullptr);
    // One path per shoot() call; the picture of the whole window is saved separately and does not
    // count.
    EXPECT_EQ(saved.size(), 6);
}

// Qt reads QT_SCALE_FACTOR while the application starts, so another ratio needs a new process. The
// child runs just the picture test, and its exit code tells whether the checks held at ratio 2
// too.
TEST_F(DesktopUpdateBannerTest, CardsAreSharpAtPixelRatioTwo)
{
    // The child inherits this variable, so if it reaches this test it stops here instead of
    // starting a further process.
    if (qEnvironmentVariableIsSet("VELLUMAR_CARD_SHOTS_CHILD")) {
        GTEST_SKIP() << "the child run only takes the pictures";
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    environment.insert(QStringLiteral("VELLUMAR_CARD_SHOTS_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // Puts the child's error output into readAll(), so a failure shows everything it printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DesktopUpdateBannerTest.CardsOfEveryPhase")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

    const QImage sharp(shotsFolder() + QStringLiteral("/ready-at2x.png"));
    ASSERT_FALSE(sharp.isNull());
    // Twice the pixels of the same logical card.
    EXPECT_GE(sharp.width(), 2 * 320);
}

TEST_F(DesktopUpdateBannerTest, QuietAndUnconfiguredStatesShowNothing)
{
    backend.configured = false;
    TestSupport::runTask(controller.start());
    EXPECT_FALSE(banner->isVisible());
    backend.configured = true;
    startAndLaunch();
    // A further 4 s let the up-to-date card of the launch check go away.
    scheduler.advance(4s);
    settle();
    backend.checkGate.emplace();
    scheduler.advance(2h);
    // Coming back to the app starts a check too, but a quiet one: the phase says checking while no
    // card appears.
    controller.onResumed();
    EXPECT_EQ(controller.phase(), DesktopUpdatePhase::checking);
    settle();
    EXPECT_FALSE(banner->isVisible());
    // Lets the held check finish before the fixture is torn down.
    backend.checkGate->setValue();
}

TEST(DesktopVersionLabelTest, ShortFormInTheCollapsedRail)
{
    DesktopVersionLabel label(InstalledAppRelease{QStringLiteral("0.1.0"), QStringLiteral("111")});
    label.resize(200, 30);
    EXPECT_EQ(label.shownText(), QStringLiteral("Version 0.1.0 (111)"));
    // 109 and 110 sit on either side of the limit: the long form needs at least 110 px.
    label.resize(109, 30);
    EXPECT_EQ(label.shownText(), QStringLiteral("v0.1.0"));
    label.resize(110, 30);
    EXPECT_EQ(label.shownText(), QStringLiteral("Version 0.1.0 (111)"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Vellumar 0.1.0 (111)"));

    // One picture of each form: 72 px gives the short text, 220 px the long one.
    for (const int width : {72, 220}) {
        label.resize(width, label.sizeHint().height());
        const QPixmap shot = label.grab();
        EXPECT_TRUE(shot.save(shotsFolder() + QStringLiteral("/version-label-%1.png").arg(width)));
    }
}
