// The Witness map's views: the stemma of a six-unit verse built again after a tap (its
// graph kept), and one scrolled frame of a strip of 40 verse chips.

#include "bench_widget_main.h"

#include "features/insights/presentation/widgets/edition_verse_map_section.h"
#include "features/insights/presentation/widgets/edition_verse_stemma.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

std::shared_ptr<const QList<VariationUnit>> stemmaBenchUnits()
{
    auto units = std::make_shared<QList<VariationUnit>>();
    const QStringList sigla{
        QStringLiteral("WH"), QStringLiteral("Treg"), QStringLiteral("NA28"), QStringLiteral("RP"), QStringLiteral("NIV")};
    for (int u = 0; u < 6; ++u) {
        // The offsets rotate the five sigla so that each unit names four different ones and leaves
        // one out. Unit 0 has WH and Treg with the base, NA28 and RP with the alternatives, and no
        // NIV; unit 1 moves all of them on by one and leaves out WH.
        units->append(VariationUnit{QStringLiteral("λόγος %1").arg(u), {sigla.at(u % 5), sigla.at((u + 1) % 5)},
            {AltReading{QStringLiteral("–"), {sigla.at((u + 2) % 5)}, std::nullopt},
                AltReading{QStringLiteral("+ δὲ"), {sigla.at((u + 3) % 5)}, QStringLiteral("but")}}});
    }
    return units;
}

void BM_RebuildingTheStemmaAfterATap(benchmark::State &state)
{
    // The verse text contains the base reading of all six units, λόγος 0 to λόγος 5, in order.
    EditionVerseStemmaPanel panel({QStringLiteral("1:1"), 1, 1, stemmaBenchUnits(),
        QStringLiteral("λόγος 0 λόγος 1 λόγος 2 λόγος 3 λόγος 4 λόγος 5"), QStringLiteral("SBL"), true, false, nullptr});
    panel.resize(420, 1400);
    panel.show();
    // Takes the first layout and paint out of the timed loop.
    benchmark::DoNotOptimize(panel.grab());
    bool reading = false;
    for (auto _ : state) {
        reading = !reading;
        // Alternates between two ids so that each pass changes the selection; choosing the same
        // one again might leave nothing to redo.
        panel.select(reading ? QStringLiteral("u2r1") : QStringLiteral("w:WH"));
        benchmark::DoNotOptimize(panel.grab());
    }
    // Read after the loop. A graph that is kept leaves this number independent of the iterations,
    // while one rebuilt on every tap would make it grow with them.
    state.counters["graphBuilds"] = panel.graphBuilds();
}
BENCHMARK(BM_RebuildingTheStemmaAfterATap)->Unit(benchmark::kMillisecond);

void BM_ScrollingAStripOfFortyChips(benchmark::State &state)
{
    QList<int> verses;
    for (int verse = 1; verse <= 40; ++verse) {
        verses << verse;
    }
    EditionVerseChipStrip strip(3, verses, 1, [](int) {});
    strip.resize(420, strip.height());
    strip.show();
    benchmark::DoNotOptimize(strip.grab());
    QScrollBar *bar = strip.scroller()->horizontalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Moves on by 7 and wraps below the maximum: with a maximum of 100, 98 is followed by 105
        // % 100 = 5. When every chip fits, the maximum is 0, and std::max prevents a division by
        // zero; the step then stays at 0.
        step = (step + 7) % std::max(1, bar->maximum());
        bar->setValue(step);
        benchmark::DoNotOptimize(strip.grab());
    }
}
BENCHMARK(BM_ScrollingAStripOfFortyChips)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
