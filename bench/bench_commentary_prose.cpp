// How a commentary text is prepared for a card, without widgets: references put in modern
// form, editorial notes cut out and glossary terms found (the whole plan), over the
// generated Treasury of David, Matthew Henry and Scofield texts; and the century of a
// catalogue period.

#include "bench_commentary_texts.h"

#include "features/commentaries/domain/commentary_prose_plan.h"
#include "features/commentaries/domain/modernize_references.h"
#include "services/commentary/catalog_periods.h"

namespace {

// Shared body of the plan benchmarks below. Each caller fetches its text, already cleaned, before
// the loop starts, so unpacking, parsing and clean-up stay out of the measured time.
void runProsePlan(benchmark::State &state, const QString &text)
{
    // An empty text covers both an index that was not generated and a verse with no passage. The
    // helper has already marked the run as skipped, so returning before the loop is enough.
    if (BenchSupport::skipWithoutCommentary(state, text)) {
        return;
    }
    for (auto _ : state) {
        // A new set for each iteration, so none starts with terms marked by an earlier one.
        QSet<QString> marked;
        benchmark::DoNotOptimize(commentaryProsePlan(text, marked));
    }
    state.counters["characters"] = double(text.size());
}

void BM_ProsePlanTreasuryPsalm23(benchmark::State &state)
{
    runProsePlan(state, BenchSupport::generatedCommentaryText(QStringLiteral("tdavid"), QStringLiteral("Psalms"), 23, 1));
}
BENCHMARK(BM_ProsePlanTreasuryPsalm23)->Unit(benchmark::kMillisecond);

// The longest entry shipped.
void BM_ProsePlanTreasuryPsalm119(benchmark::State &state)
{
    runProsePlan(state, BenchSupport::generatedCommentaryText(QStringLiteral("tdavid"), QStringLiteral("Psalms"), 119, 1));
}
BENCHMARK(BM_ProsePlanTreasuryPsalm119)->Unit(benchmark::kMillisecond);

void BM_ProsePlanMatthewHenryTypical(benchmark::State &state)
{
    // The 2000 is compared with the raw length of each entry, while the text returned is the
    // cleaned one, so the `characters` counter can differ from the length that won.
    runProsePlan(state, BenchSupport::generatedCommentaryTextNear(QStringLiteral("mhcc"), 2000));
}
BENCHMARK(BM_ProsePlanMatthewHenryTypical)->Unit(benchmark::kMicrosecond);

// The most chained passes any entry of the three needs (the last pass changes nothing).
void BM_ChainedPassesOfTheWorstEntry(benchmark::State &state)
{
    if (!BenchSupport::generatedCommentary(QStringLiteral("mhcc"))) {
        state.SkipWithError("the commentaries were not generated (packs/commentaries)");
        return;
    }
    int worst = 0;
    qsizetype entries = 0;
    for (auto _ : state) {
        // Both totals restart with each iteration, so the counters describe one walk over the
        // three indexes and not a sum of several.
        worst = 0;
        entries = 0;
        for (const QString &id : {QStringLiteral("tdavid"), QStringLiteral("mhcc"), QStringLiteral("scofield")}) {
            const CommentaryCompactIndex *index = BenchSupport::generatedCommentary(id);
            for (const auto &chapters : index->entries) {
                for (const auto &verses : chapters) {
                    for (const auto &passages : verses) {
                        for (const CommentaryCompactEntry &entry : passages) {
                            int passes = 0;
                            // The index holds raw text, so it is cleaned here first, as
                            // `generatedCommentaryText` does for the other benchmarks. The
                            // measured time therefore includes the clean-up.
                            benchmark::DoNotOptimize(modernizeReferences(sanitizeCommentaryText(entry.text), &passes));
                            worst = std::max(worst, passes);
                            ++entries;
                        }
                    }
                }
            }
        }
    }
    state.counters["worst_chained_passes"] = worst;
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_ChainedPassesOfTheWorstEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CatalogPeriodCenturyNumber(benchmark::State &state)
{
    // Centuries, single years, year ranges and BC forms, plus a word without a number and a
    // missing period, so the inputs that carry no year are timed too.
    const QList<std::optional<QString>> periods{QStringLiteral("5th c."), QStringLiteral("4th century BC"), QStringLiteral("3rd C. b.c."),
        QStringLiteral("c. 1150"), QStringLiteral("1483\u20131546"), QStringLiteral("AD 1"), QStringLiteral("c. 150 BC"),
        QStringLiteral("12th c"), QStringLiteral("1706"), QStringLiteral("1869\u20131885"), QStringLiteral("Reformation"), std::nullopt};
    for (auto _ : state) {
        for (const std::optional<QString> &period : periods) {
            benchmark::DoNotOptimize(catalogPeriodCenturyNumber(period));
        }
    }
    // One iteration handles the whole list of 12 periods, so 1,000 iterations count as 12,000
    // items.
    state.SetItemsProcessed(state.iterations() * periods.size());
    // Seconds per text.
    state.counters["per_text"]
        = benchmark::Counter(double(periods.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CatalogPeriodCenturyNumber)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
