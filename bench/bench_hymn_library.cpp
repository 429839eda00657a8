// Hymns on the device: loading 200 downloaded records whose paths move onto this documents
// folder (budget 5 ms), listing them newest first (budget 0.5 ms, remembered and just after a
// change), converting the app's artwork into its 512-pixel PNG once (budget 40 ms) and a
// remembered artwork resolve (budget 5 µs), and building what the study assistant is told
// about a hymn (budget 50 µs). The hymns home's logic: the index of the generated library
// (305 hymns, budget 0.5 ms) and of a synthetic one of 5,000 hymns in 12 hymnals (10 ms),
// the filtered list of 5,000 with a search (5 ms, on every rebuild of the home), the day's
// featured hymns of 5,000 (1 ms) and the topic tally of the generated map (0.3 ms).

#include "bench_support.h"

#include "features/hymns/application/hymn_assistant_context.h"
#include "features/hymns/domain/featured_hymns.h"
#include "features/hymns/domain/hymn_filters.h"
#include "features/hymns/domain/hymn_index.h"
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
#include <optional>

namespace {

// Covers two groups of hymn code: what is kept on the device (download records, artwork, assistant
// text) and the pure logic behind the hymns home. The storage benchmarks run against in-memory
// preferences and temporary folders, and drive asynchronous calls to their end with runToEnd. The
// home benchmarks work on either the generated catalogue, skipping when it is absent, or a
// synthetic library built the same way each time. Setup stays outside the loop or inside paused
// timing, so that the figures belong to the call under test.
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
        // Each record carries four paths under the old folder, two recordings, the score and its
        // map, so a load has 800 paths to deal with.
        hymn.instruments = HymnInstruments{{QStringLiteral("Piano"), folder + QStringLiteral("/piano.mp3")},
            {QStringLiteral("Organ"), folder + QStringLiteral("/organ.mp3")}};
        hymn.scoreSvgPath = folder + QStringLiteral("/score.svg");
        hymn.scoreMapPath = folder + QStringLiteral("/score.map.json");
        hymn.sizeBytes = 4000000;
        // The factor scatters the times: records 0, 1 and 2 get offsets 0, 919 and 838. No two of
        // the 200 are equal, so newest first is a real sort with one possible result.
        hymn.downloadedAtMs = 1700000000000 + (i * 7919) % 1000;
        list.push_back(hymn.toJson());
    }
    return toJsonString(list);
}

// A private documents folder for the program's run.
QTemporaryDir &hymnLibraryBenchRoot()
{
    // The folder is created once and lasts until the program ends. Later calls set the same root
    // again, so a benchmark can call this first whatever ran before it.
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
        // A new store over new preferences makes each pass start from the stored text, not from
        // records already in memory.
        auto prefs = std::make_unique<MemoryPreferenceStore>();
        prefs->setString(DownloadedHymnsStore::kKey, stored);
        auto store = std::make_unique<DownloadedHymnsStore>(prefs.get());
        state.ResumeTiming();
        BenchSupport::runToEnd(store->initialize());
        benchmark::DoNotOptimize(store->count());
        // Freeing the list is not part of its load.
        state.PauseTiming();
        // The store holds a bare pointer to the preferences, so it goes first.
        store.reset();
        prefs.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kHymnLibraryBenchRecords;
}
BENCHMARK(BM_DownloadedHymnsLoad)->Unit(benchmark::kMillisecond);

