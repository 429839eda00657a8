// The readings assets over the generated Old Testament files: classifying every unit's
// alternative against its base (budget: 5 ms for about 1,260), parsing the largest readings
// file (budget: 5 ms) and one Hebrew versification lookup (budget: 1 µs).

#include "bench_support.h"

#include "constants/bible_books.h"
#include "features/insights/data/book_readings.h"
#include "features/insights/data/versification_maps.h"
#include "features/insights/domain/edition_verse_places.h"
#include "features/insights/domain/variant_readings.h"
#include "services/assets/asset_source.h"

namespace {

// Keeps the order of the book table and leaves out books without a generated file. With no files
// at all the list is empty, which the callers turn into a skipped run.
QStringList benchReadingsFiles()
{
    QStringList paths;
    for (const BibleBookEntry &book : bibleBookTable()) {
        const QString path = BookReadings::assetPath(book.id);
        if (BenchSupport::generatedAssets().exists(path)) {
            paths.append(path);
        }
    }
    return paths;
}

void BM_ClassifyEveryOldTestamentUnit(benchmark::State &state)
{
    // All files are parsed and their units flattened into one list before the loop, so the timing
    // covers classification alone.
    QList<VariationUnit> units;
    for (const QString &path : benchReadingsFiles()) {
        const BookReadings readings = BookReadings::parse(BenchSupport::generatedAssets().loadStringSync(path));
        for (const auto &verses : readings.units())
            for (const QList<VariationUnit> &list : verses)
                units.append(list);
    }
    if (units.isEmpty()) {
        state.SkipWithError("no generated readings");
        return;
    }
    int spelling = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reported below is the count of a single pass and
        // doesn't grow with the iterations.
        spelling = 0;
        for (const VariationUnit &unit : units)
            for (const AltReading &alt : unit.alts)
                spelling += classifyReading(alt.text, unit.base) == ReadingKind::spelling ? 1 : 0;
        benchmark::DoNotOptimize(spelling);
    }
    // Counts units, while the loop makes one call per alternative: a unit with two alternatives
    // costs two classifications but adds one here.
    state.counters["units"] = double(units.size());
    state.counters["spelling"] = double(spelling);
}
BENCHMARK(BM_ClassifyEveryOldTestamentUnit)->Unit(benchmark::kMillisecond);

void BM_ParseTheLargestReadingsFile(benchmark::State &state)
{
    // Size is measured in QString's UTF-16 units, not in bytes on disk. On a tie the first file
    // found stays, and an empty file is never chosen.
    QString largest;
    for (const QString &path : benchReadingsFiles()) {
        const QString text = BenchSupport::generatedAssets().loadStringSync(path);
        if (text.size() > largest.size())
            largest = text;
    }
    if (largest.isEmpty()) {
        state.SkipWithError("no generated readings");
        return;
    }
    for (auto _ : state) {
        // The result is a local of the loop body, so each pass also pays for freeing it.
        const BookReadings readings = BookReadings::parse(largest);
        benchmark::DoNotOptimize(readings.units().size());
    }
    state.counters["chars"] = double(largest.size());
}
BENCHMARK(BM_ParseTheLargestReadingsFile)->Unit(benchmark::kMillisecond);

void BM_HebrewVersificationLookup(benchmark::State &state)
{
    const OtVersification map = OtVersification::parse(BenchSupport::generatedAssets().loadStringSync(OtVersification::kAssetPath));
    if (map.isEmpty()) {
        state.SkipWithError("no generated versification");
        return;
    }
    const QString psalms = QStringLiteral("psalms");
    int verse = 0;
    for (auto _ : state) {
        // Runs from 1 to 20 and starts over: 0 gives 1, 19 gives 20, and 20 gives 1 again. The
        // lookups thus vary without any work to prepare them.
        verse = verse % 20 + 1;
        benchmark::DoNotOptimize(hebrewEditionPlace(map, psalms, 51, verse));
    }
}
BENCHMARK(BM_HebrewVersificationLookup)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
