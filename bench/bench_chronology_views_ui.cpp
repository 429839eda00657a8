// The chronology's views over the synthetic chronology of bench_chronology_data.h and a
// synthetic set of 60 reigns and ministries. Budgets: the era page's first frame with its
// ~500 passages 40 ms (built, laid out and painted at 1400 × 900); the era gateway card's
// layout and paint 0.2 ms; the patriarch chart of 20 lives and the synchronism chart of 60
// figures each 1 ms to lay out and paint at 600 pixels. The era page, the gateway card and
// the synchronism chart are measured again on the chronology the build ships ("Shipped").

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/patriarch_index.h"
#include "features/chronology/presentation/screens/era_screen.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "features/chronology/presentation/widgets/patriarch_chart.h"
#include "features/chronology/presentation/widgets/synchronism_chart.h"
#include "services/assets/asset_source.h"
#include "shared/navigation/app_router.h"

#include "bench_chronology_data.h"
#include "bench_shipped_chronology.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

FakeAssetSource &chronologyViewAssets()
{
    static FakeAssetSource *assets = [] {
        auto *source = new FakeAssetSource;
        source->add(ChronologyIndex::kErasAsset, QByteArray::fromStdString(Json{{"eras", BenchChronology::syntheticEras()}}.dump()));
        source->add(
            ChronologyIndex::kPericopesAsset, QByteArray::fromStdString(Json{{"pericopes", BenchChronology::syntheticPassages()}}.dump()));
        // 20 lives over 2,100 years, every fifth with a second reading of its birth.
        Json lives = Json::array();
        for (int i = 0; i < 20; ++i) {
            Json life{{"name", "Patriarch " + std::to_string(i + 1)}, {"born", 1 + i * 100}, {"died", 1 + i * 100 + 400 + (i % 7) * 70},
                {"lane", i < 10 ? "genesis5" : "genesis11"}};
            if (i % 5 == 4) {
                life["bornTo"] = 1 + i * 100 + 60;
            }
            lives.push_back(std::move(life));
        }
        source->add(PatriarchIndex::kAsset,
            QByteArray::fromStdString(Json{{"source", "Synthetic lives"}, {"figures", lives}, {"marks", {{"flood", 1657}}}}.dump()));
        // 60 reigns and ministries over 931–586 BC, a third to each lane.
        Json figures = Json::array();
        const char *lanes[] = {"judah", "israel", "prophets"};
        for (int i = 0; i < 60; ++i) {
            const int from = 931 - i * 5;
            figures.push_back(Json{{"name", "Figure " + std::to_string(i + 1)}, {"lane", lanes[i % 3]}, {"from", from},
                {"to", std::max(586, from - 10 - (i % 9) * 4)}});
        }
        source->add(FigureIndex::kAsset, QByteArray::fromStdString(Json{{"source", "Synthetic reigns"}, {"figures", figures}}.dump()));
        return source;
    }();
    return *assets;
}

template<typename Index>
Index &loadedChartIndex()
{
    static Index *index = [] {
        auto *loaded = new Index(&chronologyViewAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        return loaded;
    }();
    return *index;
}

ChronologyIndex &loadedChronology()
{
    static ChronologyIndex *index = [] {
        auto *loaded = new ChronologyIndex(&chronologyViewAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        // The order in time is kept for the run; the page's first frame reads it as kept.
        (void)loaded->sequence();
        return loaded;
    }();
    return *index;
}

// The era with the most passages.
int busiestEra(const ChronologyIndex &index, int *count)
{
    QHash<int, int> counts;
    for (const Pericope &p : index.sequence()) {
        ++counts[p.era];
    }
    int best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(best)) {
            best = it.key();
        }
    }
    *count = counts.value(best);
    return best;
}

void eraPageFirstFrame(benchmark::State &state, ChronologyIndex &index)
{
    int passages = 0;
    const int eraId = busiestEra(index, &passages);
    StackRouter router;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        auto screen = std::make_unique<EraScreen>(eraId, &router, &index);
        screen->resize(1400, 900);
        screen->render(&frame);
        times.stop();
        state.PauseTiming();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    times.report(state, "frame");
    state.counters["passages"] = passages;
}

