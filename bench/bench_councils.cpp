// The councils' data side over the synthetic index of bench_councils_data.h (seven councils,
// 40 documents, 30 terms, 50 figures). Budgets: the index's decode from its text 5 ms;
// `statusFor` of one council 20 µs (every council card asks it as it is built).

#include "bench_figures.h"
#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/councils/application/council_index.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/letters/application/letter_download_service.h"
#include "services/assets/asset_source.h"

#include "bench_councils_data.h"

#include <QSet>

#include <benchmark/benchmark.h>

namespace {

// Answers from sets in memory, as the downloaded-letters store and the library do.
class CouncilsBenchLetters final : public LetterDownloadService
{
public:
    QSet<QString> downloaded;
    bool isTextDownloaded(const QString &letterId) const override { return downloaded.contains(letterId); }
};

class CouncilsBenchConfessions final : public ConfessionOfflinePackService
{
public:
    QSet<QString> offline;
    bool isTextOffline(const QString &documentId) const override { return offline.contains(documentId); }
};

void BM_CouncilIndexDecode(benchmark::State &state)
{
    FakeAssetSource assets;
    const QByteArray text = toJsonBytes(BenchCouncils::syntheticIndex());
    assets.add(CouncilIndex::kAssetPath, text);
    int councils = 0;
    for (auto _ : state) {
        const CouncilIndex index = CouncilIndex::read(assets);
        councils = int(index.councils().size());
        benchmark::DoNotOptimize(councils);
    }
    state.counters["councils"] = councils;
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_CouncilIndexDecode)->Unit(benchmark::kMillisecond);

void BM_CouncilOfflineStatus(benchmark::State &state)
{
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(BenchCouncils::syntheticIndex()));
    const CouncilIndex index = CouncilIndex::read(assets);
    CouncilsBenchLetters letters;
    CouncilsBenchConfessions confessions;
    for (int i = 0; i < 40; i += 2) {
        letters.downloaded.insert(QStringLiteral("letter-%1").arg(i + 1));
        confessions.offline.insert(QStringLiteral("document-%1").arg(i));
    }
    CouncilOfflinePackService service(CouncilOfflinePackDeps{&confessions, &letters, nullptr});
    const Council council = index.councils().first();
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.statusFor(council));
    }
    state.counters["documents"] = double(council.documents.size());
}
BENCHMARK(BM_CouncilOfflineStatus)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runPlainBenchmarks(argc, argv);
}
