// The dictionary's hot paths over the generated English headword index: the decode of the
// index, a word's key once the index is in memory, and the candidate keys and noun forms
// of a word alone. Per-word figures use a mix of printed KJV words (inflected, capitalised,
// punctuated, possessive, a phrase).

#include "bench_support.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/word_study/dictionary_keys.h"
#include "services/word_study/dictionary_service.h"

#include <benchmark/benchmark.h>

using BenchSupport::runToEnd;

namespace {

// Both the existence check and the read use this path, so a bench that passes the check reads the
// same asset it looked for.
const QString kIndex = QStringLiteral("assets/dictionary/en.json");

using BenchSupport::generatedAssets;

const QStringList &words()
{
    // Sixteen entries, built on the first call and returned by reference, so the loops do not
    // build strings again for each pass.
    static const QStringList list
        = {QStringLiteral("Loveth"), QStringLiteral("mercies"), QStringLiteral("begotten"), QStringLiteral("“Faith,”"),
            QStringLiteral("Saviour's"), QStringLiteral("honours"), QStringLiteral("running"), QStringLiteral("holiest"),
            QStringLiteral("blessedness"), QStringLiteral("humbly"), QStringLiteral("sitteth"), QStringLiteral("world;"),
            QStringLiteral("whosoever"), QStringLiteral("lovedst"), QStringLiteral("Jerusalem"), QStringLiteral("two words")};
    return list;
}

void BM_DictionaryIndexDecode(benchmark::State &state)
{
    // Without the generated index there is nothing to decode. The run is marked as failed and left
    // before the loop, so no figure is reported for missing input.
    if (!generatedAssets().exists(kIndex)) {
        state.SkipWithError("the generated dictionary index is missing");
        return;
    }
    // Read once outside the loop, so the figure is the decode alone, without file access.
    const QByteArray bytes = AssetPacks::readBytes(kIndex, &generatedAssets());
    qsizetype keys = 0;
    for (auto _ : state) {
        const SortedTextSet index = DictionaryService::decodeIndex(bytes);
        // Kept outside the loop so that the size of the decoded index is still at hand for the
        // counter.
        keys = index.size();
        benchmark::DoNotOptimize(keys);
    }
    state.counters["keys"] = double(keys);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DictionaryIndexDecode)->Unit(benchmark::kMillisecond);

void BM_DictionaryKeyForLoadedIndex(benchmark::State &state)
{
    if (!generatedAssets().exists(kIndex)) {
        state.SkipWithError("the generated dictionary index is missing");
        return;
    }
    // The library may enter this function several times while it settles the iteration count. A
    // static service keeps its index in memory across those entries.
    static DictionaryService dictionary(DictionaryServiceDeps{&generatedAssets(), nullptr, nullptr});
    // This first lookup brings the index into memory before timing starts; its answer is not used.
    runToEnd(dictionary.hasEntry(QStringLiteral("en"), QStringLiteral("love")));
    for (auto _ : state) {
        for (const QString &word : words()) {
            benchmark::DoNotOptimize(runToEnd(dictionary.keyFor(QStringLiteral("en"), word)));
        }
    }
    // One iteration covers all 16 words, so the time shown is for 16 lookups, while the items
    // figure is per word.
    state.SetItemsProcessed(state.iterations() * words().size());
}
BENCHMARK(BM_DictionaryKeyForLoadedIndex)->Unit(benchmark::kMicrosecond);

void BM_DictionaryCandidates(benchmark::State &state)
{
    // No service and no index are involved here, so this bench runs without the generated assets.
    for (auto _ : state) {
        for (const QString &word : words()) {
            benchmark::DoNotOptimize(DictionaryKeys::candidates(QStringLiteral("en"), word));
        }
    }
    state.SetItemsProcessed(state.iterations() * words().size());
}
BENCHMARK(BM_DictionaryCandidates)->Unit(benchmark::kMicrosecond);

void BM_DictionaryNounForms(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &word : words()) {
            benchmark::DoNotOptimize(DictionaryKeys::nounForms(word));
        }
    }
    state.SetItemsProcessed(state.iterations() * words().size());
}
BENCHMARK(BM_DictionaryNounForms)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
