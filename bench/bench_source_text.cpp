// The source-text alignment of one verse over the generated assets: a warm verse (its
// tagged book parsed, its English and tags cached) and a cold one, whose tagged book is
// read and parsed for the first time (Psalm 119 in the largest Hebrew book, Genesis 1,
// Romans 8, John 1), each with the word-study source warm, and once with every service fresh.

#include "bench_source_text_services.h"

#include <benchmark/benchmark.h>

#include <memory>

using BenchSupport::generatedAssets;
using BenchSupport::SourceTextServices;

namespace {

struct SourceTextVerse
{
    const char *book;
    int chapter;
    int verse;
    const char *translation;
};

const SourceTextVerse kSourceTextVerses[] = {
    {"john", 3, 16, "esv"},
    {"genesis", 1, 1, "kjv"},
    {"psalms", 119, 1, "bsb"},
    {"romans", 8, 1, "kjv"},
    {"john", 1, 1, "kjv"},
};

bool requireSourceText(benchmark::State &state)
{
    if (generatedAssets().exists(QStringLiteral("assets/tagged_text/TAHOT_psalms.json"))) {
        return true;
    }
    state.SkipWithError("the tagged text was not generated");
    return false;
}

void BM_AlignmentWarmVerse(benchmark::State &state)
{
    if (!requireSourceText(state)) {
        return;
    }
    const SourceTextVerse &v = kSourceTextVerses[state.range(0)];
    static SourceTextServices services;
    if (!services.load(v.book, v.chapter, v.verse, v.translation)) {
        state.SkipWithError("no alignment");
        return;
    }
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        benchmark::DoNotOptimize(services.load(v.book, v.chapter, v.verse, v.translation));
        passes.stop();
    }
    passes.report(state, "verse");
    state.SetLabel(QStringLiteral("%1 %2:%3 %4").arg(v.book).arg(v.chapter).arg(v.verse).arg(v.translation).toStdString());
}
BENCHMARK(BM_AlignmentWarmVerse)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The tagged book read and parsed anew each time; the English and its tags stay warm.
void BM_AlignmentColdTaggedBook(benchmark::State &state)
{
    if (!requireSourceText(state)) {
        return;
    }
    const SourceTextVerse &v = kSourceTextVerses[state.range(0)];
    static SourceTextServices services;
    services.load(v.book, v.chapter, v.verse, v.translation);
    for (auto _ : state) {
        state.PauseTiming();
        services.books = std::make_unique<LexemeTaggedBook>(LexemeTaggedBook::Deps{&generatedAssets(), {}});
        state.ResumeTiming();
        benchmark::DoNotOptimize(services.load(v.book, v.chapter, v.verse, v.translation));
    }
    state.SetLabel(QStringLiteral("%1 %2:%3 %4").arg(v.book).arg(v.chapter).arg(v.verse).arg(v.translation).toStdString());
}
BENCHMARK(BM_AlignmentColdTaggedBook)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every service fresh: the translation index and chapter, the word-study source's book and
// the tagged book are all read for the first time.
void BM_AlignmentColdServices(benchmark::State &state)
{
    if (!requireSourceText(state)) {
        return;
    }
    const SourceTextVerse &v = kSourceTextVerses[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        auto services = std::make_unique<SourceTextServices>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(services->load(v.book, v.chapter, v.verse, v.translation));
        state.PauseTiming();
        services.reset();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 %2:%3 %4").arg(v.book).arg(v.chapter).arg(v.verse).arg(v.translation).toStdString());
}
BENCHMARK(BM_AlignmentColdServices)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
