// Root families and the lexeme page's AI digests over the generated assets: the family
// asset read and parsed on a worker as the app loads it (and the parse alone), a family
// lookup by id, the orbit map of the largest family, and each digest — the statistics of
// θεός (G2316), the collocates of ἀγάπη (G0026) and the rows of the largest family.

#include "bench_support.h"

#include "features/lexicon/application/author_share.h"
#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/root_families.h"
#include "features/lexicon/application/root_family_orbit.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexeme_stats.h"
#include "services/asset_packs/asset_packs.h"

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

// Times the loading and parsing of root families, a look-up, one orbit graph and the rows made for
// the AI digests. The parsed families and the statistics of θεός are statics built on first use
// and shared by the benchmarks after that. A benchmark over families calls requireFamilies()
// first, because benchFamilies() reads the asset without checking for it; on false the run is
// already marked as skipped and the caller only has to return. Inputs of a digest are prepared
// before the loop, so the loop times the digest alone.
bool requireFamilies(benchmark::State &state)
{
    if (generatedAssets().exists(RootFamilyIndex::kAssetPath)) {
        return true;
    }
    state.SkipWithError("the generated root families are missing");
    return false;
}

// The index lives until the program ends, so references and pointers into it stay valid.
// largestFamily() relies on this when it returns a pointer.
const RootFamilyIndex &benchFamilies()
{
    static const RootFamilyIndex index = parseRootFamilies(AssetPacks::readBytes(RootFamilyIndex::kAssetPath, &generatedAssets()));
    return index;
}

// Scans all families on each call and returns null when there are none. The comparison is strict,
// so the first of several equally large families wins: sizes 3, 9, 9 give the second.
const RootFamily *largestFamily()
{
    const RootFamily *largest = nullptr;
    for (const RootFamily &family : benchFamilies().families) {
        if (!largest || family.members.size() > largest->members.size()) {
            largest = &family;
        }
    }
    return largest;
}

void BM_RootFamiliesLoadOnWorker(benchmark::State &state)
{
    if (!requireFamilies(state)) {
        return;
    }
    qsizetype families = 0;
    for (auto _ : state) {
        // A store of its own each pass: the read and the parse, as the first caller starts them.
        RootFamilyIndexStore store(&generatedAssets());
        // Waits for the worker to finish, so a pass covers the hand-over to the thread and back as
        // well as the read and the parse.
        const RootFamilyIndex::Shared index = runToEnd(store.load());
        families = index->families.size();
        benchmark::DoNotOptimize(index);
    }
    // The counters are worked out after the loop, so reading the asset again for its size and
    // parsing it for the shared index cost the timings nothing.
    state.counters["asset_MB"] = double(AssetPacks::readBytes(RootFamilyIndex::kAssetPath, &generatedAssets()).size()) / (1024.0 * 1024.0);
    state.counters["families"] = double(families);
    state.counters["ids"] = double(benchFamilies().index.size());
}
BENCHMARK(BM_RootFamiliesLoadOnWorker)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RootFamiliesParse(benchmark::State &state)
{
    if (!requireFamilies(state)) {
        return;
    }
    // The bytes are read once, before the loop. Set against the load above, the difference is what
    // reading and changing threads cost.
    const QByteArray bytes = AssetPacks::readBytes(RootFamilyIndex::kAssetPath, &generatedAssets());
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseRootFamilies(bytes));
    }
}
BENCHMARK(BM_RootFamiliesParse)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RootFamilyLookup(benchmark::State &state)
{
    if (!requireFamilies(state)) {
        return;
    }
    // Every filed id in turn, and one the index lacks.
    QStringList ids = benchFamilies().index.keys();
    ids.append(QStringLiteral("G9999"));
    // Walks the ids in order, so with n filed ids one look-up in n + 1 is the miss. The added id
    // also means the list is never empty, and ids[0] exists even for an empty index.
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(benchFamilies().familyFor(ids[next]));
        // Wraps to the start by a comparison, which adds less to a very short look-up than a
        // division would.
        next = next + 1 == ids.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_RootFamilyLookup);

void BM_RootFamilyOrbitOfTheLargestFamily(benchmark::State &state)
{
    if (!requireFamilies(state)) {
        return;
    }
    const RootFamily *family = largestFamily();
    // Both checks are needed: the pointer is null when there are no families, and last() below
    // requires at least one member.
    if (!family || family->members.isEmpty()) {
        state.SkipWithError("the asset holds no family");
        return;
    }
    // The last word in focus: it is appended after the first 24 and the rest folds.
    const QString focus = family->members.last().id;
    std::size_t nodes = 0;
    for (auto _ : state) {
        // The whole graph is built anew on each pass. The node count is carried out of the loop so
        // that it can be reported beside the size of the family, which shows how much was folded.
        const OrbitGraph graph = buildRootFamilyOrbitGraph(focus, Color::rgb(0x7A4FD0), *family);
        nodes = graph.nodes().size();
        benchmark::DoNotOptimize(graph);
    }
    state.counters["family_words"] = double(family->members.size());
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_RootFamilyOrbitOfTheLargestFamily)->Unit(benchmark::kMicrosecond);

