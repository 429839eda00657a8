// The plate index over a synthetic pack of 2,000 plates in 600 chapters (no artwork data
// ships): the whole load with both decoders on the worker, its share on the UI thread, the
// verse-marker lookup and a plate's derived credit and licence deed.

#include "bench_plates_data.h"
#include "bench_support.h"

#include "features/plates/application/plate_index.h"
#include "services/assets/asset_source.h"

#include <benchmark/benchmark.h>

namespace {

FakeAssetSource &benchPlateAssets()
{
    static FakeAssetSource *assets = [] {
        auto *source = new FakeAssetSource;
        source->add(PlateIndex::kIndexAsset, BenchPlatesData::indexJson());
        source->add(PlateIndex::kCaptionsAsset, BenchPlatesData::captionsJson());
        return source;
    }();
    return *assets;
}

void BM_PlateIndexLoad(benchmark::State &state)
{
    int chapters = 0;
    for (auto _ : state) {
        PlateIndex index(PlateIndex::Deps{&benchPlateAssets()});
        BenchSupport::runToEnd(index.ensureLoaded());
        chapters = index.isLoaded() ? 1 : 0;
        benchmark::DoNotOptimize(chapters);
    }
    state.counters["loaded"] = chapters;
}
BENCHMARK(BM_PlateIndexLoad)->Unit(benchmark::kMillisecond);

// What the UI thread does of a load: the records and their order.
void BM_PlateIndexRecordsAndOrder(benchmark::State &state)
{
    const QList<Json> rows = decodePlateIndexRows(QString::fromUtf8(BenchPlatesData::indexJson()));
    qsizetype chapters = 0;
    for (auto _ : state) {
        chapters = PlateIndex::byChapter(rows).size();
        benchmark::DoNotOptimize(chapters);
    }
    state.counters["chapters"] = double(chapters);
    state.counters["plates"] = double(rows.size());
}
BENCHMARK(BM_PlateIndexRecordsAndOrder)->Unit(benchmark::kMillisecond);

void BM_PlateMarkersForVerse(benchmark::State &state)
{
    PlateIndex index(PlateIndex::Deps{&benchPlateAssets()});
    BenchSupport::runToEnd(index.ensureLoaded());
    int verse = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        verse = verse % 31 + 1;
        found += index.markersForVerse(QStringLiteral("book3"), 1 + verse % 50, verse).size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_PlateMarkersForVerse)->Unit(benchmark::kMicrosecond);

void BM_PlateCreditAndLicence(benchmark::State &state)
{
    PlateEntry plate;
    plate.artist = QStringLiteral("Rembrandt van Rijn");
    plate.dateText = QStringLiteral("c. 1650, oil on panel");
    plate.licence = QStringLiteral("CC BY-SA 3.0 Unported");
    for (auto _ : state) {
        QString credit = plate.credit();
        QString deed = plate.licenceUrl();
        benchmark::DoNotOptimize(credit);
        benchmark::DoNotOptimize(deed);
    }
}
BENCHMARK(BM_PlateCreditAndLicence)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
