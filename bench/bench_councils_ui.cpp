// The councils page over the synthetic index of bench_councils_data.h. Budget: its first
// frame (built, laid out and painted at 1400 × 900) 30 ms.

#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/councils/application/council_index.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/letters/application/letter_download_service.h"
#include "services/assets/asset_source.h"

#include "bench_councils_data.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class CouncilsBenchUiLetters final : public LetterDownloadService
{
public:
    bool isTextDownloaded(const QString &) const override { return false; }
};

class CouncilsBenchUiConfessions final : public ConfessionOfflinePackService
{
public:
    bool isTextOffline(const QString &) const override { return false; }
};

void BM_CouncilsPageFirstFrame(benchmark::State &state)
{
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(BenchCouncils::syntheticIndex()));
    const CouncilIndex index = CouncilIndex::read(assets);
    CouncilsBenchUiLetters letters;
    CouncilsBenchUiConfessions confessions;
    CouncilOfflinePackService offline(CouncilOfflinePackDeps{&confessions, &letters, nullptr});
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes times;
    int cards = 0;
    for (auto _ : state) {
        Promise<CouncilIndex> loaded;
        loaded.setValue(index);
        CouncilsScreenDeps deps;
        deps.index = loaded.future();
        deps.offline = &offline;
        deps.push = [](const QString &) { return SharedFuture<QVariant>(); };
        times.start();
        auto screen = std::make_unique<CouncilsScreen>(deps);
        screen->resize(1400, 900);
        screen->render(&frame);
        times.stop();
        cards = int(screen->cards().size());
        state.PauseTiming();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    times.report(state, "frame");
    state.counters["cards"] = cards;
}
BENCHMARK(BM_CouncilsPageFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
