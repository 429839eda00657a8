// The companion questions and progress summaries of the study paths over the generated
// data: the lexicon question of a Westminster Larger Catechism path with the lexicon
// indexes and word-study sources warm (budget: 30 ms; the shipped Shorter Catechism cites
// no proof texts, so its paths ask none, counted as `shorter_verses`), the topic question
// with its pool warm (budget: 20 ms), the set summary over the built-in catechisms
// (budget: 40 ms) and the document summary over the confession catalogue (budget: 60 ms).

#include "bench_support.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/paths/application/path_companion_questions.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_progress_summaries.h"
#include "features/paths/application/paths_settings.h"
#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"

namespace {

// Wires the services behind the path questions to generated data and an in-memory preference
// store, then times one question or summary per pass. One instance serves all the benchmarks, so
// documents and indexes loaded by one stay loaded for the next. Each benchmark first loads what it
// needs and skips itself if that fails, so a missing document is not timed as an empty result. The
// question benchmarks pass their sources in as callbacks, while the summary benchmarks build a new
// provider in each pass over the same long-lived stores.
struct BenchCompanions
{
    // Many members receive the address of another one, so the order of the fields below matters.
    // The tagged text reads its packs from the generated assets; the other two callbacks answer an
    // empty string and an empty list, so they bring in no further data.
    BenchCompanions()
        : storage(ConfessionStorageDeps{&prefs})
        , library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs})
        , overlay(ConfessionSpanishOverlayDeps{&BenchSupport::generatedAssets()})
        , settings(&prefs)
        , language(settings)
        , paths(language, PathsPlanDeps{&library, &overlay})
        , progress(PathProgressStoreDeps{&prefs, nullptr, nullptr})
        , review(ReviewStoreDeps{&prefs, nullptr})
        , tagged(OfflineTaggedText::Deps{
              [](QString path) { return AssetPacks::loadString(std::move(path), &BenchSupport::generatedAssets()); },
              [](QString) -> Task<QString> { co_return QString(); }, {}})
        , taggedText(TaggedTextService::Deps{
              &tagged, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicons(LexiconServiceDeps{&BenchSupport::generatedAssets(), nullptr, nullptr, nullptr, &changes})
        , wordStudy(wordStudyDeps())
        , indexLoader(&BenchSupport::generatedAssets())
        , copyLoader(&BenchSupport::generatedAssets())
        , finderLoader(&BenchSupport::generatedAssets())
    { }

    // Called from the initialiser list while wordStudy is being built, so it may use only members
    // declared above that field. The tagged text, the lexicons and the pack changes all are.
    WordStudyServiceDeps wordStudyDeps()
    {
        WordStudyServiceDeps d;
        d.assets = &BenchSupport::generatedAssets();
        d.text = &BenchSupport::generatedBibles();
        d.taggedText = &taggedText;
        d.lexicon = &lexicons;
        d.packChanges = &changes;
        return d;
    }

    // Turns a failed load into an empty optional, so that a benchmark can skip itself with a
    // message instead of ending the whole run. Only exceptions derived from std::exception are
    // caught.
    std::optional<ConfessionDocument> load(const QString &id)
    {
        try {
            return BenchSupport::runToEnd(library.loadDocument(id));
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }

    // The callbacks hold this object's address, so the result must not outlive it. That holds for
    // the shared instance, which is never deleted.
    PathLexiconDeps lexiconDeps()
    {
        PathLexiconDeps d;
        d.loadIndex = [this] { return indexLoader.load(); };
        d.loadCopy = [this] { return copyLoader.load(); };
        d.loadFinder = [this] { return finderLoader.load(); };
        d.align = [this](QString bookId, int chapter, QString translationId, int verse) {
            return wordStudy.alignVerseTokens(std::move(bookId), chapter, std::move(translationId), verse);
        };
        // Nothing here fills this pool, so the question builder is given a default one, without
        // any loading cost.
        d.loadPool = [this] { return warmPool(pool); };
        d.lexicons = &lexicons;
        return d;
    }

    // The pool is taken by value so that the coroutine owns its copy. A capturing coroutine lambda
    // would instead keep its captures in the closure, which may be gone by the time the body runs.
    static Task<LexiconQuizPool> warmPool(LexiconQuizPool pool) { co_return pool; }

    // Fields are constructed in this order and destroyed in reverse. Keep each one below those
    // whose address or reference it takes: the language provider after the settings, the paths
    // after the library and the overlay, wordStudy after the lexicons and the tagged text.
    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage;
    ConfessionLibraryService library;
    ConfessionSpanishOverlay overlay;
    PathsSettings settings;
    PathsLanguageProvider language;
    PathsForSetProvider paths;
    PathProgressStore progress;
    ReviewStore review;
    AssetPackChanges changes;
    OfflineTaggedText tagged;
    TaggedTextService taggedText;
    LexiconService lexicons;
    WordStudyService wordStudy;
    LexemeIndexLoader indexLoader;
    LexemeCopyLoader copyLoader;
    LexiconFinderIndexLoader finderLoader;
    LexiconQuizPool pool;
};

BenchCompanions &benchCompanions()
{
    // Kept to the end of the process: what one benchmark warms serves the next.
    static auto *companions = new BenchCompanions;
    return *companions;
}

void BM_PathLexiconQuestion(benchmark::State &state)
{
    BenchCompanions &bench = benchCompanions();
    const std::optional<ConfessionDocument> larger = bench.load(QStringLiteral("westminster-larger-catechism"));
    const std::optional<ConfessionDocument> shorter = bench.load(QStringLiteral("westminster-shorter-catechism"));
    // Only the Larger Catechism and the KJV are required; without the Shorter one the benchmark
    // still runs.
    if (!larger || !BenchSupport::hasGeneratedKjv()) {
        state.SkipWithError("the Larger Catechism or the KJV was not generated");
        return;
    }
    // Relies on the document giving at least one path, since first() must not be called on an
    // empty list.
    const StudyPath path = buildPaths(*larger).first();
    const QList<PathVerse> verses = pathProofVerses(path, 0);
    const PathLexiconDeps deps = bench.lexiconDeps();
    // Warm: the indexes load and the first verses align once before the clock runs.
    std::optional<PathQuestion> question = BenchSupport::runToEnd(buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), verses, deps));
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The arguments are those of the warm-up call, so each pass asks for data that has been
        // read once already.
        question = BenchSupport::runToEnd(buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), verses, deps));
        passes.stop();
        benchmark::DoNotOptimize(question);
    }
    passes.report(state, "question");
    state.counters["verses"] = double(verses.size());
    // Tells a pass that built a question from one that found none, which the time alone would not
    // show.
    state.counters["asked"] = question ? 1 : 0;
    // Here -1 means the document did not load, while 0 means it loaded and its first path has no
    // proof verses.
    state.counters["shorter_verses"] = shorter ? double(pathProofVerses(buildPaths(*shorter).first(), 0).size()) : -1;
}
BENCHMARK(BM_PathLexiconQuestion)->Unit(benchmark::kMillisecond);

