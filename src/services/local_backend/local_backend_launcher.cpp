/*
 * Runs the backend program installed beside the app as a child process and learns its address from
 * a file. wanted() and installedLayout() decide whether and from where it can run. start() then
 * launches it and blocks, polling for the ready file until that appears, the process ends or the
 * time is up. stop() ends the child and is also called by the destructor.
 */
#include "services/local_backend/local_backend_launcher.h"

#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const QString kLocalBackendProgram = QStringLiteral("vellumar-backend-emu");
constexpr int kLocalBackendPort = 54321;

} // namespace

// From "/usr/bin" the prefix becomes "/usr", the program is sought in "/usr/lib/vellumar" and the
// data in "/usr/share/vellumar". Null unless the program is executable and the seed folder exists.
std::optional<LocalBackendLauncher::Layout> LocalBackendLauncher::installedLayout(const QString &applicationDir)
{
    if (applicationDir.isEmpty()) {
        return std::nullopt;
    }
    const QString prefix = QDir::cleanPath(applicationDir + QStringLiteral("/.."));
    Layout layout{prefix + QStringLiteral("/lib/vellumar/") + kLocalBackendProgram, prefix + QStringLiteral("/share/vellumar")};
    if (!QFileInfo(layout.program).isExecutable() || !QFileInfo(layout.share + QStringLiteral("/seed")).isDir()) {
        return std::nullopt;
    }
    return layout;
}

bool LocalBackendLauncher::wanted(const QStringList &arguments, const QProcessEnvironment &environment, const QString &builtInUrl)
{
    // Checked first, so "none" wins over everything else. Otherwise the local backend is wanted
    // only when neither the run nor the build names one.
    if (environment.value(QStringLiteral("VELLUMAR_BACKEND")) == QLatin1String("none")) {
        return false;
    }
    return !BuildConfig::runTimeBackendFrom(arguments, environment) && !BuildConfig::isBackendUrlConfigured(builtInUrl);
}

QStringList LocalBackendLauncher::arguments(const Layout &layout, const QString &readyFile)
{
    QStringList args{QStringLiteral("--port"), QString::number(kLocalBackendPort), QStringLiteral("--or-any-port"),
        QStringLiteral("--autoconfirm"), QStringLiteral("--keep-data"), QStringLiteral("--ready-file"), readyFile};
    const QDir seeds(layout.share + QStringLiteral("/seed"));
    // Sorted by name, so the seeds are passed in the same order on each start. A missing folder
    // just adds no arguments.
    for (const QString &name : seeds.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        args << QStringLiteral("--seed") << seeds.filePath(name);
    }
    const QDir packs(layout.share + QStringLiteral("/packs"));
    for (const QString &bucket : packs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Each subfolder of packs becomes one bucket: a folder "audio" is passed as "audio="
        // followed by its path.
        args << QStringLiteral("--bucket-dir") << bucket + QLatin1Char('=') + packs.filePath(bucket);
    }
    return args;
}

std::optional<BuildConfig::RunTimeBackend> LocalBackendLauncher::readReadyFile(const QByteArray &json)
{
    try {
        const Json ready = parseJsonObject(json);
        BuildConfig::RunTimeBackend backend;
        // The address and the key are required, and lacking either gives null; the notice may be
        // absent and is then empty.
        backend.url = JsonRead::requiredString(ready, "url");
        backend.publishableKey = JsonRead::requiredString(ready, "publishable_key");
        backend.notice = JsonRead::optionalString(ready, "notice").value_or(QString());
        return backend;
    } catch (const FormatError &error) {
        debugPrint(QStringLiteral("[LocalBackend] its ready file does not read: ") + error.message());
        return std::nullopt;
    }
}

LocalBackendLauncher::LocalBackendLauncher(Layout layout)
    : m_layout(std::move(layout))
{ }

LocalBackendLauncher::~LocalBackendLauncher()
{
    stop();
}

// `timeout` applies to the launch and again to the wait for the ready file, so the call can block
// for up to about twice its length.
std::optional<BuildConfig::RunTimeBackend> LocalBackendLauncher::start(std::chrono::milliseconds timeout)
{
    if (!m_readyFolder.isValid()) {
        debugPrint(QStringLiteral("[LocalBackend] not started: no temporary folder for its ready file"));
        return std::nullopt;
    }
    const QString readyFile = m_readyFolder.filePath(QStringLiteral("ready.json"));
    // Its standard output names the control token; only its errors reach the app's log.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // This runs in the child between fork and exec, where only async-signal-safe calls are
    // allowed: no logging and no Qt here. Linux sends the parent-death signal when the thread that
    // forked ends, so start() belongs on a thread that lives as long as the app.
    m_process.setChildProcessModifier([] {
        // It goes when the app does, even when the app is killed, and gives way to the app
        // while it parses its start-up data on every core.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        [[maybe_unused]] const int niceness = ::nice(10);
    });
    m_process.start(m_layout.program, arguments(m_layout, readyFile));
    if (!m_process.waitForStarted(int(timeout.count()))) {
        debugPrint(QStringLiteral("[LocalBackend] %1 did not start: %2").arg(m_layout.program, m_process.errorString()));
        return std::nullopt;
    }
    // It writes the file whole as soon as it listens (a few tens of milliseconds) and loads
    // its data afterwards; the app's first requests wait for that.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeout.count()) {
        // A file that does not exist yet has size 0. QFileInfo caches what it reads, so a new one
        // is made on each round.
        if (QFileInfo(readyFile).size() > 0) {
            QFile file(readyFile);
            if (file.open(QIODevice::ReadOnly)) {
                // The first readable file settles the matter: if its content does not parse, null
                // is returned and the wait is not resumed.
                std::optional<BuildConfig::RunTimeBackend> backend = readReadyFile(file.readAll());
                if (backend) {
                    debugPrint(QStringLiteral("[LocalBackend] started beside the app at ") + backend->url);
                }
                return backend;
            }
        }
        // Ends the wait early when the child has exited, instead of polling until the time is up.
        if (m_process.state() == QProcess::NotRunning) {
            debugPrint(QStringLiteral("[LocalBackend] ended before it listened (exit code %1)").arg(m_process.exitCode()));
            return std::nullopt;
        }
        QThread::msleep(10);
    }
    debugPrint(QStringLiteral("[LocalBackend] did not listen within %1 ms; the app runs without it").arg(timeout.count()));
    stop();
    return std::nullopt;
}

void LocalBackendLauncher::stop()
{
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    m_process.terminate();
    // Gives the child 5 s to end by itself, then kills it and waits up to 2 s more, so stop() can
    // block for about 7 s.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}
