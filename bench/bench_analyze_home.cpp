// The analyze hub's built-in assets as the home repository reads them (the starter clusters
// and the classic verses: decoded when the hub first opens, read again and found unchanged
// on every later load), the whole home load with the local sources and with the day's own
// over the loopback emulator, the theme index and the history conversions.

#include "bench_support.h"

#include "backend_emulator.h"
#include "features/analyze/data/analyze_asset_loaders.h"
#include "features/analyze/data/mock_analyze_repository.h"
#include "features/analyze/domain/analysis_history_records.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/bible/cross_reference_service.h"
#include "services/bible_canon.h"
#include "services/connectivity/connectivity_service.h"
#include "services/daily/daily_rotation.h"
#include "services/daily/daily_verse_pools.h"
#include "services/preferences/preference_store.h"
#include "services/topics/topic_data.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Returns true when the caller has to return at once; the skip message is already set by then.
// Both files are checked, because a home load reads the clusters and the classic verses alike.
bool benchHomeSkipWithoutAssets(benchmark::State &state)
{
    if (BenchSupport::generatedAssets().exists(StarterClustersLoader::kAssetPath)
        && BenchSupport::generatedAssets().exists(ClassicVersesLoader::kAssetPath)) {
        return false;
    }
    state.SkipWithError("the analyze assets were not generated");
    return true;
}

// Forty stored analyses of the four kinds over the last weeks.
QList<AnalysisActivityEntry> benchHomeEntries(const QDateTime &now)
{
    // The index i % 4 picks the kind and, below, the number of passages too: interpretive gets 1,
    // reference 2, synthesis 3 and topic 4.
    const char *kinds[] = {"interpretive", "reference", "synthesis", "topic"};
    QList<AnalysisActivityEntry> entries;
    for (int i = 0; i < 40; ++i) {
        AnalysisActivityEntry entry;
        entry.kind = QString::fromLatin1(kinds[i % 4]);
        for (int p = 0; p < 1 + i % 4; ++p) {
            // The chapter follows p and the verse follows i, so no two entries share a reference.
            // For i = 5 the entry is a reference with John 1:6 and John 2:6.
            entry.refs.append(AnalysisActivityRef{QStringLiteral("john"), QStringLiteral("John"), 1 + p, 1 + i, std::nullopt});
        }
        entry.shares = {AnalysisShare{QStringLiteral("Covenant"), 50}, AnalysisShare{QStringLiteral("Kingship"), 30}};
        entry.type = QStringLiteral("typology");
        // The list runs from newest to oldest, one day apart: entry 0 is at now and entry 39 is 39
        // days earlier.
        entry.at = now.addDays(-i);
        entries.append(entry);
    }
    return entries;
}

void BM_AnalyzeHomeLoadLocal(benchmark::State &state)
{
    if (benchHomeSkipWithoutAssets(state)) {
        return;
    }
    setLogEcho(false);
    // The stores are given addresses of earlier locals. Locals are destroyed in reverse order, so
    // prefs has to be declared before history, and history before the repository.
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history(&prefs);
    // Built once, outside the timed loop, so the passes measure repeated loadHome() calls on one
    // repository and not its construction.
    const MockAnalyzeRepository repository(StarterClustersLoader(StarterClustersLoader::kAssetPath, &BenchSupport::generatedAssets()),
        ClassicVersesLoader(ClassicVersesLoader::kAssetPath, &BenchSupport::generatedAssets()),
        std::make_shared<LocalAnalyzeVerseOfDaySource>(), std::make_shared<LocalAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"),
        AnalyzeHomeDeps{&history, nullptr});
    for (auto _ : state) {
        const AnalyzeHomeData home = BenchSupport::runToEnd(repository.loadHome());
        // Assigned and not added to, so the report shows the count of the last pass rather than a
        // sum over all passes.
        state.counters["classic_verses"] = double(home.classicVersesTotal);
    }
}
BENCHMARK(BM_AnalyzeHomeLoadLocal)->Unit(benchmark::kMillisecond);

