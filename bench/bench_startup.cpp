// Start-up time of the real app: process start to the first paint of the installed root,
// as the app itself logs it ("[startup] first frame <ms> ms"), offscreen in a temporary
// profile. "fresh" is a first run (the welcome page); "onboarded" starts at the reader.

#include "services/deep_links/instance_lock.h"
#include "services/deep_links/single_instance_channel.h"
#include "services/onboarding/onboarding_store.h"
#include "services/preferences/sqlite_preference_store.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

namespace {

QProcessEnvironment profileEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/xdg-data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/xdg-config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root);
    return env;
}

// One start: the first-frame milliseconds the app reported, or -1.
double startOnce(const QString &root)
{
    QProcess app;
    app.setProcessEnvironment(profileEnvironment(root));
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(VELLUMAR_APP_BINARY), {});
    if (!app.waitForStarted(10000)) {
        return -1;
    }
    static const QRegularExpression line(QStringLiteral("\\[startup\\] first frame (\\d+) ms"));
    QString output;
    double ms = -1;
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 20000 && app.state() == QProcess::Running) {
        app.waitForReadyRead(20);
        output += QString::fromUtf8(app.readAll());
        const QRegularExpressionMatch match = line.match(output);
        if (match.hasMatch()) {
            ms = match.captured(1).toDouble();
            break;
        }
    }
    ::kill(pid_t(app.processId()), SIGTERM);
    app.waitForFinished(10000);
    return ms;
}

void startUp(benchmark::State &state, bool onboarded)
{
    QTemporaryDir onboardedRoot;
    if (onboarded) {
        const QString data = onboardedRoot.path() + QStringLiteral("/xdg-data/Vellumar");
        QDir().mkpath(data);
        SqlitePreferenceStore prefs(data + QStringLiteral("/preferences.sqlite"));
        prefs.setBool(OnboardingStore::kIntroCompletedKey, true);
        // A first run writes its defaults; the measured runs find them, as every later start does.
        startOnce(onboardedRoot.path());
    }
    for (auto _ : state) {
        // A fresh start gets a new profile every time.
        QTemporaryDir freshRoot;
        const double ms = startOnce(onboarded ? onboardedRoot.path() : freshRoot.path());
        if (ms < 0) {
            state.SkipWithError("the app reported no first frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_StartupFresh(benchmark::State &state)
{
    startUp(state, false);
}

void BM_StartupOnboarded(benchmark::State &state)
{
    startUp(state, true);
}

// What every start pays to be the profile's only instance: its runtime folder, the lock,
// and the socket later launches hand over to.
void BM_InstanceCheck(benchmark::State &state)
{
    QTemporaryDir root;
    for (auto _ : state) {
        const QString runtime = SingleInstanceChannel::profileRuntimeFolder(root.path());
        InstanceLock lock(InstanceLock::pathFor(runtime, root.path()));
        if (lock.tryTake() != InstanceLock::Outcome::taken) {
            state.SkipWithError("the lock was not taken");
            return;
        }
        SingleInstanceChannel channel(SingleInstanceOptions{SingleInstanceChannel::socketPathIn(runtime), std::nullopt});
        benchmark::DoNotOptimize(channel.listen());
    }
}

// A second launch on a running profile, with a link: process start to its exit, once it
// handed the link over.
void BM_SecondLaunchHandsOver(benchmark::State &state)
{
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/xdg-data/Vellumar");
    QDir().mkpath(data);
    SqlitePreferenceStore(data + QStringLiteral("/preferences.sqlite")).setBool(OnboardingStore::kIntroCompletedKey, true);
    QProcess first;
    first.setProcessEnvironment(profileEnvironment(root.path()));
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(VELLUMAR_APP_BINARY), {});
    first.waitForStarted(10000);
    QString output;
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 20000 && first.state() == QProcess::Running && !output.contains(QStringLiteral("[startup] first frame"))) {
        first.waitForReadyRead(20);
        output += QString::fromUtf8(first.readAll());
    }
    if (!output.contains(QStringLiteral("[startup] first frame"))) {
        state.SkipWithError("the first instance did not start");
        return;
    }
    for (auto _ : state) {
        QProcess second;
        second.setProcessEnvironment(profileEnvironment(root.path()));
        QElapsedTimer took;
        took.start();
        second.start(QStringLiteral(VELLUMAR_APP_BINARY), {QStringLiteral("vellumar://bible?book=john&chapter=3&verse=16")});
        if (!second.waitForFinished(10000) || second.exitCode() != 0) {
            state.SkipWithError("the second launch did not end at once");
            break;
        }
        state.SetIterationTime(double(took.nsecsElapsed()) / 1e9);
        first.readAll();
    }
    ::kill(pid_t(first.processId()), SIGTERM);
    first.waitForFinished(10000);
}

} // namespace

BENCHMARK(BM_InstanceCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondLaunchHandsOver)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupFresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupOnboarded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
