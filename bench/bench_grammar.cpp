// The grammar engine over the generated tagged Greek New Testament: the reading of every
// verse with the whole Greek table, the same with every one of the 32 entries running the
// one-article matcher (an estimate of the table once every family matches), building a
// grammar verse from a 30-word row, and the cold load of the largest tagged books.

#include "bench_support.h"

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "services/asset_packs/asset_packs.h"

#include <QDir>

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

// Every verse row of the Greek New Testament, all editions, read once.
const QList<LexemeVerse> &greekRows()
{
    static const QList<LexemeVerse> rows = [] {
        QList<LexemeVerse> out;
        LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
        for (const QString &root : generatedAssets().roots()) {
            const QDir folder(root + QStringLiteral("/assets/tagged_text"));
            for (const QString &name : folder.entryList({QStringLiteral("TAGNT_*.json")}, QDir::Files, QDir::Name)) {
                const QString bookId = name.mid(6).chopped(5);
                out.append(*runToEnd(books.book(bookId, LexemeTaggedBook::kGreek, std::nullopt)));
            }
            if (!out.isEmpty()) {
                break;
            }
        }
        return out;
    }();
    return rows;
}

// The rows as grammar verses of the critical text, built once.
const QList<GrammarVerse> &greekVerses()
{
    static const QList<GrammarVerse> verses = [] {
        QList<GrammarVerse> out;
        for (const LexemeVerse &row : greekRows()) {
            out.append(grammarVerseOfRow(row, 1, false, std::nullopt));
        }
        return out;
    }();
    return verses;
}

bool requireGreek(benchmark::State &state)
{
    if (!greekVerses().isEmpty()) {
        return true;
    }
    state.SkipWithError("the generated tagged Greek text is missing");
    return false;
}

void readEveryVerse(benchmark::State &state, const std::vector<GrammarRuleDef> *table)
{
    if (!requireGreek(state)) {
        return;
    }
    const QList<GrammarVerse> &verses = greekVerses();
    qsizetype matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const GrammarVerse &verse : verses) {
            // A fresh copy, so that no lookup computed in an earlier pass is reused.
            const GrammarVerse fresh(verse.chapter, verse.verse, false, std::nullopt, verse.words);
            const GrammarReading reading = table ? grammarReadingOver(fresh, *table) : GrammarReading::of(fresh);
            matches += reading.matches.size();
            benchmark::DoNotOptimize(reading);
        }
    }
    state.counters["verses"] = double(verses.size());
    state.counters["matches"] = double(matches);
    state.counters["us_per_verse"]
        = benchmark::Counter(double(verses.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GrammarReadingEveryGreekVerse(benchmark::State &state)
{
    readEveryVerse(state, nullptr);
}
BENCHMARK(BM_GrammarReadingEveryGreekVerse)->Unit(benchmark::kMillisecond);

// 32 entries that all run the one-article matcher, the family with the longest walk so
// far: what the reading costs once every entry has a matcher of its own.
void BM_GrammarReadingEveryGreekVerseAllRulesEstimate(benchmark::State &state)
{
    static const std::vector<GrammarRuleDef> table = [] {
        std::vector<GrammarRuleDef> rules;
        const GrammarRuleDef &sharp = *grammarRuleDefOf(QStringLiteral("greek.sharp"));
        for (const GrammarRuleDef &def : kGreekGrammarRules()) {
            rules.push_back(GrammarRuleDef{def.rule, sharp.match});
        }
        return rules;
    }();
    readEveryVerse(state, &table);
}
BENCHMARK(BM_GrammarReadingEveryGreekVerseAllRulesEstimate)->Unit(benchmark::kMillisecond);

void BM_GrammarVerseOfRow30Words(benchmark::State &state)
{
    if (!requireGreek(state)) {
        return;
    }
    const LexemeVerse *row = nullptr;
    for (const LexemeVerse &candidate : greekRows()) {
        if (candidate.tokens.size() == 30) {
            row = &candidate;
            break;
        }
    }
    if (!row) {
        state.SkipWithError("no verse of 30 words");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(grammarVerseOfRow(*row, 1, false, std::nullopt));
    }
}
BENCHMARK(BM_GrammarVerseOfRow30Words)->Unit(benchmark::kMicrosecond);

// A book read as a reader's first request finds it: a fresh store each pass, the read and
// the parse on the worker, measured to the moment the UI loop holds the verses.
void taggedBookColdLoad(benchmark::State &state, const QString &bookId, const QString &corpus)
{
    const QString path = QStringLiteral("assets/tagged_text/%1_%2.json").arg(corpus, bookId);
    if (!generatedAssets().exists(path)) {
        state.SkipWithError("the generated tagged book is missing");
        return;
    }
    for (auto _ : state) {
        LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
        benchmark::DoNotOptimize(runToEnd(books.book(bookId, corpus, std::nullopt)));
    }
    state.counters["asset_MB"] = double(AssetPacks::readBytes(path, &generatedAssets()).size()) / (1024.0 * 1024.0);
}

void BM_TaggedBookColdLoadLuke(benchmark::State &state)
{
    taggedBookColdLoad(state, QStringLiteral("luke"), LexemeTaggedBook::kGreek);
}
BENCHMARK(BM_TaggedBookColdLoadLuke)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TaggedBookColdLoadPsalms(benchmark::State &state)
{
    taggedBookColdLoad(state, QStringLiteral("psalms"), LexemeTaggedBook::kHebrew);
}
BENCHMARK(BM_TaggedBookColdLoadPsalms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TaggedBookColdLoadJeremiah(benchmark::State &state)
{
    taggedBookColdLoad(state, QStringLiteral("jeremiah"), LexemeTaggedBook::kHebrew);
}
BENCHMARK(BM_TaggedBookColdLoadJeremiah)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