// The analyze screen's load: the devotional verse of the day, its cross references (the
// local seed's) and the topic rows of that verse from the emulator, each answer asked anew
// (fresh services per pass), so the wall time includes the day's backend queries.
void BM_AnalyzeHomeLoadOverEmulator(benchmark::State &state)
{
    if (benchHomeSkipWithoutAssets(state)) {
        return;
    }
    // The seed `make run` gives the local backend lies beside the generated assets.
    std::optional<QByteArray> seed;
    // The first root with a readable seed wins; a root where the file can't be opened is passed
    // over. If none has it, seed stays empty and the benchmark is skipped before the emulator is
    // started.
    for (const QString &root : FileAssetSource::defaultRoots()) {
        QFile file(root + QStringLiteral("/seed/cross_references.json"));
        if (file.open(QIODevice::ReadOnly)) {
            seed = file.readAll();
            break;
        }
    }
    if (!seed) {
        state.SkipWithError("the backend seed was not generated");
        return;
    }
    setLogEcho(false);
    BackendEmulator emulator;
    emulator.start();
    // Just this one table is taken from the seed. The topic rows are seeded further down, since
    // they need the verse that the search for a day finds.
    emulator.seed(QStringLiteral("cross_references"), parseJson(*seed)["tables"]["cross_references"]);
    MemorySecretStore secrets;
    SupabaseClient::Deps clientDeps;
    clientDeps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
    clientDeps.secrets = &secrets;
    SupabaseClient client(clientDeps);
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history(&prefs);
    DevotionalProfileStore profiles(DevotionalStoreDeps{&prefs, nullptr});
    DailyVersePools pools(DailyVersePools::Deps{&BenchSupport::generatedAssets()});
    BibleCanon canon(BibleCanon::Deps{&BenchSupport::generatedAssets()});
    auto *network = new FakeConnectivitySource();
    ConnectivityService connectivity(network);
    // No file is put into this source here, so the orbit sources get no bundled insights from it
    // and the topic rows have to come from the emulator.
    FakeAssetSource noInsights;
    TopicOfflineAssets offline(&noInsights);
    VerseOrbitSourcesDeps orbitDeps;
    orbitDeps.data.client = &client;
    orbitDeps.data.connectivity = &connectivity;
    orbitDeps.data.assets = &noInsights;
    orbitDeps.offline = &offline;
    VerseOrbitSources orbit(orbitDeps);

    // A day that asks for four passages and whose verse has cross references in the seed
    // (found below), so the companions are read.
    QDate date = QDate::currentDate();
    // dayDeps holds this clock's address, so each setNow() below changes the day for everything
    // that resolves through dayDeps.
    FakeClock clock(QDateTime(date, QTime(12, 0)));

    AnalyzeDayDeps dayDeps;
    dayDeps.clock = &clock;
    dayDeps.profiles = &profiles;
    dayDeps.pools = &pools;
    dayDeps.texts = &BenchSupport::generatedBibles();
    dayDeps.canon = &canon;
    dayDeps.backend = BackendReader{&client, nullptr};
    dayDeps.connectivity = &connectivity;
    dayDeps.orbitSources = &orbit;
    // Serves the search for a day only. The timed passes each put a service of their own in its
    // place, so nothing this one may have kept can answer for them.
    CrossReferenceService warm(CrossReferenceService::Deps{&client});
    dayDeps.crossReferences = &warm;
    FeaturedVerse day;
    // The step runs before the condition is tested again, so date ends one day past the day that
    // was found: a hit on the first try leaves date at tomorrow and the clock at today. Code after
    // the loop must therefore rely on the clock and on day, not on date. If 120 tries bring no
    // companions, the benchmark goes on with whatever day was resolved last.
    for (int tries = 0; tries < 120 && day.companions.isEmpty(); ++tries, date = date.addDays(1)) {
        // Compares the day's kind first, which is cheap, so that only days of the several-passage
        // kind pay for a full resolve with its backend queries.
        if (shuffledIndexForStep(dailyRotationDayIndex(date), 0, 3) != qint64(FeaturedAnalysisKind::multiReference)) {
            continue;
        }
        // Has to come before the resolve, which takes its day from this clock.
        clock.setNow(QDateTime(date, QTime(12, 0)));
        day = BenchSupport::runToEnd(resolveAnalysisOfDay({}, QStringLiteral("kjv"), std::nullopt, dayDeps));
    }
    // A few topic rows on the day's verse.
    Json rows = Json::array();
    for (const char *topic : {"justification", "faith", "grace", "atonement"}) {
        // The four rows differ in topic_id alone and all sit on the first verse of the day's
        // passage, so the lookup for that verse can find them.
        rows.push_back(Json{{"topic_id", topic}, {"book_id", ss(day.passage.bookId)}, {"chapter", day.passage.chapter},
            {"verse", day.passage.verseStart}, {"source", "confessional"}, {"confession_count", 2}, {"author_count", 1},
            {"letter_count", 3}});
    }
    emulator.seed(QStringLiteral("topic_verse_sources"), rows);

    int topics = 0;
    int companions = 0;
    for (auto _ : state) {
        CrossReferenceService crossReferences(CrossReferenceService::Deps{&client});
        // The service lives for one pass only, so the pointer must be renewed before dayDeps is
        // used again, and before the two day sources below are built from it.
        dayDeps.crossReferences = &crossReferences;
        // Unlike in the local benchmark, the repository and its sources are built inside the timed
        // loop, so their construction counts as part of each pass.
        const MockAnalyzeRepository repository(StarterClustersLoader(StarterClustersLoader::kAssetPath, &BenchSupport::generatedAssets()),
            ClassicVersesLoader(ClassicVersesLoader::kAssetPath, &BenchSupport::generatedAssets()),
            std::make_shared<SharedAnalyzeVerseOfDaySource>(dayDeps),
            std::make_shared<SharedAnalyzeTopicOfDaySource>(AnalyzeStudyTopicLookup(), dayDeps), QStringLiteral("kjv"),
            AnalyzeHomeDeps{&history, nullptr});
        const AnalyzeHomeData home = BenchSupport::runToEnd(repository.loadHome());
        // A day without a topic counts as 0, so a zero in the report shows that the topic rows
        // were not reached.
        topics = home.topicOfTheDay ? home.topicOfTheDay->total : 0;
        companions = int(home.verseOfTheDay.companions.size());
    }
    state.counters["topics"] = double(topics);
    state.counters["companions"] = double(companions);
}
// Waiting for the emulator's answers uses little CPU time on this thread. With real time, the
// waits count in the result and in the choice of how many iterations to run.
BENCHMARK(BM_AnalyzeHomeLoadOverEmulator)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyzeThemeIndex(benchmark::State &state)
{
    if (benchHomeSkipWithoutAssets(state)) {
        return;
    }
    setLogEcho(false);
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history(&prefs);
    const MockAnalyzeRepository repository(AnalyzeHomeDeps{&history, nullptr});
    AnalyzeHomeData home = BenchSupport::runToEnd(repository.loadHome());
    // The history store is empty, so the recent pairs are filled in by hand from the forty
    // entries. This happens after the load, which would otherwise replace them, and before the
    // timed loop, which measures the index alone.
    home.recentPairs = activityPairs(benchHomeEntries(QDateTime::currentDateTime()), false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyzeThemeIndex(home));
    }
}
BENCHMARK(BM_AnalyzeThemeIndex)->Unit(benchmark::kMicrosecond);

