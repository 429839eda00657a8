// The topic scan sheet's faces at their heaviest: the configuration face built over a
// catalogue of 40 letter traditions, one progress snapshot applied to the run face, and the
// tally of 5,000 approved catalogue rows read from the loopback emulator (five full pages
// and the empty one that ends them). The emulator answers on a thread of its own, so the
// CPU time is the app's side alone: the requests, the pages' decoding and the counting.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "backend_emulator.h"
#include "features/topics/application/topic_scan_catalog_info_loader.h"
#include "features/topics/presentation/widgets/topic_scan_config_view.h"
#include "features/topics/presentation/widgets/topic_scan_run_view.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "shared/platform/motion_policy.h"
#include "utils/log.h"

#include <QThread>

#include <benchmark/benchmark.h>

namespace {

void BM_TopicScanConfigViewWith40Chips(benchmark::State &state)
{
    TopicScanCatalogInfo info;
    for (int i = 0; i < 40; ++i) {
        info.letterCounts.insert(QStringLiteral("Tradition %1").arg(i), 40 * (i + 1));
        info.hymnCounts.insert(QStringLiteral("Hymnal %1").arg(i % 6), 50);
    }
    ScopedMotionPolicy still(false);
    for (auto _ : state) {
        TopicScanConfigView view(QStringLiteral("Grace"), QString(), false, {});
        view.setCatalogInfo(info);
        view.resize(760, 1400);
        benchmark::DoNotOptimize(view.sizeHint());
    }
}
BENCHMARK(BM_TopicScanConfigViewWith40Chips)->Unit(benchmark::kMillisecond);

void BM_TopicScanRunViewProgressApplied(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    TopicScanRunView view([] {});
    view.resize(420, 800);
    TopicScanProgress progress;
    progress.total = 12;
    progress.stepLabel = QStringLiteral("Letters · part 3");
    int step = 0;
    for (auto _ : state) {
        ++step;
        progress.completed = step % 12;
        progress.verseCount = step;
        progress.letterCount = step / 2;
        progress.recent.prepend(QStringLiteral("Romans %1:%2").arg(step % 16 + 1).arg(step % 30 + 1));
        if (progress.recent.size() > 8) {
            progress.recent.removeLast();
        }
        view.setProgress(progress);
        benchmark::DoNotOptimize(view.tallyText());
    }
}
BENCHMARK(BM_TopicScanRunViewProgressApplied)->Unit(benchmark::kMicrosecond);

// A loopback emulator made, run and ended on its own thread.
class TallyEmulatorThread
{
public:
    explicit TallyEmulatorThread(const Json &catalogue)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this, &catalogue] {
                m_emulator = std::make_unique<BackendEmulator>();
                m_emulator->start();
                m_emulator->seed(QStringLiteral("letters_catalog"), catalogue);
                m_config = BackendConfig{m_emulator->baseUrl(), m_emulator->publishableKey()};
            },
            Qt::BlockingQueuedConnection);
    }
    ~TallyEmulatorThread()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { m_emulator.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    BackendConfig config() const { return m_config; }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<BackendEmulator> m_emulator;
    BackendConfig m_config;
};

void BM_TopicScanCatalogTally5000Rows(benchmark::State &state)
{
    setLogEcho(false);
    const char *const traditions[] = {"Reformed", "Lutheran", "Anglican", "Puritan", "Baptist"};
    Json rows = Json::array();
    for (int i = 0; i < 5000; ++i) {
        rows.push_back(Json{
            {"id", "letter-" + std::to_string(100000 + i)}, {"title", "Letter"}, {"tradition", traditions[i % 5]}, {"status", "approved"}});
    }
    const TallyEmulatorThread emulator(rows);
    MemorySecretStore secrets;
    SupabaseClient::Deps deps;
    deps.config = emulator.config();
    deps.secrets = &secrets;
    SupabaseClient client(deps);
    const BackendReader reader{&client, nullptr};
    int counted = 0;
    for (auto _ : state) {
        const QHash<QString, int> tally = BenchSupport::runToEnd(
            TopicScanCatalogInfoLoader::tally(reader, QStringLiteral("letters_catalog"), QStringLiteral("tradition")));
        counted = tally.value(QStringLiteral("Reformed"));
    }
    state.counters["reformed"] = counted;
}
BENCHMARK(BM_TopicScanCatalogTally5000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