Task<TopicQuizPool> benchWarmTopicPool(TopicQuizPool pool)
{
    co_return pool;
}

// Answers an empty text for every reference, so looking up verses adds no reading to the time.
Task<QString> benchNoVerseText(TopicVerseRef)
{
    co_return QString();
}

void BM_PathTopicQuestion(benchmark::State &state)
{
    BenchCompanions &bench = benchCompanions();
    const std::optional<ConfessionDocument> larger = bench.load(QStringLiteral("westminster-larger-catechism"));
    if (!larger) {
        state.SkipWithError("the Larger Catechism was not generated");
        return;
    }
    const StudyPath path = buildPaths(*larger).first();
    const QList<PathVerse> verses = pathProofVerses(path, 0);
    // The pool as it stands once loaded: every proof text of the Larger Catechism's first
    // path under three doctrines, and the others of the catechism under seven more.
    TopicQuizPool pool;
    // Deals the verses out in steps of ten, so each one falls under exactly one topic. With 25
    // verses, topic 3 takes indexes 3, 13 and 23, and topic 7 takes 7 and 17. With fewer than ten
    // verses the last topics take none in this inner loop.
    for (int t = 0; t < 10; ++t) {
        TopicQuizEntry entry;
        entry.topic.id = QStringLiteral("topic-%1").arg(t);
        entry.topic.name = QStringLiteral("Doctrine %1").arg(t);
        entry.topic.color = QStringLiteral("#336699");
        for (qsizetype v = t; v < verses.size(); v += 10) {
            TopicVerseRef ref;
            ref.bookId = verses[v].bookId;
            ref.chapter = verses[v].chapter;
            ref.verse = verses[v].verse;
            entry.proofTexts.append(ref);
        }
        // Gives every topic six more references, whatever the path's length: topic 0 gets Psalm
        // 100:1-6 and topic 9 gets Psalm 109:1-6. No topic is therefore left empty.
        for (int extra = 1; extra <= 6; ++extra) {
            TopicVerseRef ref;
            ref.bookId = QStringLiteral("psalms");
            ref.chapter = 100 + t;
            ref.verse = extra;
            entry.proofTexts.append(ref);
        }
        pool.entries.append(entry);
    }
    // Every topic counts as quizzable, so the list is not narrowed. This must follow the loop, as
    // it copies the entries as they stand.
    pool.quizzable = pool.entries;
    PathTopicDeps deps;
    // Ignores both arguments and answers the same captured pool each time, so no pass pays for
    // building it.
    deps.loadPool = [pool](std::int64_t, QList<Topic>) { return benchWarmTopicPool(pool); };
    const PathVerseText noText = [](TopicVerseRef verse) { return benchNoVerseText(std::move(verse)); };
    BenchSupport::PassTimes passes;
    std::optional<PathQuestion> question;
    for (auto _ : state) {
        passes.start();
        // Unlike the lexicon question, this one has no untimed call before the loop; the first
        // pass is measured like the others.
        question = BenchSupport::runToEnd(buildPathTopicQuestion(path, 0, {}, noText, verses, deps));
        passes.stop();
        benchmark::DoNotOptimize(question);
    }
    passes.report(state, "question");
    state.counters["items"] = double(topicQuizItems(pool).size());
}
BENCHMARK(BM_PathTopicQuestion)->Unit(benchmark::kMillisecond);

