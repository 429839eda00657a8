/*
 * Sets up a make-believe AppImage run on disk and points the updater's platform hooks at it: files
 * are real, while program starts and exit steps are only recorded.
 */
#include "desktop_update_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // The marker tells a file that can't be read from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

FakeAppImageRun::FakeAppImageRun(Scheduler *scheduler)
{
    writeBytes(image(), "old image");
    executable = mount() + QStringLiteral("/usr/bin/vellumar");
    writeBytes(executable, "binary");
    QDir().mkpath(temp());
    environment.insert(QStringLiteral("APPIMAGE"), image());
    environment.insert(QStringLiteral("APPDIR"), mount());

    platform = DesktopUpdatePlatform::system();
    // Looked up on each call, so a test can change the environment after construction.
    platform.environment = [this](const char *name) { return environment.value(QString::fromLatin1(name)); };
    platform.executablePath = [this] { return executable; };
    platform.temporaryDirectory = [this] { return temp(); };
    platform.startDetached = [this](const QString &program, const QStringList &arguments) {
        started.append({program, arguments});
        return startSucceeds;
    };
    // These four hooks write to one list, which keeps their order; exit returns here instead of
    // ending the process.
    platform.prepareExit = [this] { exitSteps.append(QStringLiteral("prepare")); };
    platform.destroyWindow = [this] { exitSteps.append(QStringLiteral("destroy")); };
    platform.terminate = [this] { exitSteps.append(QStringLiteral("terminate")); };
    platform.exit = [this](int status) { exitSteps.append(QStringLiteral("exit %1").arg(status)); };
    if (scheduler) {
        platform.scheduler = scheduler;
    }
    // The platform is a member and its hooks capture this, so the object must not move while it is
    // installed.
    DesktopUpdateLinux::setPlatformForTesting(&platform);
}

FakeAppImageRun::~FakeAppImageRun()
{
    DesktopUpdateLinux::setPlatformForTesting(nullptr);
}