void BM_EraPageFirstFrame(benchmark::State &state)
{
    BenchSupport::target(state, "time", 40);
    ChronologyIndex &index = loadedChronology();
    if (!index.isLoaded()) {
        state.SkipWithError("the synthetic chronology did not load");
        return;
    }
    eraPageFirstFrame(state, index);
}
BENCHMARK(BM_EraPageFirstFrame)->Unit(benchmark::kMillisecond);

void BM_EraPageFirstFrameShipped(benchmark::State &state)
{
    BenchSupport::target(state, "time", 40);
    if (BenchShippedChronology::skipWithout(state)) {
        return;
    }
    // The order in time is kept for the run; the page's first frame reads it as kept.
    (void)BenchShippedChronology::chronology().sequence();
    eraPageFirstFrame(state, BenchShippedChronology::chronology());
}
BENCHMARK(BM_EraPageFirstFrameShipped)->Unit(benchmark::kMillisecond);

void eraGatewayCardLayoutAndPaint(benchmark::State &state, const BibleEra &era)
{
    QImage canvas(700, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (auto _ : state) {
        const EraGatewayCard card(era);
        benchmark::DoNotOptimize(card.height(680));
        card.paint(painter, QPointF(10, 0), 680);
    }
}

void BM_EraGatewayCardLayoutAndPaint(benchmark::State &state)
{
    BibleEra era = BibleEra::fromJson(BenchChronology::syntheticEras()[1]);
    era.reading = QStringLiteral("Genesis 12–50, Job");
    for (int i = 0; i < 5; ++i) {
        era.world.append({QStringLiteral("An event of the wider world, told in a line or two of text"), 2000 - i * 40});
    }
    eraGatewayCardLayoutAndPaint(state, era);
}
BENCHMARK(BM_EraGatewayCardLayoutAndPaint)->Unit(benchmark::kMicrosecond);

// The fourth age, whose reading names the most books.
void BM_EraGatewayCardLayoutAndPaintShipped(benchmark::State &state)
{
    if (BenchShippedChronology::skipWithout(state)) {
        return;
    }
    eraGatewayCardLayoutAndPaint(state, BenchShippedChronology::chronology().eraById(4).value_or(BibleEra{}));
}
BENCHMARK(BM_EraGatewayCardLayoutAndPaintShipped)->Unit(benchmark::kMicrosecond);

// A repaint of a card already laid out at its width, as the reader's scroll frames paint it.
void BM_EraGatewayCardRepaint(benchmark::State &state)
{
    BibleEra era = BibleEra::fromJson(BenchChronology::syntheticEras()[1]);
    for (int i = 0; i < 5; ++i) {
        era.world.append({QStringLiteral("An event of the wider world, told in a line or two of text"), 2000 - i * 40});
    }
    QImage canvas(700, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    const EraGatewayCard card(era);
    for (auto _ : state) {
        benchmark::DoNotOptimize(card.height(680));
        card.paint(painter, QPointF(10, 0), 680);
    }
}
BENCHMARK(BM_EraGatewayCardRepaint)->Unit(benchmark::kMicrosecond);

template<typename Chart, typename Index>
void chartLayoutAndPaint(benchmark::State &state, Index &index = loadedChartIndex<Index>())
{
    if (!index.loaded()) {
        state.SkipWithError("the chart data did not load");
        return;
    }
    Chart chart(&index);
    const int height = chart.heightForWidth(600);
    chart.resize(600, height);
    QImage canvas(600, std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart.heightForWidth(600));
        chart.render(&canvas);
    }
    state.counters["height"] = height;
}

void BM_PatriarchChart20Lives(benchmark::State &state)
{
    chartLayoutAndPaint<PatriarchChart, PatriarchIndex>(state);
}
BENCHMARK(BM_PatriarchChart20Lives)->Unit(benchmark::kMicrosecond);

void BM_SynchronismChart60Figures(benchmark::State &state)
{
    chartLayoutAndPaint<SynchronismChart, FigureIndex>(state);
}
BENCHMARK(BM_SynchronismChart60Figures)->Unit(benchmark::kMicrosecond);

void BM_SynchronismChartShipped(benchmark::State &state)
{
    static FigureIndex *shipped = [] {
        auto *loaded = new FigureIndex(&BenchSupport::generatedAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        return loaded;
    }();
    chartLayoutAndPaint<SynchronismChart, FigureIndex>(state, *shipped);
    state.counters["figures"] = double(shipped->figures().size());
}
BENCHMARK(BM_SynchronismChartShipped)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