// Times all() in two states. Without a change, passes after the first ask again for an unchanged
// list; with one, each pass follows a put(), so it meets the store just after a write.
void hymnLibraryBenchAll(benchmark::State &state, bool afterChange)
{
    hymnLibraryBenchRoot();
    MemoryPreferenceStore prefs;
    prefs.setString(DownloadedHymnsStore::kKey, hymnLibraryBenchStoredList());
    DownloadedHymnsStore store(&prefs);
    BenchSupport::runToEnd(store.initialize());
    // Record 0 is part of the stored list, so the lookup finds it once initialize() has finished.
    // The copy stays valid while put() changes the store.
    const DownloadedHymn changed = *store.entryFor(QStringLiteral("hymn_0"));
    for (auto _ : state) {
        if (afterChange) {
            state.PauseTiming();
            // The same record is written back unchanged, so the list keeps its 200 entries over
            // any number of passes. The write itself is not timed.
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
    // The last dependency is the function that makes the smaller PNG, so its cost is part of the
    // measured resolve.
    const HymnArtworkDeps deps{&BenchSupport::generatedAssets(), folder, nullptr, downscaledPng};
    if (!BenchSupport::generatedAssets().exists(HymnArtworkCache::kFallbackAsset)) {
        state.SkipWithError("no app artwork");
        return;
    }
    qint64 keptBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Both the folder and the cache object are replaced, since either a kept file or a
        // remembered result would spare the conversion this benchmark is about.
        QDir(folder).removeRecursively();
        HymnArtworkCache cache(deps);
        state.ResumeTiming();
        const std::optional<QString> uri = BenchSupport::runToEnd(cache.resolve(HymnArtworkCache::kFallbackAsset));
        state.PauseTiming();
        // A resolve that gave nothing shows as -1 in kept_bytes, which keeps a failed conversion
        // apart from an empty file.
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
    // This first resolve does two jobs: it shows that the artwork exists, and it fills the cache
    // that the loop then asks again.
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
    // The result is dropped; the call only moves any first-use cost of the topic names out of the
    // loop.
    hymnAssistantTopicNames(topicIds);
    for (auto _ : state) {
        // The names are looked up inside the timed expression, so the figure covers the lookup as
        // well as the text.
        benchmark::DoNotOptimize(hymnAssistantQuestion(track, hymn, hymnAssistantTopicNames(topicIds)));
    }
}
BENCHMARK(BM_HymnAssistantContext)->Unit(benchmark::kMicrosecond);

// The library the build generated, as the hymns home loads it from the catalogue rows.
std::optional<HymnLibrary> hymnLibraryBenchGenerated()
{
    // The seed lies beside the assets/ tree of a generated root, not in it.
    QByteArray seed;
    // The first root whose seed file opens is used, and the later ones are not tried.
    for (const QString &root : BenchSupport::generatedAssets().roots()) {
        QFile file(root + QStringLiteral("/seed/hymn_catalog.json"));
        if (file.open(QIODevice::ReadOnly)) {
            seed = file.readAll();
            break;
        }
    }
    // An absent file and an empty one end here alike, and the caller skips its benchmark.
    if (seed.isEmpty()) {
        return std::nullopt;
    }
    const Json tables = parseJsonObject(seed)["tables"];
    QList<Json> rows;
    for (const Json &row : tables["hymn_catalog"]) {
        rows.append(row);
    }
    return HymnLibrary::fromRows(rows);
}

// 5,000 hymns in 12 hymnals of six traditions (two of them "unknown"), each in one to
// three hymnals, a third with a piano or organ recording, some by an author whose name
// adds traditions.
HymnLibrary hymnLibraryBenchSynthetic()
{
    static const QStringList traditions{QStringLiteral("reformed"), QStringLiteral("lutheran"), QStringLiteral("anglican"),
        QStringLiteral("unknown"), QStringLiteral("roman_catholic"), QStringLiteral("african_american")};
    static const QStringList authors{QStringLiteral("Charles Wesley"), QStringLiteral("Isaac Watts"), QStringLiteral("Fanny Crosby"),
        QStringLiteral("John Newton"), QStringLiteral("Martin Luther")};
    HymnLibrary library;
    for (int h = 0; h < 12; ++h) {
        const QString code = QStringLiteral("hymnal%1").arg(h);
        // Six traditions over twelve hymnals give each tradition two; hymnals 3 and 9 are the
        // "unknown" ones.
        library.hymnalSources.append(HymnalSource{code, code, code, traditions[h % traditions.size()]});
    }
    for (int i = 0; i < 5000; ++i) {
        Hymn hymn;
        // 7919 shares no factor with 5000, so the ids are all different but out of order:
        // hymn_0000, hymn_2919, hymn_0838. Appearances refer to hymns by id, so a duplicate would
        // mix two hymns together.
        hymn.id = QStringLiteral("hymn_%1").arg((i * 7919) % 5000, 4, 10, QLatin1Char('0'));
        hymn.title = QStringLiteral("%1 Hymn of Praise %2").arg(i % 3 == 0 ? QStringLiteral("O") : QStringLiteral("come")).arg(i);
        hymn.firstLine = QStringLiteral("Praise to the Lord, the Almighty, the King of creation %1").arg(i);
        hymn.author = authors[i % authors.size()];
        hymn.meter = QStringLiteral("8.7.8.7 D");
        // Every eleventh hymn from 0 is a psalm, 455 in all.
        hymn.kind = i % 11 == 0 ? HymnKind::psalm : HymnKind::hymn;
        library.hymns.append(hymn);
        // Hymns get one, two or three appearances in turn, 9,999 in all. Steps of 5 around 12
        // hymnals never repeat within a hymn: hymn 2 is in hymnals 2, 7 and 0.
        for (int k = 0; k <= i % 3; ++k) {
            HymnalAppearance appearance;
            appearance.hymnalShortCode = QStringLiteral("hymnal%1").arg((i + k * 5) % 12);
            appearance.hymnId = hymn.id;
            appearance.audioUrl = QStringLiteral("https://example.invalid/a.mp3");
            // Hymns with i divisible by 3 have a single appearance, so this gives 1,667 piano
            // recordings, one for each such hymn.
            if (i % 3 == 0 && k == 0) {
                appearance.audioUrlPiano = QStringLiteral("https://example.invalid/piano.mp3");
            }
            library.appearances.append(appearance);
        }
    }
    return library;
}

void BM_HymnIndexGenerated(benchmark::State &state)
{
    const std::optional<HymnLibrary> library = hymnLibraryBenchGenerated();
    if (!library) {
        state.SkipWithError("no generated hymn catalogue");
        return;
    }
    for (auto _ : state) {
        // The library is built once before the loop and only read here, so parsing the catalogue
        // is not part of the index time.
        benchmark::DoNotOptimize(HymnIndex::from(*library));
    }
    state.counters["hymns"] = double(library->hymns.size());
}
BENCHMARK(BM_HymnIndexGenerated)->Unit(benchmark::kMicrosecond);

void BM_HymnIndexSynthetic(benchmark::State &state)
{
    const HymnLibrary library = hymnLibraryBenchSynthetic();
    for (auto _ : state) {
        benchmark::DoNotOptimize(HymnIndex::from(library));
    }
    state.counters["hymns"] = double(library.hymns.size());
}
BENCHMARK(BM_HymnIndexSynthetic)->Unit(benchmark::kMillisecond);

void BM_HymnPassingWithSearch(benchmark::State &state)
{
    const HymnLibrary library = hymnLibraryBenchSynthetic();
    const HymnIndex index = HymnIndex::from(library);
    HymnFilterState filters;
    // The word stands capitalised in each synthetic title and first line, so a search that ignores
    // case drops no hymn and has the longest list to build.
    filters.query = QStringLiteral("praise");
    qsizetype passing = 0;
    for (auto _ : state) {
        const QList<Hymn> list = filters.passingHymns(library.hymns, index);
        // The size is kept for the counter, which shows how many hymns got through the filter.
        passing = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["passing"] = double(passing);
}
BENCHMARK(BM_HymnPassingWithSearch)->Unit(benchmark::kMillisecond);

void BM_FeaturedHymns(benchmark::State &state)
{
    const HymnLibrary library = hymnLibraryBenchSynthetic();
    const HymnIndex index = HymnIndex::from(library);
    // The lambda refers to the index, which must outlive the loop. Each lookup it makes is part of
    // the measured time.
    const auto traditionsOf = [&index](const Hymn &hymn) { return index.traditionsFor(hymn.id); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(featuredHymns(library.hymns, traditionsOf));
    }
}
BENCHMARK(BM_FeaturedHymns)->Unit(benchmark::kMicrosecond);

void BM_HymnTopicTally(benchmark::State &state)
{
    const std::optional<QByteArray> counts = BenchSupport::generatedAssets().read(QStringLiteral("assets/topics/counts.json"));
    QHash<QString, QStringList> map;
    // A missing file leaves the map empty, so the one check below covers both no file and a file
    // without hymn topics.
    if (counts) {
        const Json file = parseJsonObject(*counts);
        for (const auto &[hymn, ids] : file["hymnTopicIds"].items()) {
            QStringList list;
            for (const Json &id : ids) {
                list.append(qs(id.get<std::string>()));
            }
            map.insert(qs(hymn), list);
        }
    }
    if (map.isEmpty()) {
        state.SkipWithError("no generated hymn topics");
        return;
    }
    // 0: the explore band's first 14; 1: the topics sheet, whole and ordered by name on ties.
    const HymnTopicTallyShape shape = state.range(0) == 0 ? HymnTopicTallyShape::exploreBand : HymnTopicTallyShape::topicsSheet;
    // An untimed call first, so that one-time setup inside the tally, if any, does not weigh on
    // the loop.
    hymnTopicTally(map, shape);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hymnTopicTally(map, shape));
    }
    state.counters["hymns"] = double(map.size());
}
BENCHMARK(BM_HymnTopicTally)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
