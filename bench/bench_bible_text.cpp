// The Bible text service's chapter paths: the first getChapterVerses of a book (read the
// book file, decode it on a worker, store it), the cached getChapterVersesSync that
// screens call on every redraw, getVerse on a loaded book, and the per-verse layout
// queries of the mark services. Uses the generated KJV assets when the build has them,
// else a synthetic book of Psalms' size.

#include "bench_support.h"

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "utils/async.h"
#include "utils/json.h"

#include <benchmark/benchmark.h>

#include <memory>

using BenchSupport::runToEnd;

namespace {

const QString kBookPath = QStringLiteral("assets/bible/translations/kjv/books/%1.json");

QByteArray syntheticBook(const char *id, int chapters, int verses)
{
    Json chapterList = Json::array();
    for (int c = 1; c <= chapters; ++c) {
        Json verseList = Json::array();
        for (int v = 1; v <= verses; ++v) {
            verseList.push_back(Json{{"number", v},
                {"text", "Blessed is the man that walketh not in the counsel of the ungodly, nor standeth in the way of sinners."}});
        }
        chapterList.push_back(Json{{"number", c}, {"verses", verseList}});
    }
    return toJsonBytes(Json{{"id", id}, {"name", id}, {"translation", "KJV"}, {"chapters", chapterList}});
}

// The asset source the benchmarks read: generated assets when present, else synthetic ones.
const AssetSource &benchAssets()
{
    static std::unique_ptr<AssetSource> source = []() -> std::unique_ptr<AssetSource> {
        auto files = std::make_unique<FileAssetSource>(FileAssetSource::defaultRoots());
        if (files->exists(kBookPath.arg("psalms"))) {
            return files;
        }
        auto fake = std::make_unique<FakeAssetSource>();
        fake->add(kBookPath.arg("psalms"), syntheticBook("psalms", 150, 17));
        fake->add(kBookPath.arg("john"), syntheticBook("john", 21, 42));
        return fake;
    }();
    return *source;
}

const char *assetLabel()
{
    return dynamic_cast<const FileAssetSource *>(&benchAssets()) ? "generated KJV" : "synthetic book";
}

BibleJsonService::Deps benchDeps()
{
    BibleJsonService::Deps deps;
    deps.assets = &benchAssets();
    return deps;
}

void BM_FirstChapterLoad(benchmark::State &state, const char *book, int chapter)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto service = std::make_unique<BibleJsonService>(benchDeps());
        state.ResumeTiming();
        const QList<BibleVerseData> verses = runToEnd(service->getChapterVerses(QString::fromUtf8(book), chapter, QStringLiteral("kjv")));
        benchmark::DoNotOptimize(verses.size());
        state.PauseTiming();
        service.reset();
        state.ResumeTiming();
    }
    state.SetLabel(assetLabel());
}
BENCHMARK_CAPTURE(BM_FirstChapterLoad, psalms, "psalms", 23)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstChapterLoad, john, "john", 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CachedChapterSync(benchmark::State &state)
{
    BibleJsonService service(benchDeps());
    runToEnd(service.getChapterVerses(QStringLiteral("psalms"), 119, QStringLiteral("kjv")));
    const QString book = QStringLiteral("psalms");
    const QString translation = QStringLiteral("KJV");
    for (auto _ : state) {
        auto verses = service.getChapterVersesSync(book, 119, translation);
        benchmark::DoNotOptimize(verses);
    }
    state.SetLabel(assetLabel());
}
BENCHMARK(BM_CachedChapterSync)->Unit(benchmark::kNanosecond);

void BM_GetVerse(benchmark::State &state, int chapter, int verse)
{
    BibleJsonService service(benchDeps());
    runToEnd(service.getChapterVerses(QStringLiteral("psalms"), chapter, QStringLiteral("kjv")));
    const QString book = QStringLiteral("psalms");
    const QString translation = QStringLiteral("kjv");
    for (auto _ : state) {
        const QString text = runToEnd(service.getVerse(book, chapter, verse, translation));
        benchmark::DoNotOptimize(text.size());
    }
    state.SetLabel(assetLabel());
}
BENCHMARK_CAPTURE(BM_GetVerse, psalm_1_1, 1, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GetVerse, psalm_119_176, 119, 176)->Unit(benchmark::kMicrosecond);

Task<std::optional<QString>> benchSidecar(QString translationId)
{
    auto read = readParagraphSidecar(std::move(translationId), &benchAssets());
    co_return co_await read;
}

// What the reader asks for each verse it lays out: paragraph start, poetry, poetic lines,
// small caps; here for every verse of Psalm 119, with the id as the reader passes it.
void BM_VerseLayoutQueries(benchmark::State &state, const char *translationId)
{
    BibleSmallCapsService smallCaps;
    BibleParagraphService paragraphs(BibleParagraphService::Deps{&benchSidecar, &smallCaps});
    runToEnd(paragraphs.ensureLoaded(QStringLiteral("kjv")));
    const QString book = QStringLiteral("psalms");
    const QString translation = QString::fromLatin1(translationId);
    qint64 verses = 0;
    for (auto _ : state) {
        int marks = 0;
        for (int verse = 1; verse <= 176; ++verse) {
            marks += paragraphs.isParagraphStart(book, 119, translation, verse) ? 1 : 0;
            marks += paragraphs.isPoetry(book, 119, translation, verse) ? 1 : 0;
            marks += int(paragraphs.poeticLines(book, 119, translation, verse).size());
            marks += int(smallCaps.runsFor(book, 119, translation, verse).size());
        }
        marks += paragraphs.hasCompleteLines(book, 119, translation) ? 1 : 0;
        benchmark::DoNotOptimize(marks);
        verses += 176;
    }
    state.SetItemsProcessed(verses);
    state.SetLabel(assetLabel());
}
BENCHMARK_CAPTURE(BM_VerseLayoutQueries, lower_case_id, "kjv")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VerseLayoutQueries, upper_case_id, "KJV")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
