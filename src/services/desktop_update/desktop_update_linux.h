#pragma once

#include "services/desktop_update/desktop_update_models.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <QStringList>

#include <functional>
#include <optional>

// What the Linux installer needs of the process and the system. The app uses the
// defaults; tests replace single members so that no test touches its own environment,
// starts a real detached script or ends the test binary.
struct DesktopUpdatePlatform
{
    std::function<QString(const char *name)> environment;
    std::function<QString()> executablePath;
    std::function<QString()> temporaryDirectory;
    std::function<qint64()> processId;
    // Starts the program detached from this process; false when it could not start.
    std::function<bool(const QString &program, const QStringList &arguments)> startDetached;
    // Run before the window goes: flushes what is written on pause and closes the
    // preference store, so nothing is lost when the swap ends the process.
    std::function<void()> prepareExit;
    std::function<void()> destroyWindow;
    std::function<void()> terminate;
    std::function<void(int status)> exit;
    Scheduler *scheduler = nullptr;

    static DesktopUpdatePlatform system();
};

// The three inputs that say whether this process runs from an application image.
struct AppImageEnvironment
{
    QString appImage; // $APPIMAGE
    QString appDir; // $APPDIR
    QString executablePath;
};

// Installing a staged update over the running AppImage.
class DesktopUpdateLinux
{
public:
    // The running image's absolute path, or nullopt when not run from an image.
    static std::optional<QString> ownAppImage();
    static std::optional<QString> ownAppImage(const AppImageEnvironment &environment);

    // True when the image's directory is not writable by others and a probe file can
    // be created in it exclusively.
    static bool canSwapInPlace(const QString &imagePath);

    static DesktopUpdateApply resolveApplyMode();

    // "<own image>.update"; throws DesktopUpdateException when not run from an image.
    static QString stagingPath();

    // Removes the old temporary staging folder (only a real folder of this user; a
    // symbolic link is removed, never followed) and any staged or partial file beside
    // the image. Never throws.
    static void cleanupStaging();

    // Starts the detached swap script; nullopt on success, else the message to show.
    static std::optional<QString> launchSwap(const QString &stagedPath, bool relaunch, const std::optional<QString> &expectedSha256);

    // Closes the window and ends the process so the script can swap the image.
    static Task<> exitForSwap();

    // The script and its command line: "/bin/sh -c <script> vellumar-update <staged>
    // <target> <pid> <1|0> <digest>". The values reach it only as parameters.
    static QString swapScript();
    static QStringList swapArguments(
        const QString &stagedPath, const QString &targetPath, qint64 pid, bool relaunch, const QString &digest);

    // The platform in use; tests install their own for the scope of a test.
    static const DesktopUpdatePlatform &platform();
    static void setPlatformForTesting(const DesktopUpdatePlatform *platform);

    // The app's pause flush (reading location and places), run before exiting for a swap.
    static void setPauseFlush(std::function<void()> flush);
};
