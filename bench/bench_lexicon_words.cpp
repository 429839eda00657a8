// The word services over the generated tagged books: the parse of the largest book (TAHOT
// Psalms) on its worker and what handing it back costs the UI loop, a whole concordance
// of καί without English, the first page of ἀγάπη with KJV English, the reference step of
// the word finder and the usage line.

#include "bench_support.h"

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/domain/finder_reference_step.h"
#include "features/lexicon/domain/lexeme_usage_line.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible_canon.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

const QString kPsalms = QStringLiteral("assets/tagged_text/TAHOT_psalms.json");

// SkipWithError only marks the run as failed and does not leave the function, so callers must
// return as soon as this gives false, before their timed loop.
bool require(benchmark::State &state, const QString &path)
{
    if (generatedAssets().exists(path)) {
        return true;
    }
    state.SkipWithError("the generated lexicon assets are missing");
    return false;
}

// One reader for the whole process, built at the first call. The concordance below keeps a pointer
// to it, while the stall benchmark builds its own reader for each pass.
LexemeTaggedBook &sharedBooks()
{
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
    return books;
}

LexiconConcordance &sharedConcordance()
{
    // The lambda is called at once to fill the dependencies. Because it calls sharedBooks(), the
    // reader is finished before the concordance is; function statics are destroyed in reverse
    // order, so the reader also outlives the concordance that points at it.
    static LexiconConcordance concordance([] {
        LexiconConcordanceDeps deps;
        deps.books = &sharedBooks();
        deps.chapterScripture = [](QString bookId, int chapter, QString translationId) {
            return BenchSupport::generatedBibles().getChapterScripture(std::move(bookId), chapter, std::move(translationId));
        };
        return deps;
    }());
    return concordance;
}

// The first call pays for reading and parsing the index. Benchmarks therefore call this ahead of
// their loop, or the parse would land in the first timed pass.
const LexemeIndex &lemmaIndex()
{
    static const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &generatedAssets()));
    return index;
}

void BM_TaggedBookParsePsalms(benchmark::State &state)
{
    if (!require(state, kPsalms)) {
        return;
    }
    // Read once outside the loop, so the passes time the parse and not the disk.
    const QByteArray bytes = AssetPacks::readBytes(kPsalms, &generatedAssets());
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseTaggedBook(bytes));
    }
    state.counters["asset_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TaggedBookParsePsalms)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole load of Psalms as a reader asks for it, a 1 ms timer on the UI loop: the
// longest gap between its ticks is what the loop gave up, handing back the parsed book.
void BM_TaggedBookLoadUiStall(benchmark::State &state)
{
    if (!require(state, kPsalms)) {
        return;
    }
    double worstMs = 0;
    for (auto _ : state) {
        // A new reader for each pass, so no pass can be answered by a book that an earlier one
        // loaded.
        LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        qint64 longest = 0;
        QTimer probe;
        probe.setInterval(1);
        // The lambda writes to locals by reference. They are declared before the timer and so
        // outlive it. Ticks at 1, 2 and 9 ms give gaps of 1, 1 and 7 ms, and longest ends at 7.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        probe.start();
        benchmark::DoNotOptimize(runToEnd(books.book(QStringLiteral("psalms"), LexemeTaggedBook::kHebrew)));
        probe.stop();
        // Counts the gap still open when the load ends. Without it, a stall just before the result
        // arrives would be lost, since no tick follows to measure it.
        longest = std::max(longest, clock.nsecsElapsed() - last);
        // Nanoseconds become milliseconds, and the worst pass is kept, not the average.
        worstMs = std::max(worstMs, double(longest) / 1e6);
    }
    state.counters["longest_stall_ms"] = worstMs;
}
BENCHMARK(BM_TaggedBookLoadUiStall)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConcordanceKaiWarm(benchmark::State &state)
{
    if (!require(state, LexemeIndex::kAssetPath)) {
        return;
    }
    const LexemeCorpus *greek = lemmaIndex().greek();
    // Without a Greek corpus the book order is an empty list. The nullopt stands where the
    // first-page query below has 15, so no page size applies here, and the closing false leaves
    // the English out.
    const LexiconConcordanceQuery query{LexemeTaggedBook::kGreek, QStringLiteral("G2532"), greek ? greek->order : QStringList(),
        QStringLiteral("kjv"), 0, std::nullopt, false};
    // This untimed load counts the rows and also warms the shared services, so the loop measures
    // repeat loads only.
    int rows = int(runToEnd(sharedConcordance().load(query)).size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(runToEnd(sharedConcordance().load(query)));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ConcordanceKaiWarm)->Unit(benchmark::kMillisecond);

void BM_ConcordanceAgapeFirstPageWithKjv(benchmark::State &state)
{
    // The asset check runs first, and the KJV check is reached only when the index exists.
    if (!require(state, LexemeIndex::kAssetPath) || BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const LexemeCorpus *greek = lemmaIndex().greek();
    const LexiconConcordanceQuery query{
        LexemeTaggedBook::kGreek, QStringLiteral("G0026"), greek ? greek->order : QStringList(), QStringLiteral("kjv"), 0, 15, true};
    // The result is dropped: the call is there so that the first timed pass does not pay for
    // loading the books and the English.
    runToEnd(sharedConcordance().load(query));
    for (auto _ : state) {
        benchmark::DoNotOptimize(runToEnd(sharedConcordance().load(query)));
    }
}
BENCHMARK(BM_ConcordanceAgapeFirstPageWithKjv)->Unit(benchmark::kMillisecond);

void BM_FinderReferenceStep(benchmark::State &state)
{
    BibleCanon canon(BibleCanon::Deps{&generatedAssets()});
    const QList<CanonBook> books = runToEnd(canon.books());
    // Any count other than 66 is treated as a canon that was not generated, and the run is skipped
    // before the finder sees a partial list.
    if (books.size() != 66) {
        state.SkipWithError("the generated canon is missing");
        return;
    }
    for (auto _ : state) {
        // Two shapes of input: a bare book name, then a numbered book with a chapter.
        benchmark::DoNotOptimize(finderReferenceStep(QStringLiteral("john"), books));
        benchmark::DoNotOptimize(finderReferenceStep(QStringLiteral("1 John 2"), books));
    }
    // Each pass makes two calls, so 1,000 passes count as 2,000 items and the reported rate is per
    // call.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FinderReferenceStep)->Unit(benchmark::kMicrosecond);

void BM_UsageLine(benchmark::State &state)
{
    if (!require(state, LexemeIndex::kAssetPath)) {
        return;
    }
    // Taken before the loop because the first use parses the whole index, which would swamp a
    // result reported in nanoseconds.
    const LexemeIndex &index = lemmaIndex();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LexemeUsageLine::forStrong(QStringLiteral("H0430"), index));
    }
}
BENCHMARK(BM_UsageLine)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
