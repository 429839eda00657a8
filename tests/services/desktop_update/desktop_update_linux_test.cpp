/*
 * Takes the Linux updater through its steps in throwaway folders: recognising the running image,
 * judging whether it can be replaced in place, clearing leftovers, launching the swap and leaving
 * the app. Where a FakeAppImageRun is used, process starts and exits are only recorded, so the
 * tests read `started` and `exitSteps` to see what would have happened. SwapScriptTest goes the
 * other way: it hands the arguments to a real /bin/sh and then looks at the files left behind. A
 * relaunch is seen through a marker file that the fake image writes when it runs.
 */
#include "services/desktop_update/desktop_update_linux.h"
#include "services/desktop_update/desktop_update_service.h"

#include "desktop_update_fixture.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>

using namespace std::chrono_literals;
using TestSupport::sha256Of;
using TestSupport::waitFor;

namespace {

// setPermissions replaces the whole set, so the present bits are read first and the execute bits
// added to them; otherwise the file would lose its read and write bits.
void makeExecutable(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// A fake image: a shell script that, when launched, records which image it was.
QByteArray imageScript(const QString &marker, const QString &name)
{
    // Nothing can be escaped inside single quotes in sh, so a quote in the path closes the string,
    // adds an escaped quote and opens it again: it's becomes it'\''s.
    QString quoted = marker;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    // The two-argument arg() fills both places in one pass, so a "%1" inside the path stays as it
    // is. The name becomes printf's format string and must hold no percent sign or quote.
    return QStringLiteral("#!/bin/sh\nprintf '%1' > '%2'\n").arg(name, quoted).toUtf8();
}

// Runs the swap script in the foreground (the app starts it detached) and waits for it.
int runSwapScript(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("/bin/sh"), arguments);
    // -1 stands for a script that did not end within 20 s; a shell's own status lies between 0 and
    // 255. The second wait lets the killed process be reaped before `shell` is destroyed.
    if (!shell.waitForFinished(20000)) {
        shell.kill();
        shell.waitForFinished();
        return -1;
    }
    return shell.exitCode();
}

} // namespace

TEST(DesktopUpdateLinuxTest, OwnImageNeedsTheExecutableInsideTheMountedDirectory)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString image = root + "/Vellumar.AppImage";
    writeBytes(image, "img");
    const QString mount = root + "/mount";
    const QString executable = mount + "/usr/bin/vellumar";
    writeBytes(executable, "bin");
    // A link to the mount and a link to the executable still match once resolved.
    QFile::link(mount, root + "/mount-link");
    QFile::link(executable, root + "/launcher");
    // "mountain" begins with the letters of "mount", so a prefix comparison that ignored the path
    // separator would take this executable for one inside the mount.
    writeBytes(root + "/mountain/usr/bin/vellumar", "bin");

    struct Case
    {
        QString appImage;
        QString appDir;
        QString executable;
        bool matches;
    };
    // The first four rows differ only in how the same places are spelled. The refusals cover a
    // mount of "/", which would contain any absolute path, an image path that is relative,
    // missing, a folder or empty, and a mount that is missing or empty.
    const Case cases[] = {
        {image, mount, executable, true},
        {image, mount + "/", executable, true},
        {image, root + "/mount-link", executable, true},
        {image, mount, root + "/launcher", true},
        {image, QStringLiteral("/"), executable, false},
        {image, mount, root + "/mountain/usr/bin/vellumar", false},
        {QStringLiteral("Vellumar.AppImage"), mount, executable, false},
        {root + "/missing.AppImage", mount, executable, false},
        {root, mount, executable, false},
        {image, root + "/no-such-dir", executable, false},
        {QString(), mount, executable, false},
        {image, QString(), executable, false},
    };
    for (const Case &c : cases) {
        const auto own = DesktopUpdateLinux::ownAppImage(AppImageEnvironment{c.appImage, c.appDir, c.executable});
        EXPECT_EQ(own.has_value(), c.matches) << c.appImage.toStdString() << " " << c.appDir.toStdString() << " "
                                              << c.executable.toStdString();
        if (own) {
            // The answer is the image path as it was given, not a resolved form of it.
            EXPECT_EQ(*own, c.appImage);
        }
    }
}

