// The rule places: parsing the generated places asset, reading one place of a tagged book
// already loaded (a Greek and a Hebrew one), painting the English of a 40-token verse, and
// the generator's places step over both generated corpora.

#include "bench_support.h"

#include "features/lexicon/application/grammar/grammar_english_paint.h"
#include "features/lexicon/application/grammar/grammar_place_reading.h"
#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"

#ifdef VELLUMAR_BENCH_ASSETGEN
#include "grammar_places_generator.h"
#endif

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

// Times four stages of the grammar places work, from parsing the index to generating it. The
// parse, read and generator benchmarks take their input from the generated assets and skip with an
// error when it is absent; the paint benchmark builds its own. Both place readings go through
// readPlaceBench, which does one untimed read before its loop so that the loop finds the stores
// filled.
const QString kBenchPlacesPath = QStringLiteral("assets/lexicons/grammar_places.json");

std::function<QMetaObject::Connection(std::function<void()>)> benchNoPackChanges()
{
    // No subscription is made: the callback is discarded and the returned connection is empty,
    // which gives the stores the hook they need without an asset pack service.
    return [](std::function<void()>) { return QMetaObject::Connection(); };
}

void BM_ParseGrammarPlaces(benchmark::State &state)
{
    // The file is read once, outside the loop, so disk access stays out of the parse time.
    const std::optional<QByteArray> bytes = generatedAssets().read(kBenchPlacesPath);
    if (!bytes) {
        state.SkipWithError("the places asset was not generated");
        return;
    }
    for (auto _ : state) {
        GrammarPlaces index = parseGrammarPlaces(*bytes);
        benchmark::DoNotOptimize(index);
    }
    state.counters["asset_kb"] = double(bytes->size()) / 1024.0;
}
BENCHMARK(BM_ParseGrammarPlaces)->Unit(benchmark::kMillisecond);

// A place of a book whose tagged text and the structure are loaded already, as on a places
// screen after its first row.
void readPlaceBench(benchmark::State &state, const char *rule, GrammarPlace place, int lens)
{
    // One Greek book stands for the whole tagged corpus here: the Hebrew run makes the same check
    // before it goes on.
    if (!generatedAssets().exists(QStringLiteral("assets/tagged_text/TAGNT_titus.json"))) {
        state.SkipWithError("the tagged text was not generated");
        return;
    }
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), benchNoPackChanges()});
    GrammarStructureStore structure(GrammarAssetDeps{&generatedAssets(), benchNoPackChanges()});
    // The sources are bare pointers, so both stores must be declared before them and live through
    // the loop.
    const GrammarPlaceSources sources{&books, &structure};
    const QString ruleId = QString::fromLatin1(rule);
    // This discarded read loads the book and the structure. Without it the first timed pass would
    // include that load. The stores are local, so each call of the function starts cold and needs
    // it again.
    runToEnd(readGrammarPlace(ruleId, place, lens, sources));
    for (auto _ : state) {
        std::optional<GrammarPlaceReading> reading = runToEnd(readGrammarPlace(ruleId, place, lens, sources));
        benchmark::DoNotOptimize(reading);
    }
}

void BM_ReadGrammarPlaceGreek(benchmark::State &state)
{
    readPlaceBench(state, "greek.sharp", GrammarPlace{QStringLiteral("titus"), 2, 13}, 1);
}
BENCHMARK(BM_ReadGrammarPlaceGreek)->Unit(benchmark::kMicrosecond);

void BM_ReadGrammarPlaceHebrew(benchmark::State &state)
{
    readPlaceBench(state, "hebrew.construct-chain", GrammarPlace{QStringLiteral("genesis"), 47, 9}, 0);
}
BENCHMARK(BM_ReadGrammarPlaceHebrew)->Unit(benchmark::kMicrosecond);

// 20 words and 20 spaces over 20 source words, five matches of three words each.
void BM_PaintEnglish40Tokens(benchmark::State &state)
{
    QStringList source;
    for (int i = 0; i < 20; ++i) {
        // Words 0, 5, 10 and 15 share one number, and the rest are unique, such as G1007 for word
        // 7. The repeats give the painter English words with four possible source words.
        source.append(i % 5 == 0 ? QStringLiteral("G3588") : QStringLiteral("G%1").arg(1000 + i, 4, 10, QLatin1Char('0')));
    }
    QList<GrammarMatch> matches;
    for (int m = 0; m < 5; ++m) {
        GrammarMatch match;
        match.rule.id = QStringLiteral("greek.bench");
        // Match 0 takes words 0, 1 and 3, and match 4 takes 16, 17 and 19, the last valid index.
        // Word 4m + 2 belongs to no match, so some words stay without a rule.
        match.grammarSlots.append(GrammarSlot{QStringLiteral("W"), {m * 4, m * 4 + 1, m * 4 + 3}, std::nullopt});
        matches.append(match);
    }
    const GrammarReading reading = GrammarReading::withMatches(GrammarVerse(), matches);
    QList<PaintEnglishToken> english;
    for (int i = 0; i < 20; ++i) {
        // 7 and 20 share no factor, so i * 7 % 20 visits each source word once but out of order:
        // 0, 7, 14, 1, 8 and so on. The English order therefore differs from the source order.
        english.append(PaintEnglishToken{true, source.at((i * 7) % 20)});
        english.append(PaintEnglishToken{false, std::nullopt});
    }
    for (auto _ : state) {
        QList<int> painted = paintEnglish(english, source, reading, 0);
        benchmark::DoNotOptimize(painted);
    }
}
BENCHMARK(BM_PaintEnglish40Tokens)->Unit(benchmark::kMicrosecond);

#ifdef VELLUMAR_BENCH_ASSETGEN
// Every generated tagged book, both corpora, with the generated structure.
void BM_GrammarPlacesGenerator(benchmark::State &state)
{
    QList<LexemeIndexBuilder::TaggedBook> books;
    // The first root that yields any books is used alone; books from several roots are not merged.
    for (const QString &root : generatedAssets().roots()) {
        books = LexemeIndexBuilder::readTaggedBooks(root);
        if (!books.isEmpty()) {
            break;
        }
    }
    if (books.isEmpty()) {
        state.SkipWithError("the tagged text was not generated");
        return;
    }
    // If the structure asset is absent, build() gets an empty byte array and the benchmark still
    // runs.
    const QByteArray structure = generatedAssets().read(QStringLiteral("assets/lexicons/grammar_structure.json")).value_or(QByteArray());
    for (auto _ : state) {
        GrammarPlacesGenerator::Output out = GrammarPlacesGenerator::build(books, structure);
        benchmark::DoNotOptimize(out);
    }
    state.counters["books"] = double(books.size());
}
// A single pass is timed by the wall clock, which also counts time the CPU clock of this thread
// would leave out.
BENCHMARK(BM_GrammarPlacesGenerator)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
#endif

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
