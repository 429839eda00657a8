/*
 * Replaces the running AppImage with a staged update, leaving the last step to a detached shell
 * script that can outlive this process. The image is recognised from the environment and the
 * executable's location, and the staged file sits beside it as "<image>.update". launchSwap starts
 * the script with this process id; exitForSwap then flushes, closes the window and ends the
 * process, while the script waits for that id to vanish. Environment, process and window access
 * goes through the table that platform() returns, which a test can replace.
 */
#include "services/desktop_update/desktop_update_linux.h"

#include "services/desktop/desktop_window.h"
#include "services/preferences/preference_store.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not owned: the installed platform has to stay alive while this points to it. Null selects the
// system platform.
const DesktopUpdatePlatform *g_testPlatform = nullptr;
std::function<void()> g_pauseFlush;

// The values arrive only as positional parameters and are always quoted, so no path,
// however odd its characters, can change what the script does. The digest goes to the
// tool on standard input, which keeps file names out of its output.
const char kSwapScript[] = R"SH(staged=$1
target=$2
pid=$3
relaunch=$4
digest=$5
nap=0.2
waits=0
while [ "$waits" -lt 150 ] && kill -0 "$pid" 2>/dev/null; do
  sleep "$nap" 2>/dev/null || { nap=1; sleep 1; }
  waits=$((waits + 1))
done
swap() {
  if [ ! -f "$staged" ] || [ -L "$staged" ]; then
    return 1
  fi
  if [ ! -e "$target" ]; then
    rm -f -- "$staged"
    return 1
  fi
  if [ -n "$digest" ]; then
    if command -v sha256sum >/dev/null 2>&1; then
      actual=$(sha256sum < "$staged") || return 1
    elif command -v shasum >/dev/null 2>&1; then
      actual=$(shasum -a 256 < "$staged") || return 1
    else
      rm -f -- "$staged"
      return 1
    fi
    actual=${actual%% *}
    if [ "$actual" != "$digest" ]; then
      rm -f -- "$staged"
      return 1
    fi
  fi
  chmod +x -- "$staged" 2>/dev/null
  [ -x "$staged" ] || return 1
  mv -f -- "$staged" "$target"
}
swap
if [ "$relaunch" = 1 ] && [ -x "$target" ]; then
  if command -v setsid >/dev/null 2>&1; then
    setsid "$target" >/dev/null 2>&1 </dev/null &
  else
    "$target" >/dev/null 2>&1 </dev/null &
  fi
fi
)SH";

// With the null device on all three streams, the script holds on to no terminal or pipe of the app
// after the app has gone.
bool startDetachedQuietly(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Away from wherever the app was started, which may be inside the image's mount.
    process.setWorkingDirectory(QStringLiteral("/"));
    return process.startDetached();
}

// The flush comes first, while the preference store is still open, so that whatever it saves there
// still gets in.
void closeForExit()
{
    if (g_pauseFlush) {
        g_pauseFlush();
    }
    PreferenceStore::instance().close();
}

void removeQuietly(const QString &path)
{
    // exists() follows links and reports false for a dangling one, so the link test is what
    // catches that case. remove() then deletes the link, not its target.
    if (QFileInfo(path).isSymLink() || QFileInfo::exists(path)) {
        QFile::remove(path);
    }
}

} // namespace

DesktopUpdatePlatform DesktopUpdatePlatform::system()
{
    DesktopUpdatePlatform platform;
    platform.environment = [](const char *name) { return qEnvironmentVariable(name); };
    platform.executablePath = [] { return QCoreApplication::applicationFilePath(); };
    platform.temporaryDirectory = [] { return QDir::tempPath(); };
    platform.processId = [] { return QCoreApplication::applicationPid(); };
    platform.startDetached = startDetachedQuietly;
    platform.prepareExit = closeForExit;
    platform.destroyWindow = [] { destroyDesktopWindow(); };
    platform.terminate = [] { ::kill(::getpid(), SIGTERM); };
    platform.exit = [](int status) { std::exit(status); };
    platform.scheduler = &Scheduler::system();
    return platform;
}