// The three conversions are timed together, so the figure is their sum. It reads no assets and so
// needs no skip check.
void BM_AnalyzeHistoryConversions(benchmark::State &state)
{
    const QList<AnalysisActivityEntry> entries = benchHomeEntries(QDateTime::currentDateTime());
    for (auto _ : state) {
        benchmark::DoNotOptimize(activityVerses(entries, false));
        benchmark::DoNotOptimize(activityPairs(entries, false));
        benchmark::DoNotOptimize(activityClusters(entries, false));
    }
}
BENCHMARK(BM_AnalyzeHistoryConversions)->Unit(benchmark::kMicrosecond);

void BM_StarterClustersLoad(benchmark::State &state)
{
    // Checks its own file only, not the shared pair, so it still runs when the classic verses are
    // absent.
    if (!BenchSupport::generatedAssets().exists(StarterClustersLoader::kAssetPath)) {
        state.SkipWithError("the analyze assets were not generated");
        return;
    }
    // One loader serves all passes. With many iterations the figure is mostly that of a repeated
    // load; BM_StarterClustersDecode shows the cost of decoding by itself.
    const StarterClustersLoader loader(StarterClustersLoader::kAssetPath, &BenchSupport::generatedAssets());
    for (auto _ : state) {
        const QList<StarterCluster> clusters = BenchSupport::runToEnd(loader.load());
        state.counters["clusters"] = double(clusters.size());
    }
}
BENCHMARK(BM_StarterClustersLoad)->Unit(benchmark::kMillisecond);

void BM_ClassicVersesLoad(benchmark::State &state)
{
    if (!BenchSupport::generatedAssets().exists(ClassicVersesLoader::kAssetPath)) {
        state.SkipWithError("the analyze assets were not generated");
        return;
    }
    // Kept outside the loop for the same reason as the clusters' loader: the passes time load()
    // and not the loader's construction.
    const ClassicVersesLoader loader(ClassicVersesLoader::kAssetPath, &BenchSupport::generatedAssets());
    for (auto _ : state) {
        const QList<FeaturedVerse> verses = BenchSupport::runToEnd(loader.load());
        state.counters["verses"] = double(verses.size());
    }
}
BENCHMARK(BM_ClassicVersesLoad)->Unit(benchmark::kMillisecond);

// The decoding a first load does (later loads of the same bytes skip it).
void BM_StarterClustersDecode(benchmark::State &state)
{
    // Read once before the loop, so file access stays out of the figure. An empty optional means
    // the asset could not be read, which replaces the separate exists() check.
    const std::optional<QByteArray> bytes = BenchSupport::generatedAssets().read(StarterClustersLoader::kAssetPath);
    if (!bytes) {
        state.SkipWithError("the analyze assets were not generated");
        return;
    }
    for (auto _ : state) {
        const QList<StarterCluster> clusters = StarterClustersLoader::parse(*bytes);
        state.counters["clusters"] = double(clusters.size());
    }
}
BENCHMARK(BM_StarterClustersDecode)->Unit(benchmark::kMillisecond);

void BM_ClassicVersesDecode(benchmark::State &state)
{
    const std::optional<QByteArray> bytes = BenchSupport::generatedAssets().read(ClassicVersesLoader::kAssetPath);
    if (!bytes) {
        state.SkipWithError("the analyze assets were not generated");
        return;
    }
    for (auto _ : state) {
        // Calls the static parser directly on the same bytes, so no loader stands between and each
        // pass decodes in full.
        const QList<FeaturedVerse> verses = ClassicVersesLoader::parse(*bytes);
        state.counters["verses"] = double(verses.size());
    }
}
BENCHMARK(BM_ClassicVersesDecode)->Unit(benchmark::kMillisecond);

} // namespace

// The BENCHMARK macros register their functions during static initialization, so the whole list is
// in place before main runs.
int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
