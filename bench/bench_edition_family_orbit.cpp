// The family map of a chapter's editions: building it with its 420-round layout for the
// thirteen Greek and Hebrew editions over 51 verses, and for seven.

#include "bench_support.h"

#include "features/insights/domain/edition_family_orbit.h"

#include <benchmark/benchmark.h>

namespace {

const char *const kFamilyBenchIds[]
    = {"sblgnt", "srgnt", "gnt1904", "wh", "tisch", "byz", "tr", "wlc", "miqra", "aleppo", "swete", "onkelos-free", "local"};

// `editions` rows of 51 verses, each reading a few verses its own way.
EditionWitnesses familyBenchComparison(int editions)
{
    EditionWitnesses comparison;
    comparison.bookId = QStringLiteral("john");
    comparison.chapter = 1;
    comparison.baseEdition = QStringLiteral("sblgnt");
    for (int verse = 1; verse <= 51; ++verse) {
        comparison.verses << verse;
    }
    for (int e = 0; e < editions; ++e) {
        EditionWitness row;
        row.id = QString::fromLatin1(kFamilyBenchIds[e]);
        row.abbreviation = row.id.toUpper();
        row.name = row.id;
        for (int verse = 1; verse <= 51; ++verse) {
            const bool own = e > 0 && (verse * 7 + e * 3) % (4 + e) == 0;
            row.texts.insert(verse,
                QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος καὶ ὁ λόγος ἦν πρὸς τὸν θεόν στίχος %1%2")
                    .arg(verse)
                    .arg(own ? QStringLiteral(" ἄλλως") : QString()));
            row.readings.insert(verse, own ? WitnessReading::differs : WitnessReading::agrees);
        }
        comparison.rows.append(row);
    }
    return comparison;
}

void BM_BuildEditionFamilyOrbit(benchmark::State &state)
{
    const EditionWitnesses comparison = familyBenchComparison(int(state.range(0)));
    const EditionMapPalette palette = editionMapPalette(true);
    for (auto _ : state) {
        EditionFamilyOrbit orbit = buildEditionFamilyOrbit(comparison, palette);
        benchmark::DoNotOptimize(orbit.graph);
    }
}
BENCHMARK(BM_BuildEditionFamilyOrbit)->Arg(7)->Arg(13)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
