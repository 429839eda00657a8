// The memory the lexeme page's AI readings keep for the process: after 50 words, each with
// its history, a comparison with the next word and four chart explanations, read back from
// the device's copies into the process's memory maps as a later run shows them. The
// readings are the emulator's canned ones, a few hundred characters each, about the size
// of the function's own.

#include "bench_support.h"

#include "emu_lexeme_insight_replies.h"
#include "features/lexicon/application/lexeme_chart_insight_service.h"
#include "features/lexicon/application/lexeme_insight_service.h"
#include "services/preferences/preference_store.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using BenchSupport::runToEnd;

namespace {

constexpr int kInsightBenchWords = 50;
const char *const kInsightBenchCharts[] = {"canon_distribution", "author_share", "collocation", "root_family"};

// Each word's readings differ in their texts, as real ones do, so no text is shared.
Json insightBenchVariant(Json value, const std::string &tag)
{
    if (value.is_string()) {
        return Json(value.get<std::string>() + " (" + tag + ")");
    }
    if (value.is_array() || value.is_object()) {
        for (auto &element : value) {
            element = insightBenchVariant(element, tag);
        }
    }
    return value;
}

QString insightBenchWord(int n)
{
    return QStringLiteral("G%1").arg(1000 + n, 4, 10, QLatin1Char('0'));
}

void fillInsightBenchStore(PreferenceStore &prefs)
{
    const Json chart = Json::parse(R"({"headline": "Most of its uses fall in John's Gospel and letters",
        "reading": [{"point": "It occurs 116 times; most often in 1 John (18)."}, {"point": "Next come John (7) and Romans (9)."}],
        "caution": "Counts follow the tagged text; a book's length weighs on its share."})");
    for (int n = 0; n < kInsightBenchWords; ++n) {
        const QString word = insightBenchWord(n);
        const std::string tag = word.toStdString();
        prefs.setString("li_cache_v1:" + LexemeHistoryInsightService::historyKey(word),
            toJsonString(insightBenchVariant(EmuLexemeInsight::historyOutput(), tag)));
        prefs.setString("li_cache_v1:compare:" + LexemeInsightService::compareKey({word, insightBenchWord(n + 1)}),
            toJsonString(insightBenchVariant(EmuLexemeInsight::compareOutput(), tag)));
        for (const char *name : kInsightBenchCharts) {
            prefs.setString("li_cache_v1:" + LexemeChartInsightService::chartKey(QString::fromLatin1(name), word),
                toJsonString(insightBenchVariant(chart, tag + name)));
        }
    }
}

void BM_LexemeInsightMemoryAfterFiftyWords(benchmark::State &state)
{
    double held = 0;
    int readings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LexemeInsightCommon::forgetAllForTesting();
        MemoryPreferenceStore prefs;
        fillInsightBenchStore(prefs);
        LexemeInsightDeps deps;
        deps.prefs = &prefs;
        LexemeInsightService compare(deps);
        LexemeHistoryInsightService history(deps);
        LexemeChartInsightService charts(deps);
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();

        readings = 0;
        for (int n = 0; n < kInsightBenchWords; ++n) {
            const QString word = insightBenchWord(n);
            readings += runToEnd(history.persisted(word)) ? 1 : 0;
            readings += runToEnd(compare.persistedCompare({word, insightBenchWord(n + 1)})) ? 1 : 0;
            for (const char *name : kInsightBenchCharts) {
                readings += runToEnd(charts.persistedChart(QString::fromLatin1(name), word)) ? 1 : 0;
            }
        }

        state.PauseTiming();
        held = double(mallinfo2().uordblks - before);
        state.ResumeTiming();
    }
    LexemeInsightCommon::forgetAllForTesting();
    state.counters["readings"] = readings;
    state.counters["held_KB"] = held / 1024.0;
    state.counters["per_word_KB"] = held / 1024.0 / kInsightBenchWords;
    state.counters["per_reading_B"] = readings > 0 ? held / readings : 0;
}
BENCHMARK(BM_LexemeInsightMemoryAfterFiftyWords)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