TEST(DesktopUpdateLinuxTest, OwnImageReadsTheProcessEnvironment)
{
    QTemporaryDir dir;
    const QString image = dir.path() + "/Vellumar.AppImage";
    writeBytes(image, "img");
    // The test program plays the executable: with its own resolved folder as APPDIR, the
    // containment check holds without a real mount.
    const QString testDir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    qputenv("APPIMAGE", image.toUtf8());
    qputenv("APPDIR", testDir.toUtf8());
    EXPECT_EQ(DesktopUpdateLinux::ownAppImage(), image);
    qputenv("APPDIR", "/");
    EXPECT_FALSE(DesktopUpdateLinux::ownAppImage());
    // qputenv changes the whole process, so both variables are removed again or later tests in
    // this program would inherit them. The last check also shows that no variables means no image.
    qunsetenv("APPIMAGE");
    qunsetenv("APPDIR");
    EXPECT_FALSE(DesktopUpdateLinux::ownAppImage());
}

TEST(DesktopUpdateLinuxTest, SwapsInPlaceOnlyInAPrivateWritableFolder)
{
    FakeAppImageRun run;
    // The folder's mode is set by hand before each check, so the umask of the machine has no say.
    // With 0755 only the owner can add or replace files there; with 0777 any user can, and the
    // mode must drop from silent to manual.
    const QString folder = QFileInfo(run.image()).absolutePath();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_TRUE(DesktopUpdateLinux::canSwapInPlace(run.image()));
    EXPECT_EQ(DesktopUpdateLinux::resolveApplyMode(), DesktopUpdateApply::silent);
    // The probe is gone again.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Vellumar.AppImage"});

    ::chmod(QFile::encodeName(folder).constData(), 0777);
    EXPECT_FALSE(DesktopUpdateLinux::canSwapInPlace(run.image()));
    EXPECT_EQ(DesktopUpdateLinux::resolveApplyMode(), DesktopUpdateApply::manual);
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    // A probe left by a crashed run with the same id is not overwritten.
    const QString probe = folder + "/.vellumar-update-probe-" + QString::number(run.platform.processId());
    // The planted name matches the probe for this process id, so the probe cannot be created and
    // the answer is no. The content is read back to show that the file was neither emptied nor
    // deleted.
    writeBytes(probe, "left");
    EXPECT_FALSE(DesktopUpdateLinux::canSwapInPlace(run.image()));
    EXPECT_EQ(readBytes(probe), "left");
    QFile::remove(probe);

    // Without APPDIR the process no longer counts as running from an image. Asking for the mode
    // then gives the manual answer, while asking for a staging path throws, since there is no
    // image to stage beside.
    run.environment.remove("APPDIR");
    EXPECT_EQ(DesktopUpdateLinux::resolveApplyMode(), DesktopUpdateApply::manual);
    EXPECT_THROW(DesktopUpdateLinux::stagingPath(), DesktopUpdateException);
}