const DesktopUpdatePlatform &DesktopUpdateLinux::platform()
{
    if (g_testPlatform) {
        return *g_testPlatform;
    }
    // Built on the first call that finds no test platform and kept until the process exits, so the
    // returned reference can be held across a suspension.
    static const DesktopUpdatePlatform system = DesktopUpdatePlatform::system();
    return system;
}

void DesktopUpdateLinux::setPlatformForTesting(const DesktopUpdatePlatform *platform)
{
    g_testPlatform = platform;
}

void DesktopUpdateLinux::setPauseFlush(std::function<void()> flush)
{
    g_pauseFlush = std::move(flush);
}

std::optional<QString> DesktopUpdateLinux::ownAppImage()
{
    const DesktopUpdatePlatform &p = platform();
    try {
        // An exception while reading any of the inputs counts as not running from an image, and
        // resolveApplyMode then answers manual.
        return ownAppImage(AppImageEnvironment{p.environment("APPIMAGE"), p.environment("APPDIR"), p.executablePath()});
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> DesktopUpdateLinux::ownAppImage(const AppImageEnvironment &environment)
{
    if (environment.appImage.isEmpty() || environment.appDir.isEmpty()) {
        return std::nullopt;
    }
    if (!environment.appImage.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    // Both sides resolved, so a symlinked mount point or launcher still matches.
    QString appDir = QFileInfo(environment.appDir).canonicalFilePath();
    const QString executable = QFileInfo(environment.executablePath).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, and an empty prefix would match
    // every executable.
    if (appDir.isEmpty() || executable.isEmpty()) {
        return std::nullopt;
    }
    // The slash makes the prefix end at a folder boundary: with "/tmp/.mount_a/" the executable
    // "/tmp/.mount_ab/usr/bin/app" does not match, while without the slash it would.
    if (!appDir.endsWith(QLatin1Char('/'))) {
        appDir += QLatin1Char('/');
    }
    // "/" alone would make every program on the system look like it came from an image.
    if (appDir.size() < 2 || !executable.startsWith(appDir)) {
        return std::nullopt;
    }
    if (!QFileInfo(environment.appImage).isFile()) {
        return std::nullopt;
    }
    // Answered as spelled in the environment, not resolved: stagingPath and launchSwap both append
    // ".update" to this text, and launchSwap compares the results exactly.
    return environment.appImage;
}

bool DesktopUpdateLinux::canSwapInPlace(const QString &imagePath)
{
    const QString directory = QFileInfo(imagePath).absolutePath();
    struct stat status = {};
    // stat follows symbolic links, so the permission bits tested below are those of the real
    // folder.
    if (::stat(QFile::encodeName(directory).constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    // Anyone could plant or replace files in a world-writable folder between our checks.
    if (status.st_mode & S_IWOTH) {
        // The sticky bit makes no difference: a folder with mode 1777 still has the 0002 bit set
        // and is refused.
        return false;
    }
    const QString probe = directory + QStringLiteral("/.vellumar-update-probe-") + QString::number(platform().processId());
    QFile file(probe);
    // NewOnly fails when the name already exists, so the probe cannot truncate a file that is
    // already there. Creating a file also shows what mode bits alone do not, such as a read-only
    // mount.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    file.close();
    QFile::remove(probe);
    return true;
}

DesktopUpdateApply DesktopUpdateLinux::resolveApplyMode()
{
    const auto image = ownAppImage();
    if (!image) {
        return DesktopUpdateApply::manual;
    }
    return canSwapInPlace(*image) ? DesktopUpdateApply::silent : DesktopUpdateApply::manual;
}

QString DesktopUpdateLinux::stagingPath()
{
    const auto image = ownAppImage();
    if (!image) {
        throw DesktopUpdateException(DesktopUpdateMessages::notAnImage());
    }
    return *image + QStringLiteral(".update");
}

void DesktopUpdateLinux::cleanupStaging()
{
    try {
        const QString old = platform().temporaryDirectory() + QStringLiteral("/vellumar-update");
        struct stat status = {};
        const QByteArray encoded = QFile::encodeName(old);
        // lstat describes the entry itself, so a link is seen as a link. The temporary directory
        // can be shared between users, hence the owner test before a folder is emptied; an entry
        // of another kind stays where it is.
        if (::lstat(encoded.constData(), &status) == 0) {
            if (S_ISLNK(status.st_mode)) {
                ::unlink(encoded.constData());
            } else if (S_ISDIR(status.st_mode) && status.st_uid == ::getuid()) {
                // removeRecursively deletes links inside without following them.
                QDir(old).removeRecursively();
            }
        }
        // This deletes a finished staged file as well as a partial one, so cleanup must not run
        // between staging an update and launching its swap.
        if (const auto image = ownAppImage()) {
            const QString staged = *image + QStringLiteral(".update");
            removeQuietly(staged);
            removeQuietly(staged + QStringLiteral(".part"));
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopUpdate] cleanup failed: ") + errorMessage(error));
    }
}

// Call this before exitForSwap, while there is still a process to start the script. The staged
// file must be the one beside the image: a move within one folder is a plain rename, so the target
// name goes straight from the old image to the new one.
std::optional<QString> DesktopUpdateLinux::launchSwap(
    const QString &stagedPath, bool relaunch, const std::optional<QString> &expectedSha256)
{
    const auto image = ownAppImage();
    if (!image) {
        return DesktopUpdateMessages::notAnImage();
    }
    if (stagedPath != *image + QStringLiteral(".update")) {
        return DesktopUpdateMessages::kNotBesideApp;
    }
    const QStringList arguments = swapArguments(stagedPath, *image, platform().processId(), relaunch, expectedSha256.value_or(QString()));
    // True says no more than that the shell started. The script's own checks run later, and their
    // result does not come back here.
    if (!platform().startDetached(QStringLiteral("/bin/sh"), arguments)) {
        debugPrint(QStringLiteral("[DesktopUpdate] the swap script did not start"));
        return DesktopUpdateMessages::kInstallerFailed;
    }
    return std::nullopt;
}

Task<> DesktopUpdateLinux::exitForSwap()
{
    // The reference is used again after the sleep, so a test platform has to outlive the whole
    // task.
    const DesktopUpdatePlatform &p = platform();
    try {
        // Each step has its own handler, so a failed flush does not keep the window open and
        // neither failure keeps the process alive.
        p.prepareExit();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopUpdate] flush before exit failed: ") + errorMessage(error));
    }
    try {
        p.destroyWindow();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopUpdate] window did not close: ") + errorMessage(error));
    }
    // The script polls for 150 naps of 0.2 seconds, about 30 seconds, so this pause of 5 fits well
    // inside its wait.
    co_await p.scheduler->sleep(std::chrono::seconds(5));
    try {
        p.terminate();
    } catch (...) { }
    // The termination watcher turns the signal into a quit that may never get its turn.
    p.exit(0);
}

// The script deletes a staged file whose digest differs or whose target has vanished, and
// otherwise makes it executable and moves it over the target. The relaunch does not depend on the
// swap: after a refused update the old image starts again.
QString DesktopUpdateLinux::swapScript()
{
    return QString::fromUtf8(kSwapScript);
}

QStringList DesktopUpdateLinux::swapArguments(
    const QString &stagedPath, const QString &targetPath, qint64 pid, bool relaunch, const QString &digest)
{
    // With "sh -c" the first word after the script becomes $0, so the name in that place keeps the
    // staged path at $1. For process 4321 with a relaunch, $3 is "4321" and $4 is "1".
    return {QStringLiteral("-c"), swapScript(), QStringLiteral("vellumar-update"), stagedPath, targetPath, QString::number(pid),
        relaunch ? QStringLiteral("1") : QStringLiteral("0"), digest};
}
