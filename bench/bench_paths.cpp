// Study paths over the generated catechisms: cutting the Westminster Larger and Shorter
// and the Heidelberg Catechism into paths (budget: 1 ms each), the questions of a run of
// the Larger Catechism's longest path with both documents already loaded and the topic and
// lexicon builders answering none (budget: 20 ms), and a second holder of a set's paths,
// which the provider answers with the first holder's value (counter `rebuilt` 0). The
// progress store's merge of 300 pulled rows into 300 entries (budget: 1 ms).

#include "bench_support.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"

namespace {

Task<std::optional<PathQuestion>> benchPathsNoCompanion()
{
    co_return std::nullopt;
}

struct BenchPathsLibrary
{
    BenchPathsLibrary()
        : storage(ConfessionStorageDeps{&prefs})
        , library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs})
        , overlay(ConfessionSpanishOverlayDeps{&BenchSupport::generatedAssets()})
        , settings(&prefs)
        , language(settings)
    { }

    // The document, or none when the build did not generate it.
    std::optional<ConfessionDocument> load(const QString &id)
    {
        try {
            return BenchSupport::runToEnd(library.loadDocument(id));
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }

    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage;
    ConfessionLibraryService library;
    ConfessionSpanishOverlay overlay;
    PathsSettings settings;
    PathsLanguageProvider language;
};

BenchPathsLibrary &benchPathsLibrary()
{
    // Kept to the end of the process: the documents one benchmark loads serve the next.
    static auto *library = new BenchPathsLibrary;
    return *library;
}

void BM_BuildPaths(benchmark::State &state, const char *documentId)
{
    const std::optional<ConfessionDocument> document = benchPathsLibrary().load(QString::fromUtf8(documentId));
    if (!document) {
        state.SkipWithError("the catechism was not generated");
        return;
    }
    qsizetype paths = 0;
    for (auto _ : state) {
        paths = buildPaths(*document).size();
        benchmark::DoNotOptimize(paths);
    }
    state.counters["sections"] = double(document->sections().size());
    state.counters["paths"] = double(paths);
}
BENCHMARK_CAPTURE(BM_BuildPaths, larger, "westminster-larger-catechism")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildPaths, shorter, "westminster-shorter-catechism")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildPaths, heidelberg, "heidelberg-catechism")->Unit(benchmark::kMicrosecond);

void BM_PathQuestionsOfALargerCatechismPath(benchmark::State &state)
{
    BenchPathsLibrary &bench = benchPathsLibrary();
    const std::optional<ConfessionDocument> larger = bench.load(QStringLiteral("westminster-larger-catechism"));
    if (!larger || !bench.load(QStringLiteral("westminster-confession"))) {
        state.SkipWithError("the Westminster documents were not generated");
        return;
    }
    const QList<StudyPath> paths = buildPaths(*larger);
    // The path with the most sections, and so the most proof verses to match.
    const StudyPath path = *std::max_element(
        paths.cbegin(), paths.cend(), [](const StudyPath &a, const StudyPath &b) { return a.sections.size() < b.sections.size(); });
    PathQuestionSources sources;
    sources.translationId = QStringLiteral("kjv");
    sources.confessionId = QStringLiteral("westminster-confession");
    PathQuestionDeps deps;
    deps.library = &bench.library;
    deps.overlay = &bench.overlay;
    // The topic and lexicon questions are measured in bench_path_questions.
    deps.topic = [](StudyPath, int, QList<Topic>, PathVerseText, QList<PathVerse>) { return benchPathsNoCompanion(); };
    deps.lexicon = [](StudyPath, int, QString, QList<PathVerse>) { return benchPathsNoCompanion(); };
    BenchSupport::PassTimes passes;
    qsizetype questions = 0;
    for (auto _ : state) {
        passes.start();
        questions = BenchSupport::runToEnd(buildPathQuestions(path, *larger, 0, sources, deps)).size();
        passes.stop();
        benchmark::DoNotOptimize(questions);
    }
    passes.report(state, "run");
    state.counters["sections"] = double(path.sections.size());
    state.counters["verses"] = double(pathProofVerses(path, 0).size());
    state.counters["questions"] = double(questions);
}
BENCHMARK(BM_PathQuestionsOfALargerCatechismPath)->Unit(benchmark::kMillisecond);

void BM_PathsForASecondHolderOfASet(benchmark::State &state)
{
    BenchPathsLibrary &bench = benchPathsLibrary();
    if (!bench.load(QStringLiteral("westminster-larger-catechism"))) {
        state.SkipWithError("the Larger Catechism was not generated");
        return;
    }
    PathsForSetProvider provider(bench.language, PathsPlanDeps{&bench.library, &bench.overlay});
    const std::shared_ptr<PathsOfSet> first = provider.watch(QStringLiteral("westminster-larger-catechism"));
    const SharedFuture<QList<StudyPath>> built = first->value();
    BenchSupport::runToEnd([](SharedFuture<QList<StudyPath>> value) -> Task<QList<StudyPath>> { co_return co_await value; }(built));
    int rebuilt = 0;
    qsizetype paths = 0;
    for (auto _ : state) {
        const std::shared_ptr<PathsOfSet> second = provider.watch(QStringLiteral("westminster-larger-catechism"));
        const SharedFuture<QList<StudyPath>> value = second->value();
        rebuilt += value.state() != built.state() ? 1 : 0;
        paths = value.state()->value->size();
        benchmark::DoNotOptimize(paths);
    }
    state.counters["rebuilt"] = double(rebuilt);
    state.counters["paths"] = double(paths);
}
BENCHMARK(BM_PathsForASecondHolderOfASet)->Unit(benchmark::kMicrosecond);

void BM_PathProgressMergeAll(benchmark::State &state)
{
    // Ten sets of 30 paths, the rows in another order than the entries; a third newer, a
    // third equal (combined field by field), a third older.
    PathProgressMap local;
    QList<SyncedRow> rows;
    for (int set = 0; set < 10; ++set) {
        for (int index = 1; index <= 30; ++index) {
            const QString id = pathIdOf(QStringLiteral("set-%1").arg(set), index);
            const PathProgress mine{index % 2 == 0, index % 5, 3, 6, 1, 1700000000000 + index, 1700000000000 + index};
            local.put(id, mine);
            const qint64 shift = (index % 3 - 1) * 1000;
            rows.prepend(SyncedRow{id, mine.copyWith(true, 0, 6, 6, 2, std::nullopt, mine.updatedAtMs + shift).toJson(),
                QDateTime::fromMSecsSinceEpoch(mine.updatedAtMs + shift), std::nullopt});
        }
    }
    qsizetype merged = 0;
    for (auto _ : state) {
        const PathRowsMerge merge = PathProgressStore::mergeAll(local, rows);
        merged = merge.progress.size();
        benchmark::DoNotOptimize(merged);
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_PathProgressMergeAll)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
