// Hymns on the device: loading 200 downloaded records whose paths move onto this documents
// folder (budget 5 ms), listing them newest first (budget 0.5 ms, remembered and just after a
// change), converting the app's artwork into its 512-pixel PNG once (budget 40 ms) and a
// remembered artwork resolve (budget 5 µs), and building what the study assistant is told
// about a hymn (budget 50 µs).

#include "bench_support.h"

#include "features/hymns/application/hymn_assistant_context.h"
#include "services/audio/hymn_track.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_artwork_cache.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/picture_downscale.h"
#include "utils/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

constexpr int kHymnLibraryBenchRecords = 200;

// Paths written where the documents folder was /old/docs.
QString hymnLibraryBenchStoredList()
{
    Json list = Json::array();
    for (int i = 0; i < kHymnLibraryBenchRecords; ++i) {
        const QString id = QStringLiteral("hymn_%1").arg(i);
        const QString folder = QStringLiteral("/old/docs/hymn_downloads/") + id;
        DownloadedHymn hymn;
        hymn.id = id;
        hymn.title = QStringLiteral("Hymn %1").arg(i);
        hymn.author = QStringLiteral("An author");
        hymn.firstLine = QStringLiteral("The first line of hymn %1").arg(i);
        hymn.lyrics = QStringLiteral("A stanza of words, ").repeated(20);
        hymn.meter = QStringLiteral("8.7.8.7");
        hymn.traditions = {QStringLiteral("reformed")};
        hymn.instruments = HymnInstruments{{QStringLiteral("Piano"), folder + QStringLiteral("/piano.mp3")},
            {QStringLiteral("Organ"), folder + QStringLiteral("/organ.mp3")}};
        hymn.scoreSvgPath = folder + QStringLiteral("/score.svg");
        hymn.scoreMapPath = folder + QStringLiteral("/score.map.json");
        hymn.sizeBytes = 4000000;
        hymn.downloadedAtMs = 1700000000000 + (i * 7919) % 1000;
        list.push_back(hymn.toJson());
    }
    return toJsonString(list);
}

// A private documents folder for the program's run.
QTemporaryDir &hymnLibraryBenchRoot()
{
    static QTemporaryDir root;
    AppPaths::setRootForTesting(root.path());
    return root;
}

void BM_DownloadedHymnsLoad(benchmark::State &state)
{
    hymnLibraryBenchRoot();
    const QString stored = hymnLibraryBenchStoredList();
    for (auto _ : state) {
        state.PauseTiming();
        auto prefs = std::make_unique<MemoryPreferenceStore>();
        prefs->setString(DownloadedHymnsStore::kKey, stored);
        auto store = std::make_unique<DownloadedHymnsStore>(prefs.get());
        state.ResumeTiming();
        BenchSupport::runToEnd(store->initialize());
        benchmark::DoNotOptimize(store->count());
        // Freeing the list is not part of its load.
        state.PauseTiming();
        store.reset();
        prefs.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kHymnLibraryBenchRecords;
}
BENCHMARK(BM_DownloadedHymnsLoad)->Unit(benchmark::kMillisecond);

void hymnLibraryBenchAll(benchmark::State &state, bool afterChange)
{
    hymnLibraryBenchRoot();
    MemoryPreferenceStore prefs;
    prefs.setString(DownloadedHymnsStore::kKey, hymnLibraryBenchStoredList());
    DownloadedHymnsStore store(&prefs);
    BenchSupport::runToEnd(store.initialize());
    const DownloadedHymn changed = *store.entryFor(QStringLiteral("hymn_0"));
    for (auto _ : state) {
        if (afterChange) {
            state.PauseTiming();
            BenchSupport::runToEnd(store.put(changed));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(store.all());
    }
}

void BM_DownloadedHymnsAll(benchmark::State &state)
{
    hymnLibraryBenchAll(state, false);
}
BENCHMARK(BM_DownloadedHymnsAll)->Unit(benchmark::kMicrosecond);

void BM_DownloadedHymnsAllAfterAChange(benchmark::State &state)
{
    hymnLibraryBenchAll(state, true);
}
BENCHMARK(BM_DownloadedHymnsAllAfterAChange)->Unit(benchmark::kMicrosecond);

void BM_HymnArtworkAssetConversion(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("art"));
    const HymnArtworkDeps deps{&BenchSupport::generatedAssets(), folder, nullptr, downscaledPng};
    if (!BenchSupport::generatedAssets().exists(HymnArtworkCache::kFallbackAsset)) {
        state.SkipWithError("no app artwork");
        return;
    }
    qint64 keptBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder).removeRecursively();
        HymnArtworkCache cache(deps);
        state.ResumeTiming();
        const std::optional<QString> uri = BenchSupport::runToEnd(cache.resolve(HymnArtworkCache::kFallbackAsset));
        state.PauseTiming();
        keptBytes = uri ? QFileInfo(QUrl(*uri).toLocalFile()).size() : -1;
        state.ResumeTiming();
    }
    state.counters["asset_bytes"] = double(BenchSupport::generatedAssets().read(HymnArtworkCache::kFallbackAsset)->size());
    state.counters["kept_bytes"] = double(keptBytes);
}
BENCHMARK(BM_HymnArtworkAssetConversion)->Unit(benchmark::kMillisecond);

void BM_HymnArtworkRememberedResolve(benchmark::State &state)
{
    QTemporaryDir dir;
    HymnArtworkCache cache(HymnArtworkDeps{&BenchSupport::generatedAssets(), dir.filePath(QStringLiteral("art")), nullptr, downscaledPng});
    if (!BenchSupport::runToEnd(cache.resolve(HymnArtworkCache::kFallbackAsset))) {
        state.SkipWithError("no app artwork");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BenchSupport::runToEnd(cache.resolve(HymnArtworkCache::kFallbackAsset)));
    }
}
BENCHMARK(BM_HymnArtworkRememberedResolve)->Unit(benchmark::kMicrosecond);

void BM_HymnAssistantContext(benchmark::State &state)
{
    HymnTrack track;
    track.id = QStringLiteral("amazing_grace");
    track.title = QStringLiteral("Amazing Grace");
    track.kind = HymnTrack::kHymn;
    track.author = QStringLiteral("Open Hymnal · New Britain");
    Hymn hymn;
    hymn.id = track.id;
    hymn.title = QStringLiteral("Amazing Grace");
    hymn.author = QStringLiteral("John Newton");
    hymn.yearWritten = 1779;
    hymn.meter = QStringLiteral("C.M.");
    hymn.firstLine = QStringLiteral("Amazing grace! how sweet the sound");
    const QStringList topicIds{QStringLiteral("grace"), QStringLiteral("salvation"), QStringLiteral("prayer"), QStringLiteral("unknown")};
    hymnAssistantTopicNames(topicIds);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hymnAssistantQuestion(track, hymn, hymnAssistantTopicNames(topicIds)));
    }
}
BENCHMARK(BM_HymnAssistantContext)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
