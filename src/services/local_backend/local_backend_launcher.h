#pragma once

#include "config/build_config.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

// The project's own backend started beside an installed app that was given none, as
// scripts/run.sh starts it beside a build: the program the package puts in
// <prefix>/lib/vellumar, serving the seed rows and packs of <prefix>/share/vellumar, on a
// loopback port (54321, else any free one), keeping the users' data in
// $XDG_DATA_HOME/Vellumar/backend/. It ends with the app, or with the app's process when
// that dies first.
class LocalBackendLauncher
{
public:
    struct Layout
    {
        QString program; // <prefix>/lib/vellumar/vellumar-backend-emu
        QString share; // <prefix>/share/vellumar, holding seed/ and packs/
    };

    // The installed backend for an app in `applicationDir` (<prefix>/bin); none for a
    // build, whose backend `make run` starts, or a copy without the backend beside it.
    static std::optional<Layout> installedLayout(const QString &applicationDir);
    // Whether to start it: not when the app is given a backend at start (see
    // BuildConfig::runTimeBackendFrom), nor when VELLUMAR_BACKEND is "none", nor when the
    // build names a hosted backend of its own (`builtInUrl`).
    static bool wanted(const QStringList &arguments, const QProcessEnvironment &environment, const QString &builtInUrl);
    // The program's arguments: every seed file and every pack folder of the share folder.
    static QStringList arguments(const Layout &layout, const QString &readyFile);
    // The address, key and notice of the file the backend writes once it listens.
    static std::optional<BuildConfig::RunTimeBackend> readReadyFile(const QByteArray &json);

    explicit LocalBackendLauncher(Layout layout);
    ~LocalBackendLauncher();
    LocalBackendLauncher(const LocalBackendLauncher &) = delete;
    LocalBackendLauncher &operator=(const LocalBackendLauncher &) = delete;

    // Starts it and waits until it listens; none (logged) when it could not start in time.
    std::optional<BuildConfig::RunTimeBackend> start(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Asks it to end and waits a little for it; kills it when it does not.
    void stop();

private:
    Layout m_layout;
    QProcess m_process;
    QTemporaryDir m_readyFolder;
};