void BM_PathsSetSummary(benchmark::State &state)
{
    BenchCompanions &bench = benchCompanions();
    // Loaded only to find out whether the catechisms were generated; the document itself is not
    // used.
    if (!bench.load(QStringLiteral("westminster-larger-catechism"))) {
        state.SkipWithError("the catechisms were not generated");
        return;
    }
    // A summary already computed holds every set's paths, as the open picker does.
    PathsSetProgressProvider held(bench.progress, bench.paths);
    // The small coroutine turns the shared future into a task that runToEnd can drive. It takes
    // the future as a parameter, not a capture, so the future lives in the coroutine's own frame.
    PathSetProgressMap summary = BenchSupport::runToEnd(
        [](SharedFuture<PathSetProgressMap> value) -> Task<PathSetProgressMap> { co_return co_await value; }(held.value()));
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // A new provider has no summary yet and must work it out, while the one held above keeps
        // the paths alive. Reusing a single provider would time the reading of a finished value.
        PathsSetProgressProvider provider(bench.progress, bench.paths);
        summary = BenchSupport::runToEnd(
            [](SharedFuture<PathSetProgressMap> value) -> Task<PathSetProgressMap> { co_return co_await value; }(provider.value()));
        passes.stop();
        benchmark::DoNotOptimize(summary);
    }
    passes.report(state, "summary");
    state.counters["sets"] = double(summary.size());
}
BENCHMARK(BM_PathsSetSummary)->Unit(benchmark::kMillisecond);

void BM_PathsDocumentSummary(benchmark::State &state)
{
    BenchCompanions &bench = benchCompanions();
    // Captures a reference to the shared instance, which outlives every provider that is given
    // this callback.
    const auto catalog = [&bench] { return bench.library.loadCatalog(); };
    PathDocumentProgressMap summary;
    try {
        // This provider ends with the try block, so none is held during the passes; what stays
        // warm is in the shared services. A catalogue that fails to load shows itself here, before
        // any timing, and becomes a skip.
        PathsDocumentProgressProvider warm(bench.review, catalog);
        summary = BenchSupport::runToEnd([](SharedFuture<PathDocumentProgressMap> value) -> Task<PathDocumentProgressMap> {
            co_return co_await value;
        }(warm.value()));
    } catch (const std::exception &) {
        state.SkipWithError("the confession catalogue did not load");
        return;
    }
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Made anew in each pass so that the summary is computed again. The loop has no catch of
        // its own and relies on the warm-up having succeeded.
        PathsDocumentProgressProvider provider(bench.review, catalog);
        summary = BenchSupport::runToEnd([](SharedFuture<PathDocumentProgressMap> value) -> Task<PathDocumentProgressMap> {
            co_return co_await value;
        }(provider.value()));
        passes.stop();
        benchmark::DoNotOptimize(summary);
    }
    passes.report(state, "summary");
    state.counters["documents"] = double(summary.size());
    int cards = 0;
    // Adds up the totals of all documents after the timing has ended, so the reported time can be
    // read against the amount of work. Totals of 10 and 25 would give 35 cards.
    for (const PathDocumentProgress &document : summary) {
        cards += document.total;
    }
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_PathsDocumentSummary)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