TEST(DesktopUpdateLinuxTest, CleanupRemovesLeftoversWithoutFollowingLinks)
{
    FakeAppImageRun run;
    writeBytes(run.staged(), "staged");
    writeBytes(run.staged() + ".part", "partial");
    // Besides the two files next to the image there is a staging folder in the temporary
    // directory. The nested file makes sure that it is removed with its contents, as a plain rmdir
    // would fail on it.
    const QString oldStaging = run.temp() + "/vellumar-update";
    writeBytes(oldStaging + "/nested/old.AppImage", "old");
    DesktopUpdateLinux::cleanupStaging();
    EXPECT_FALSE(QFileInfo::exists(oldStaging));
    EXPECT_FALSE(QFileInfo::exists(run.staged()));
    EXPECT_FALSE(QFileInfo::exists(run.staged() + ".part"));
    EXPECT_TRUE(QFileInfo::exists(run.image()));

    // Someone else's folder planted behind a link: the link goes, the folder stays.
    const QString victim = run.root() + "/victim";
    writeBytes(victim + "/precious", "keep");
    ASSERT_TRUE(QFile::link(victim, oldStaging));
    DesktopUpdateLinux::cleanupStaging();
    // isSymLink looks at the link itself and not at what it points to, so this proves that the
    // link was taken away.
    EXPECT_FALSE(QFileInfo(oldStaging).isSymLink());
    EXPECT_EQ(readBytes(victim + "/precious"), "keep");
}

TEST(DesktopUpdateLinuxTest, LaunchSwapChecksThePathsAndPassesValuesAsParameters)
{
    FakeAppImageRun run;
    // launchSwap answers with a message on failure and with nullopt on success. A staged file that
    // is not next to the image is refused before any process is started.
    EXPECT_EQ(DesktopUpdateLinux::launchSwap(run.root() + "/elsewhere.update", true, std::nullopt), DesktopUpdateMessages::kNotBesideApp);
    EXPECT_TRUE(run.started.isEmpty());

    const QString digest(64, 'c');
    EXPECT_EQ(DesktopUpdateLinux::launchSwap(run.staged(), false, digest), std::nullopt);
    ASSERT_EQ(run.started.size(), 1);
    EXPECT_EQ(run.started[0].program, "/bin/sh");
    // With "sh -c" the word after the script becomes $0, so the values arrive as $1 to $5: staged
    // file, image, process id to wait for, relaunch flag and digest. The flag is "0" here because
    // relaunch is false.
    const QStringList expected{"-c", DesktopUpdateLinux::swapScript(), "vellumar-update", run.staged(), run.image(),
        QString::number(run.platform.processId()), "0", digest};
    EXPECT_EQ(run.started[0].arguments, expected);
    // The script text holds no path from this run; paths reach it only as parameters, so the shell
    // never parses their characters as code.
    EXPECT_FALSE(DesktopUpdateLinux::swapScript().contains(run.root()));

    run.startSucceeds = false;
    EXPECT_EQ(DesktopUpdateLinux::launchSwap(run.staged(), true, digest), DesktopUpdateMessages::kInstallerFailed);

    run.environment.remove("APPIMAGE");
    EXPECT_EQ(DesktopUpdateLinux::launchSwap(run.staged(), true, digest), DesktopUpdateMessages::notAnImage());
}

TEST(DesktopUpdateLinuxTest, ApplyExitsOnceAndRefusesASecondInstallMeanwhile)
{
    FakeScheduler scheduler;
    FakeAppImageRun run(&scheduler);
    DesktopUpdateService service(BackendConfig{});
    const StagedDesktopUpdate staged{DesktopUpdateManifest{112, "2.4.0", "u", std::nullopt, QString(64, 'd')}, run.staged()};

    // apply() does not finish when the script has been started. It has already run the first two
    // exit steps by the time start() returns, and then waits on the scheduler.
    auto first = TestSupport::start(service.apply(staged, true));
    EXPECT_TRUE(service.applying());
    EXPECT_EQ(run.exitSteps, (QStringList{"prepare", "destroy"}));
    auto second = TestSupport::start(service.apply(staged, true));
    // While the first install is under way, a second one is answered at once with nullopt, the
    // same value as success, and the count of started processes stays at one.
    ASSERT_TRUE(second.isReady());
    EXPECT_EQ(TestSupport::resultOf(second), std::nullopt);
    EXPECT_EQ(run.started.size(), 1);

    // The exit falls exactly 5000 ms after the launch: at 4999 ms there are still two steps, and
    // one more millisecond adds "terminate" and "exit 0". Only then is the first call checked to
    // be complete.
    scheduler.advance(4999ms);
    EXPECT_EQ(run.exitSteps.size(), 2);
    scheduler.advance(1ms);
    EXPECT_EQ(run.exitSteps, (QStringList{"prepare", "destroy", "terminate", "exit 0"}));
    ASSERT_TRUE(first.isReady());
}

