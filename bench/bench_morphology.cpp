// The morphology decoder and the grammar tags over every token of the generated tagged
// Greek and Hebrew books.

#include "bench_support.h"

#include "features/lexicon/application/grammar/greek_tag.h"
#include "features/lexicon/application/grammar/hebrew_tag.h"
#include "features/lexicon/application/morphology_decoder.h"
#include "services/asset_packs/asset_packs.h"
#include "utils/json_table.h"

#include <QDir>

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;

namespace {

// One token as the tag parsers take it: code is column 2 of a row and raw is column 0. Either is
// empty when its cell holds no string.
struct Word
{
    QString code;
    QString raw;
    bool hebrew = false;
};

// Every token of both corpora, read once.
const QList<Word> &allWords()
{
    // The first call pays for reading and parsing, and later calls return the same list. The
    // benchmarks call requireWords before their loops, which keeps the file work out of the
    // timing.
    static const QList<Word> words = [] {
        QList<Word> out;
        for (const QString &root : generatedAssets().roots()) {
            const QDir folder(root + QStringLiteral("/assets/tagged_text"));
            for (const QString &name : folder.entryList({QStringLiteral("TAGNT_*.json"), QStringLiteral("TAHOT_*.json")}, QDir::Files)) {
                const JsonTable book
                    = parseJsonTable(AssetPacks::readBytes(QStringLiteral("assets/tagged_text/") + name, &generatedAssets()));
                // The prefix of the file name settles the language for every token of the book;
                // the rows themselves are not asked.
                const bool hebrew = name.startsWith(QLatin1String("TAHOT"));
                for (const JsonTable &chapter : book) {
                    for (const JsonTable &verse : chapter) {
                        for (const JsonTable &row : verse) {
                            // The size is tested before column 2 is touched, so a row of two cells
                            // gives an empty code and still counts as a token.
                            const QString code = row.size() > 2 && row[2].is_string() ? qs(row[2].get<std::string>()) : QString();
                            out.append(Word{code, row[0].is_string() ? qs(row[0].get<std::string>()) : QString(), hebrew});
                        }
                    }
                }
            }
            // The first root that yields tokens ends the search, so books present under two roots
            // are not counted twice.
            if (!out.isEmpty()) {
                break;
            }
        }
        return out;
    }();
    return words;
}

// On false the error is already recorded, and the caller must return before its loop and counters.
bool requireWords(benchmark::State &state)
{
    if (!allWords().isEmpty()) {
        return true;
    }
    state.SkipWithError("the generated tagged books are missing");
    return false;
}

void BM_DecodeEveryToken(benchmark::State &state)
{
    if (!requireWords(state)) {
        return;
    }
    const QList<Word> &words = allWords();
    for (auto _ : state) {
        for (const Word &word : words) {
            benchmark::DoNotOptimize(MorphologyDecoder::decode(word.code));
        }
    }
    state.SetItemsProcessed(state.iterations() * words.size());
    // The rate multiplies by the iterations and divides by the time, and the inversion turns that
    // into seconds per token: 1000 tokens in a pass of 1 ms give 0.000001.
    state.counters["ns_per_code"]
        = benchmark::Counter(double(words.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeEveryToken)->Unit(benchmark::kMillisecond);

void BM_GrammarTags(benchmark::State &state)
{
    if (!requireWords(state)) {
        return;
    }
    const QList<Word> &words = allWords();
    for (auto _ : state) {
        for (const Word &word : words) {
            // The Hebrew parser needs the raw text beside the code, while the Greek one works from
            // the code alone.
            if (word.hebrew) {
                benchmark::DoNotOptimize(HebrewTag::parse(word.code, word.raw));
            } else {
                benchmark::DoNotOptimize(GreekTag::parse(word.code));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * words.size());
    state.counters["ns_per_tag"]
        = benchmark::Counter(double(words.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GrammarTags)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
