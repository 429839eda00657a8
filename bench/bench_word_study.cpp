// Word study's hot paths over the generated assets: the lexicon lookups (cached, not yet
// cached with the lexicon decoded, and the cold read and decode of each built-in
// lexicon), the fast step of a word lookup in a parsed book, the first parse of KJV John,
// the Strong's index over every KJV book and the decode of the KJV Strong's aggregates.

#include "bench_support.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/usfm_source.h"
#include "services/word_study/word_study_service.h"
#include "utils/json_table.h"

#include <benchmark/benchmark.h>

#include <memory>

using BenchSupport::runToEnd;

namespace {

const QString kJohn = QStringLiteral("assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm");

using BenchSupport::generatedAssets;

Task<WordStudyResult> awaited(SharedFuture<WordStudyResult> future)
{
    co_return co_await future;
}

bool requireGenerated(benchmark::State &state, const QString &path)
{
    if (generatedAssets().exists(path)) {
        return true;
    }
    state.SkipWithError("the generated word-study assets are missing");
    return false;
}

LexiconService &sharedLexicon()
{
    static LexiconService lexicon(LexiconServiceDeps{&generatedAssets(), nullptr, nullptr, nullptr, nullptr});
    return lexicon;
}

WordStudyServiceDeps serviceDeps(BibleJsonService *text)
{
    WordStudyServiceDeps deps;
    deps.assets = &generatedAssets();
    deps.text = text;
    deps.lexicon = &sharedLexicon();
    return deps;
}

BibleJsonService &sharedText()
{
    static BibleJsonService text(BibleJsonService::Deps{&generatedAssets(), nullptr, nullptr, {}, {}});
    return text;
}

void BM_LookupByStrongCached(benchmark::State &state)
{
    if (!requireGenerated(state, QStringLiteral("assets/lexicons/greek-backup.json"))) {
        return;
    }
    LexiconService &lexicon = sharedLexicon();
    runToEnd(lexicon.lookupByStrong(QStringLiteral("G0025")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(runToEnd(lexicon.lookupByStrong(QStringLiteral("G0025"))));
    }
}
BENCHMARK(BM_LookupByStrongCached)->Unit(benchmark::kNanosecond);

// A preferred order bypasses the entry cache: every call does the work of a number not
// yet cached, over a decoded lexicon.
void BM_LookupByStrongDecoded(benchmark::State &state)
{
    if (!requireGenerated(state, QStringLiteral("assets/lexicons/greek-backup.json"))) {
        return;
    }
    LexiconService &lexicon = sharedLexicon();
    const QStringList preferred{QStringLiteral("greek-backup")};
    runToEnd(lexicon.lookupByStrong(QStringLiteral("G0025"), preferred));
    const QStringList numbers{QStringLiteral("G0025"), QStringLiteral("G2316"), QStringLiteral("G3056"), QStringLiteral("G4102")};
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(runToEnd(lexicon.lookupByStrong(numbers.at(i++ % numbers.size()), preferred)));
    }
}
BENCHMARK(BM_LookupByStrongDecoded)->Unit(benchmark::kMicrosecond);

// The read and decode on a worker, and the first answer, of one built-in lexicon.
void BM_LexiconColdLoad(benchmark::State &state, const char *sourceId, const char *number)
{
    const QString id = QString::fromLatin1(sourceId);
    if (!requireGenerated(state, LexiconService::lexiconAssetPaths().value(id))) {
        return;
    }
    for (auto _ : state) {
        LexiconService lexicon(LexiconServiceDeps{&generatedAssets(), nullptr, nullptr, nullptr, nullptr});
        const auto entry = runToEnd(lexicon.lookupByStrong(QString::fromLatin1(number), {id}));
        if (!entry || entry->sourceId != id) {
            state.SkipWithError("the lexicon did not answer");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * generatedAssets().read(LexiconService::lexiconAssetPaths().value(id))->size());
}
BENCHMARK_CAPTURE(BM_LexiconColdLoad, greek_backup, "greek-backup", "G0025")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LexiconColdLoad, greek_primary, "greek-primary", "G0025")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LexiconColdLoad, hebrew_backup, "hebrew-backup", "H7225")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LexiconColdLoad, hebrew_bdb, "hebrew-bdb", "H7225")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LookupWordFastParsedBook(benchmark::State &state)
{
    if (!requireGenerated(state, kJohn)) {
        return;
    }
    WordStudyService service(serviceDeps(&sharedText()));
    const auto awaitFast = [&service](int verse, const char *word) {
        const WordLookup lookup = service.lookupWord(QStringLiteral("john"), 3, QString::fromUtf8(word), 0, QStringLiteral("kjv"), verse);
        runToEnd(awaited(lookup.full));
        return runToEnd(awaited(lookup.fast));
    };
    // The book parsed, the entry and the aggregates loaded once.
    if (awaitFast(16, "loved").strongNumber != QStringLiteral("G0025")) {
        state.SkipWithError("John 3:16 \"loved\" did not resolve");
        return;
    }
    // Every verse of the chapter once, full steps included: the word's occurrence list is
    // read once here, not in the measured loop.
    for (int v = 1; v <= 36; ++v) {
        awaitFast(v, "world");
    }
    int verse = 1;
    for (auto _ : state) {
        const WordLookup lookup = service.lookupWord(QStringLiteral("john"), 3, QStringLiteral("world"), 0, QStringLiteral("kjv"), verse);
        benchmark::DoNotOptimize(runToEnd(awaited(lookup.fast)));
        verse = verse % 36 + 1;
    }
}
BENCHMARK(BM_LookupWordFastParsedBook)->Unit(benchmark::kMicrosecond);

void BM_FirstParseKjvJohn(benchmark::State &state)
{
    if (!requireGenerated(state, kJohn)) {
        return;
    }
    qint64 verses = 0;
    for (auto _ : state) {
        const QByteArray bytes = AssetPacks::readBytes(kJohn, &generatedAssets());
        const QList<ParsedUsfmVerse> parsed = UsfmSource::parseUsfm(QString::fromUtf8(bytes));
        verses += parsed.size();
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetItemsProcessed(verses);
}
BENCHMARK(BM_FirstParseKjvJohn)->Unit(benchmark::kMillisecond);

// Every KJV book read and parsed (on workers), then indexed by number.
void BM_StrongIndexBuildKjv(benchmark::State &state)
{
    if (!requireGenerated(state, kJohn)) {
        return;
    }
    WordStudyResult love;
    love.word = QStringLiteral("loved");
    love.normalizedWord = QStringLiteral("loved");
    love.strongNumber = QStringLiteral("G0025");
    love.hasStrongNumber = true;
    love.languageLabel = QStringLiteral("Greek");
    love.sourceId = QStringLiteral("kjv");
    qint64 found = 0;
    for (auto _ : state) {
        WordStudyService service(serviceDeps(&sharedText()));
        found = runToEnd(service.ensureFullOccurrences(love)).occurrences.size();
    }
    state.counters["G0025 verses"] = double(found);
}
BENCHMARK(BM_StrongIndexBuildKjv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_StrongAggregatesDecodeKjv(benchmark::State &state)
{
    if (!requireGenerated(state, QStringLiteral("assets/word_study/strong_index_kjv.json"))) {
        return;
    }
    for (auto _ : state) {
        WordStudyService service(serviceDeps(&sharedText()));
        benchmark::DoNotOptimize(runToEnd(service.renderingTotalForStrong(QStringLiteral("G0025"), QStringLiteral("kjv"))));
    }
}
BENCHMARK(BM_StrongAggregatesDecodeKjv)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