TEST(DesktopUpdateLinuxTest, ApplyThatCannotStartAnswersAndMayBeTriedAgain)
{
    FakeAppImageRun run;
    DesktopUpdateService service(BackendConfig{});
    const StagedDesktopUpdate elsewhere{DesktopUpdateManifest{112, "2.4.0", "u", std::nullopt, QString(64, 'd')}, run.root() + "/x.update"};
    EXPECT_EQ(TestSupport::runTask(service.apply(elsewhere, true)), DesktopUpdateMessages::kNotBesideApp);
    EXPECT_FALSE(service.applying());
    // Now the path is right and the process start fails instead. Getting a message here also shows
    // that the earlier failure cleared the applying state, since a call made during an install is
    // answered with nullopt.
    run.startSucceeds = false;
    EXPECT_EQ(TestSupport::runTask(service.apply(StagedDesktopUpdate{elsewhere.manifest, run.staged()}, true)),
        DesktopUpdateMessages::kInstallerFailed);
    EXPECT_FALSE(service.applying());
    EXPECT_TRUE(run.exitSteps.isEmpty());
}

// The script itself, run for real against a fake image in a folder whose name holds
// blanks, quotes, a command substitution and a newline.
class SwapScriptTest : public ::testing::Test
{
protected:
    SwapScriptTest()
    {
        // If the script ever let the shell expand this name, "touch pwned" would leave a file
        // behind, which the swap test looks for. The marker lies outside this folder, directly in
        // the temporary one.
        folder = dir.path() + "/it's \"odd\" $(touch pwned) `x`\nfolder";
        QDir().mkpath(folder);
        target = folder + "/Vellumar.AppImage";
        staged = target + ".update";
        marker = dir.path() + "/launched";
        writeBytes(target, imageScript(marker, "old"));
        makeExecutable(target);
        newImage = imageScript(marker, "new");
        // The staged file is not passed to makeExecutable as the old image was, so the execute bit
        // expected after a swap has to come from the script.
        writeBytes(staged, newImage);
    }

    QStringList arguments(qint64 pid, bool relaunch, const QString &digest) const
    {
        return DesktopUpdateLinux::swapArguments(staged, target, pid, relaunch, digest);
    }

    // Answers the name written by whichever image was relaunched. If nothing has been written
    // after 5 s it reads the marker anyway, and the comparison in the calling test fails.
    QString launched() const
    {
        // The relaunched image creates the file before it writes its name.
        waitFor([this] { return QFileInfo(marker).size() > 0; }, 5s);
        return QString::fromUtf8(readBytes(marker));
    }

    QTemporaryDir dir;
    QString folder, target, staged, marker;
    QByteArray newImage;
};

TEST_F(SwapScriptTest, SwapsAfterTheAppExitsAndRelaunches)
{
    QProcess app;
    // A sleep of 0.6 s plays the running app, and its process id is the one the script waits for.
    app.start("sleep", {"0.6"});
    ASSERT_TRUE(app.waitForStarted());
    QElapsedTimer elapsed;
    elapsed.start();
    QProcess shell;
    shell.start("/bin/sh", arguments(app.processId(), true, sha256Of(newImage)));
    // Still waiting while the app runs.
    QThread::msleep(300);
    // About 300 of the 600 ms have passed, so the app is still alive and the image must be
    // untouched.
    EXPECT_EQ(readBytes(target), imageScript(marker, "old"));
    // Reaped here, as the app's parent would; a zombie still answers the probe.
    ASSERT_TRUE(app.waitForFinished(5000));
    ASSERT_TRUE(shell.waitForFinished(10000));
    // The bound is 500 and not 600 because the clock is started only after the sleep is already
    // running.
    EXPECT_GE(elapsed.elapsed(), 500);
    EXPECT_EQ(readBytes(target), newImage);
    EXPECT_FALSE(QFile::exists(staged));
    EXPECT_TRUE(QFileInfo(target).isExecutable());
    EXPECT_EQ(launched(), "new");
    // A "touch" run by the shell would land in its working directory, which it inherits from this
    // process.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/pwned"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/pwned"));
}

