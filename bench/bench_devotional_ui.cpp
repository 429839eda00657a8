// The devotional home and its walk. The walk's text and values: `devotionalPullQuote` over
// a 40-paragraph letter whose greeting and short lines come first (budget: 0.3 ms), and a
// walk provider's answer for a day key it has already worked out (budget: 5 µs).

#include "bench_widget_main.h"

#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/domain/devotional_walk_text.h"

#include <benchmark/benchmark.h>

namespace {

// A letter as the early-church collections hold one: a greeting, short headings and
// fragments that a quote skips, then long paragraphs with runs of whitespace.
QStringList benchLetterParagraphs(int count)
{
    QStringList paragraphs;
    paragraphs.append(QStringLiteral("Ignatius, who is also called Theophorus, to the church which has obtained mercy:"));
    paragraphs.append(QStringLiteral("Grace and peace."));
    paragraphs.append(QStringLiteral("(Written from Smyrna)"));
    const QString sentence = QStringLiteral("I write to all the churches,   and  impress on\tall, that I shall willingly die for God. ");
    while (paragraphs.size() < count) {
        paragraphs.append(sentence.repeated(6));
    }
    return paragraphs;
}

void BM_WalkPullQuoteOfALetter(benchmark::State &state)
{
    const QStringList paragraphs = benchLetterParagraphs(40);
    for (auto _ : state) {
        benchmark::DoNotOptimize(devotionalPullQuote(paragraphs));
    }
}
BENCHMARK(BM_WalkPullQuoteOfALetter)->Unit(benchmark::kMicrosecond);

// The worst line for a quote: no paragraph qualifies, so all 40 are looked at.
void BM_WalkPullQuoteWithNoneQualifying(benchmark::State &state)
{
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i) {
        paragraphs.append(QStringLiteral("Dear brethren, remember the poor in all your prayers, as ye have done,"));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(devotionalPullQuote(paragraphs));
    }
}
BENCHMARK(BM_WalkPullQuoteWithNoneQualifying)->Unit(benchmark::kMicrosecond);

void BM_WalkProviderAnswerForAKeptKey(benchmark::State &state)
{
    HymnLibrary library;
    for (int i = 0; i < 600; ++i) {
        Hymn hymn;
        hymn.id = QStringLiteral("hymn-%1").arg(i, 4, 10, QLatin1Char('0'));
        hymn.title = QStringLiteral("Hymn %1").arg(i);
        library.hymns.append(hymn);
    }
    DevotionalDayHymnProviderDeps deps;
    deps.load = [library]() -> QCoro::Task<HymnLibrary> { co_return library; };
    deps.loadCatalog = []() -> QCoro::Task<HymnLibrary> { co_return HymnLibrary{}; };
    DevotionalDayHymnProvider provider(deps);
    // A month of day keys, each worked out once before the measure.
    QStringList keys;
    for (int day = 1; day <= 30; ++day) {
        keys.append(QStringLiteral("2026-06-%1").arg(day, 2, 10, QLatin1Char('0')));
        provider.value(keys.last());
    }
    QCoreApplication::processEvents();
    if (!provider.value(keys.first()).answered) {
        state.SkipWithError("the provider did not answer");
        return;
    }
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(provider.value(keys.at(next)).value.has_value());
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(BM_WalkProviderAnswerForAKeptKey)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
