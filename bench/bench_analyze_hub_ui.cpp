// The analyze hub's cards and list screens to their first frame: a rail of five classic
// pairs, a grid of the 24 pairs at 700 px, the featured card and one frame of its turning
// ring, the see-all lists of the pairs and of every generated cluster, and Browse topics.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/classic_pairs_pool.h"
#include "features/analyze/presentation/screens/analyze_list_screens.h"
#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/widgets/animated_gradient_border.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>

namespace {

void BM_AnalyzePairsRailFirstFrame(benchmark::State &state)
{
    const QList<AnalysisPair> pairs = kClassicPairsPool().mid(0, 5);
    for (auto _ : state) {
        std::unique_ptr<AnalyzeRail> rail(analyzeClassicRail(
            pairs, 24, [](const AnalysisPair &) {}, [] {}));
        rail->resize(420, rail->sizeHint().height());
        benchmark::DoNotOptimize(rail->grab());
    }
}
BENCHMARK(BM_AnalyzePairsRailFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeCardGridLayout24(benchmark::State &state)
{
    QList<QWidget *> cards;
    for (const AnalysisPair &pair : kClassicPairsPool()) {
        cards.append(analyzeClassicCard(pair, [] {}));
    }
    AnalyzeCardGrid grid(126, cards, 20, 10);
    grid.resize(740, grid.heightForWidth(740));
    grid.show();
    int width = 740;
    for (auto _ : state) {
        // Alternate widths so every pass lays the 24 cards out again.
        width = width == 740 ? 741 : 740;
        grid.resize(width, grid.heightForWidth(width));
        benchmark::DoNotOptimize(grid.cards().back()->geometry());
    }
}
BENCHMARK(BM_AnalyzeCardGridLayout24)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeFeaturedCardFirstFrame(benchmark::State &state)
{
    FeaturedVerse verse = fixedFeaturedVerse();
    for (auto _ : state) {
        AnalyzeFeaturedCard card(verse, [] {});
        card.resize(420, card.heightForWidth(420) > 0 ? card.heightForWidth(420) : 240);
        benchmark::DoNotOptimize(card.grab());
    }
}
BENCHMARK(BM_AnalyzeFeaturedCardFirstFrame)->Unit(benchmark::kMillisecond);

// The frame alone, around an empty body: how much of the card's first frame is the ring's.
void BM_AnalyzeFeaturedShellFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        AnalyzeFeaturedShell shell(
            QStringLiteral("TODAY \u00B7 INTERPRETIVE ANALYSIS"), [] {}, new QWidget);
        shell.resize(420, 240);
        benchmark::DoNotOptimize(shell.grab());
    }
}
BENCHMARK(BM_AnalyzeFeaturedShellFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeFeaturedRingFrame(benchmark::State &state)
{
    AnalyzeFeaturedCard card(fixedFeaturedVerse(), [] {});
    card.resize(420, 240);
    QImage target(card.size(), QImage::Format_ARGB32_Premultiplied);
    AnimatedGradientBorder *ring = card.shell()->border();
    for (auto _ : state) {
        QPainter painter(&target);
        ring->render(&painter);
    }
}
BENCHMARK(BM_AnalyzeFeaturedRingFrame)->Unit(benchmark::kMicrosecond);

// A see-all list built, loaded and painted.
void benchSeeAllFirstFrame(benchmark::State &state, AnalyzeSeeAllKind kind)
{
    setLogEcho(false);
    int rows = 0;
    for (auto _ : state) {
        AnalyzeSeeAllScreen screen(kind);
        screen.resize(420, 900);
        screen.show();
        while (screen.isLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        benchmark::DoNotOptimize(screen.grab());
        rows = int(screen.rows().size());
    }
    state.counters["rows"] = rows;
}

void BM_AnalyzeSeeAllPairsFirstFrame(benchmark::State &state)
{
    benchSeeAllFirstFrame(state, AnalyzeSeeAllKind::pairs);
}
BENCHMARK(BM_AnalyzeSeeAllPairsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeSeeAllClustersFirstFrame(benchmark::State &state)
{
    benchSeeAllFirstFrame(state, AnalyzeSeeAllKind::clusters);
}
BENCHMARK(BM_AnalyzeSeeAllClustersFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeBrowseTopicsFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        AnalyzeBrowseTopicsScreen screen;
        screen.resize(420, 900);
        screen.show();
        benchmark::DoNotOptimize(screen.grab());
    }
}
BENCHMARK(BM_AnalyzeBrowseTopicsFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