TEST_F(SwapScriptTest, WrongDigestKeepsTheOldImageAndRelaunchesIt)
{
    // The process id lies above the largest one Linux hands out, so there is no app to wait for.
    // The digest belongs to other bytes than the staged ones; the script still ends with 0, as it
    // drops the file and starts the old image.
    EXPECT_EQ(runSwapScript(arguments(999999999, true, sha256Of("tampered"))), 0);
    EXPECT_EQ(readBytes(target), imageScript(marker, "old"));
    EXPECT_FALSE(QFile::exists(staged));
    EXPECT_EQ(launched(), "old");
}

TEST_F(SwapScriptTest, RefusesWithoutAShaToolAndSwapsWithoutRelaunchWhenAsked)
{
    // A PATH with the tools the script needs, minus both digest tools.
    const QString bin = dir.path() + "/bin";
    QDir().mkpath(bin);
    for (const char *tool : {"sleep", "rm", "chmod", "mv", "setsid", "printf"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        // A tool that is not found as a file is left out, for instance when the system lacks it.
        if (!found.isEmpty()) {
            QFile::link(found, bin + "/" + tool);
        }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin);
    // The digest is correct, but with no tool to compute it the script treats the file as
    // unverified: it deletes it and relaunches the old image.
    runSwapScript(arguments(999999999, true, sha256Of(newImage)), environment);
    EXPECT_EQ(readBytes(target), imageScript(marker, "old"));
    EXPECT_FALSE(QFile::exists(staged));
    EXPECT_EQ(launched(), "old");

    // The same swap with the tools at hand, installing at quit: no relaunch.
    QFile::remove(marker);
    // The refused run deleted the staged file, so it is written again. The marker from that
    // relaunch is gone too, so a marker at the end could only come from a new launch.
    writeBytes(staged, newImage);
    runSwapScript(arguments(999999999, false, sha256Of(newImage)));
    EXPECT_EQ(readBytes(target), newImage);
    // That something does not happen can only be seen by waiting, so a relaunch gets 300 ms to
    // show itself.
    TestSupport::pumpEventsFor(300ms);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(SwapScriptTest, RefusesALinkedOrOrphanedStagedFile)
{
    // A staged path that is a link to some other file is never moved over the image.
    QFile::remove(staged);
    const QString elsewhere = dir.path() + "/elsewhere";
    // The linked file has the right bytes and the digest matches, which leaves the link itself as
    // the only ground for refusal.
    writeBytes(elsewhere, newImage);
    ASSERT_TRUE(QFile::link(elsewhere, staged));
    runSwapScript(arguments(999999999, false, sha256Of(newImage)));
    EXPECT_EQ(readBytes(target), imageScript(marker, "old"));
    EXPECT_EQ(readBytes(elsewhere), newImage);

    // The image is gone: the staged file is removed, nothing is installed or launched.
    QFile::remove(staged);
    // The staged file is again valid and a relaunch is asked for, so only the missing image can
    // stop the script.
    writeBytes(staged, newImage);
    QFile::remove(target);
    runSwapScript(arguments(999999999, true, sha256Of(newImage)));
    EXPECT_FALSE(QFile::exists(staged));
    EXPECT_FALSE(QFile::exists(target));
    TestSupport::pumpEventsFor(300ms);
    EXPECT_FALSE(QFile::exists(marker));
}