// θεός in the Greek New Testament, from the generated lemma index.
const std::optional<LexemeStats> &theosStats()
{
    // A missing result is kept as well. If the index, its Greek part or the record is absent, each
    // step passes the absence on, and later benchmarks skip at once without loading again.
    static const std::optional<LexemeStats> stats = []() -> std::optional<LexemeStats> {
        const std::shared_ptr<const LexemeIndex> index = runToEnd(LexemeIndex::load());
        const LexemeCorpus *greek = index ? index->greek() : nullptr;
        const std::optional<LexemeRecord> record = greek ? greek->record(QStringLiteral("G2316")) : std::nullopt;
        if (!record) {
            return std::nullopt;
        }
        return LexemeStats::from(*greek, *record);
    }();
    return stats;
}

// Returns the id unchanged, so the digests get the callback they need without the cost of looking
// up names.
QString benchBookName(const QString &bookId)
{
    return bookId;
}

void BM_DigestHistoryRows(benchmark::State &state)
{
    // This first call may load the index and build the statistics. It comes before the loop, so
    // that work is not timed.
    if (!theosStats()) {
        state.SkipWithError("the generated lemma index lacks G2316");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(LexemeInsightDigests::historyRows(*theosStats(), benchBookName));
    }
}
BENCHMARK(BM_DigestHistoryRows)->Unit(benchmark::kMicrosecond);

void BM_DigestCanonDistributionRows(benchmark::State &state)
{
    if (!theosStats()) {
        state.SkipWithError("the generated lemma index lacks G2316");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(LexemeInsightDigests::canonDistributionRows(*theosStats(), benchBookName));
    }
}
BENCHMARK(BM_DigestCanonDistributionRows)->Unit(benchmark::kMicrosecond);

void BM_DigestAuthorShareRows(benchmark::State &state)
{
    if (!theosStats()) {
        state.SkipWithError("the generated lemma index lacks G2316");
        return;
    }
    // The shares are computed once outside the loop, which leaves only the writing of the rows to
    // be measured.
    const AuthorShare share = AuthorShare::from(*theosStats());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LexemeInsightDigests::authorShareRows(share));
    }
}
BENCHMARK(BM_DigestAuthorShareRows)->Unit(benchmark::kMicrosecond);

void BM_DigestCollocationRows(benchmark::State &state)
{
    const std::shared_ptr<const LexemeIndex> index = runToEnd(LexemeIndex::load());
    // The null checks come first, so a missing index or Greek corpus ends in the same skip as a
    // missing record.
    const std::optional<LexemeRecord> record = index && index->greek() ? index->greek()->record(QStringLiteral("G0026")) : std::nullopt;
    if (!record) {
        state.SkipWithError("the generated lemma index lacks G0026");
        return;
    }
    QStringList books;
    // Takes the books in the corpus's own order and keeps those where the word occurs. A book the
    // record does not list counts as 0 and drops out, so the load below asks for no book without a
    // hit.
    for (const QString &bookId : index->greek()->order) {
        if (record->byBook.value(bookId) > 0) {
            books.append(bookId);
        }
    }
    // The occurrences and the finder index are both loaded to the end here, since the collocation
    // field is built from the two together.
    const QList<LexemeOccurrence> occurrences = runToEnd(LexiconConcordance::instance().load(
        {QStringLiteral("TAGNT"), QStringLiteral("G0026"), books, QStringLiteral("kjv"), 0, std::nullopt, false}));
    const std::shared_ptr<const LexiconFinderIndex> finder = runToEnd(LexiconFinderIndex::load());
    const CollocationField field = LexemeCollocation::build(*finder, occurrences, QStringLiteral("G0026"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LexemeInsightDigests::collocationRows(field));
    }
    // The number of collocates is the size of the digest's input, without which the time per pass
    // says little.
    state.counters["collocates"] = double(field.collocates.size());
}
BENCHMARK(BM_DigestCollocationRows)->Unit(benchmark::kMicrosecond);

void BM_DigestRootFamilyRowsOfTheLargestFamily(benchmark::State &state)
{
    if (!requireFamilies(state)) {
        return;
    }
    // Found once before the loop, so the scan over all families is not part of the figure.
    const RootFamily *family = largestFamily();
    if (!family) {
        state.SkipWithError("the asset holds no family");
        return;
    }
    for (auto _ : state) {
        // The rows, the identity and the anchor are made in the same pass, so the reported time is
        // the sum of the three.
        benchmark::DoNotOptimize(LexemeInsightDigests::rootFamilyRows(*family));
        benchmark::DoNotOptimize(LexemeInsightDigests::rootFamilyIdentity(*family));
        benchmark::DoNotOptimize(LexemeInsightDigests::rootFamilyAnchor(*family));
    }
    state.counters["family_words"] = double(family->members.size());
}
BENCHMARK(BM_DigestRootFamilyRowsOfTheLargestFamily)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // There is no setup callback here: each asset is read by the first benchmark that asks for it,
    // so a filtered run loads only what it uses.
    return BenchSupport::runBenchmarks(argc, argv);
}
