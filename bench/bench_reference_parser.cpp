// Reading typed references: the parser against the book names of the loaded KJV index
// (the app's usual case), for a short alias, a plural-rule name and the printed form of
// the first verse of every book. Uses the generated KJV index when the build has it, else
// the canonical book list.

#include "bench_support.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"

#include <benchmark/benchmark.h>

using BenchSupport::runToEnd;

namespace {

const char *namesLabel()
{
    static const char *label = [] {
        try {
            runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
            return "KJV index";
        } catch (...) {
            return "canonical books";
        }
    }();
    return label;
}

void BM_Parse(benchmark::State &state, const char *text)
{
    state.SetLabel(namesLabel());
    const QString input = QString::fromUtf8(text);
    for (auto _ : state) {
        auto parsed = BibleReferenceParser::parse(input);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK_CAPTURE(BM_Parse, jn_3_16, "Jn 3:16")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, revelations_22, "Revelations 22")->Unit(benchmark::kMicrosecond);

// "Genesis 1:1" ... "Revelation 1:1", as lists print them: each a full-name look-up.
void BM_ParsePrintedFirstVerses(benchmark::State &state)
{
    state.SetLabel(namesLabel());
    QStringList printed;
    for (const BibleBookMeta &book : BibleReferenceParser::bookList()) {
        printed.append(book.name + QStringLiteral(" 1:1"));
    }
    for (auto _ : state) {
        int found = 0;
        for (const QString &text : printed) {
            found += BibleReferenceParser::parse(text).has_value() ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * printed.size());
}
BENCHMARK(BM_ParsePrintedFirstVerses)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
