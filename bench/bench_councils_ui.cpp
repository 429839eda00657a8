// The councils page and a council's dossier over the synthetic index of
// bench_councils_data.h. Budgets: the page's first frame (built, laid out and painted at
// 1400 × 900) 30 ms; the dossier of the largest council 40 ms for its first frame and
// 15 ms for the rebuild after a save.

#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/councils/application/council_index.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/letters/application/letter_download_service.h"
#include "services/assets/asset_source.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/connectivity/connectivity_store.h"

#include "bench_councils_data.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Nothing is downloaded, whatever the id, and the confessions service below answers likewise, so
// each council's status is worked out from the same bare state.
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

// The index is decoded once before the loop; a pass gets a copy of it in a promise that is already
// fulfilled, so no decoding is timed.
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
        // This second clock covers building, sizing and painting. The benchmark's own time also
        // takes in the promise and the dependencies set up above.
        times.start();
        auto screen = std::make_unique<CouncilsScreen>(deps);
        screen->resize(1400, 900);
        // The screen is never shown: render lays a hidden widget out before painting it, here into
        // an image of the size just given to the screen.
        screen->render(&frame);
        times.stop();
        cards = int(screen->cards().size());
        state.PauseTiming();
        screen.reset();
        // Deletes what was handed to deleteLater. No event loop runs between passes, so such
        // objects would otherwise pile up and weigh on later passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    times.report(state, "frame");
    state.counters["cards"] = cards;
}
BENCHMARK(BM_CouncilsPageFirstFrame)->Unit(benchmark::kMillisecond);

// A third of the largest council's documents on the device.
class CouncilsBenchDossierLetters final : public LetterDownloadService
{
public:
    // The id's ending decides: largest-letter-1 counts as downloaded, largest-letter-4 does not.
    bool isTextDownloaded(const QString &letterId) const override { return letterId.endsWith(QLatin1String("-1")); }
};

class CouncilsBenchDossierConfessions final : public ConfessionOfflinePackService
{
public:
    bool isTextOffline(const QString &documentId) const override { return documentId.endsWith(QLatin1String("-0")); }
};

// Keeps the services that a dossier screen is given pointers to, so it must outlive the screens it
// makes. The order of members matters: offline takes the addresses of letters and confessions, and
// connectivity that of connectivityService, so those come first and are destroyed later.
struct CouncilsBenchDossier
{
    CouncilsBenchDossierLetters letters;
    CouncilsBenchDossierConfessions confessions;
    CouncilOfflinePackService offline{CouncilOfflinePackDeps{&confessions, &letters, nullptr}};
    FakeConnectivitySource *source = new FakeConnectivitySource;
    ConnectivityService connectivityService{source};
    ConnectivityStore connectivity{&connectivityService};
    CommentatorDirectoryProvider directory;
    CouncilIndex index;

    CouncilsBenchDossier()
    {
        FakeAssetSource assets;
        assets.add(CouncilIndex::kAssetPath, toJsonBytes(BenchCouncils::dossierIndex()));
        index = CouncilIndex::read(assets);
    }

    // The id must match the council that dossierIndex appends. Each call fulfils a new promise
    // with a copy of the index, so screens share the services but not the future; push does
    // nothing, so no navigation takes place.
    std::unique_ptr<CouncilScreen> make()
    {
        Promise<CouncilIndex> loaded;
        loaded.setValue(index);
        CouncilScreenDeps deps;
        deps.index = loaded.future();
        deps.dossier.offline = &offline;
        deps.dossier.connectivity = &connectivity;
        deps.dossier.directory = &directory;
        deps.dossier.push = [](const QString &, const QVariant &) {};
        return std::make_unique<CouncilScreen>(QStringLiteral("council-largest"), deps);
    }
};

void BM_CouncilDossierFirstFrame(benchmark::State &state)
{
    CouncilsBenchDossier rig;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        // The clock starts before make, so filling the dependencies and copying the index count in
        // this frame, unlike in the page benchmark.
        times.start();
        auto screen = rig.make();
        screen->resize(1400, 900);
        screen->render(&frame);
        times.stop();
        state.PauseTiming();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    times.report(state, "frame");
}
BENCHMARK(BM_CouncilDossierFirstFrame)->Unit(benchmark::kMillisecond);

// What the save button's change costs: the dossier built again and painted.
void BM_CouncilDossierRebuild(benchmark::State &state)
{
    CouncilsBenchDossier rig;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    // The first build and paint stay out of the loop, so the passes time only the rebuild of a
    // screen that already stands.
    auto screen = rig.make();
    screen->resize(1400, 900);
    screen->render(&frame);
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        // Called directly, with no save made: the fake services' answers do not change, so each
        // pass rebuilds from the same state.
        screen->offlineChanged();
        screen->render(&frame);
        times.stop();
        state.PauseTiming();
        // Clears any widgets a rebuild leaves to deleteLater, off the clock, before the next pass
        // adds more.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    times.report(state, "frame");
}
BENCHMARK(BM_CouncilDossierRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
