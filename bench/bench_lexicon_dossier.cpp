// The lexeme page's word values over the generated assets, everything loaded once first:
// the first concordance window of θεός (G2316, 15 rows with KJV English), the window grown
// from 15 to 30 rows, the vocabulary shapes of both corpora (TAHOT's 8,632 lemmas the
// larger) and the dossier of a word whose lexicon and index are in memory.

#include "bench_support.h"

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/domain/lexeme_dossier.h"
#include "features/lexicon/domain/lexicon_landing.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/asset_packs/asset_packs.h"
#include "services/word_study/lexicon_service.h"

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

const QString kTheos = QStringLiteral("G2316");

// Checks only that the assets are there and reads none of them. SkipWithError marks the run as
// failed but does not leave the benchmark, so a caller must return when this gives false.
bool requireDossierAssets(benchmark::State &state)
{
    if (generatedAssets().exists(LexemeIndex::kAssetPath) && BenchSupport::hasGeneratedKjv()) {
        return true;
    }
    state.SkipWithError("the generated lexicon assets or the KJV are missing");
    return false;
}

// Parsed on the first call and kept for the process. The window benchmarks reach it through
// theosBooks() before their loops, so the parse stays off their clock.
std::shared_ptr<const LexemeIndex> dossierIndex()
{
    static const std::shared_ptr<const LexemeIndex> index
        = std::make_shared<const LexemeIndex>(LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &generatedAssets())));
    return index;
}

LexemeTaggedBook &dossierBooks()
{
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
    return books;
}

LexiconConcordance &dossierConcordance()
{
    static LexiconConcordance concordance([] {
        LexiconConcordanceDeps deps;
        // Taking the address here finishes building the books before the concordance, so at exit
        // they are destroyed after it and the pointer holds for the concordance's whole life.
        deps.books = &dossierBooks();
        deps.chapterScripture = [](QString bookId, int chapter, QString translationId) {
            return BenchSupport::generatedBibles().getChapterScripture(std::move(bookId), chapter, std::move(translationId));
        };
        return deps;
    }());
    return concordance;
}

// One window serves both window benchmarks and keeps its rows between calls, so each of them
// resets it before it relies on what is loaded.
LexiconConcordanceWindow &dossierWindow()
{
    static LexiconConcordanceWindow window(
        LexiconConcordanceWindowDeps{[](LexiconConcordanceQuery query) { return dossierConcordance().load(std::move(query)); }, nullptr});
    return window;
}

// The books in the corpus's own order that hold the word. value() gives 0 for a book the record
// lacks, so missing and zero counts are both left out: order A, B, C with counts A 3 and C 1 gives
// A, C. Without a Greek corpus or a record the list is empty.
QStringList theosBooks()
{
    QStringList books;
    const LexemeCorpus *greek = dossierIndex()->greek();
    const std::optional<LexemeRecord> record = greek ? greek->record(kTheos) : std::nullopt;
    if (record) {
        for (const QString &bookId : greek->order) {
            if (record->byBook.value(bookId) > 0) {
                books.append(bookId);
            }
        }
    }
    return books;
}

// Builds the book list anew at each call, so a timed pass includes that walk over the corpus order
// as well as the window itself.
QList<LexemeOccurrence> theosWindow(int limit)
{
    return runToEnd(dossierWindow().window(theosBooks(), limit, LexemeTaggedBook::kGreek, kTheos, QStringLiteral("kjv")));
}

// Wraps the index already in memory in a task, the form in which the dossier's sources take it.
Task<std::shared_ptr<const LexemeIndex>> dossierIndexTask()
{
    co_return dossierIndex();
}

LexiconService &dossierLexicons()
{
    static LexiconService lexicons(LexiconServiceDeps{&generatedAssets(), nullptr, nullptr, nullptr, nullptr});
    return lexicons;
}

void BM_DossierFirstWindowTheosWarm(benchmark::State &state)
{
    if (!requireDossierAssets(state)) {
        return;
    }
    // Every tagged book and KJV chapter read once before timing.
    dossierWindow().reset();
    // This untimed window also gives the row count reported at the end.
    const int rows = int(theosWindow(15).size());
    // Asks the concordance itself for 30 rows, past the window, so twice the timed 15 have been
    // read.
    runToEnd(dossierConcordance().load({LexemeTaggedBook::kGreek, kTheos, theosBooks(), QStringLiteral("kjv"), 0, 30, true}));
    for (auto _ : state) {
        // Inside the clock on purpose: each pass must start from an empty window, or the rows of
        // the pass before would answer it.
        dossierWindow().reset();
        benchmark::DoNotOptimize(theosWindow(15));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_DossierFirstWindowTheosWarm)->Unit(benchmark::kMillisecond);

void BM_DossierWindowGrowTo30(benchmark::State &state)
{
    if (!requireDossierAssets(state)) {
        return;
    }
    dossierWindow().reset();
    theosWindow(30);
    for (auto _ : state) {
        // The reset and the first 15 rows are set up with the clock stopped, so the figure is the
        // step from 15 to 30 alone.
        state.PauseTiming();
        dossierWindow().reset();
        theosWindow(15);
        state.ResumeTiming();
        benchmark::DoNotOptimize(theosWindow(30));
    }
    state.counters["rows"] = double(dossierWindow().loadedRows().size());
}
BENCHMARK(BM_DossierWindowGrowTo30)->Unit(benchmark::kMillisecond);

void BM_DossierVocabularyShapes(benchmark::State &state)
{
    if (!requireDossierAssets(state)) {
        return;
    }
    const LexemeIndex &index = *dossierIndex();
    const LexemeCorpus *hebrew = index.hebrew();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lexiconVocabularyShapes(index));
    }
    // A missing Hebrew corpus reports 0 here; the timed call takes the whole index either way.
    state.counters["tahot_lemmas"] = hebrew ? double(hebrew->byFrequency().size()) : 0.0;
}
BENCHMARK(BM_DossierVocabularyShapes)->Unit(benchmark::kMillisecond);

void BM_DossierOfACachedWord(benchmark::State &state)
{
    if (!requireDossierAssets(state)) {
        return;
    }
    const LexemeDossierSources sources{&dossierIndexTask, &dossierLexicons()};
    // The reader's order, so that no answer comes from the lexicon service's own cache.
    const QStringList order = LexiconPreferencesStore::defaultOrder();
    // An untimed first dossier loads what the word needs, so the loop times only repeated asks.
    runToEnd(LexiconExplorerService::dossier(kTheos, order, sources));
    for (auto _ : state) {
        benchmark::DoNotOptimize(runToEnd(LexiconExplorerService::dossier(kTheos, order, sources)));
    }
}
BENCHMARK(BM_DossierOfACachedWord)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
