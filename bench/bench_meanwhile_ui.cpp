// The Meanwhile sheet and the reader's date rail over the synthetic chronology of
// bench_chronology_data.h (with 200 passages crowded within reach of 1007 BC). Budgets: the
// sheet's first frame with 24 rows 20 ms (built, laid out and painted at 600 × 792); one
// rail frame (bands, cursor, label line) at 1400 px 0.5 ms; one zoom step (the window, its
// 40 ticks and the peek card rebuilt and painted) 1.5 ms; a passage heading's layout and
// paint 0.1 ms once its text is laid out. The sheet, the rail frame and the zoom step are
// measured again on the chronology the build ships ("Shipped"), at Matthew 8:1–4.

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/harmony_index.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/chronology_rail_views.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include "bench_chronology_data.h"
#include "bench_shipped_chronology.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace BenchChronology;

// Built on the first call and never deleted, so the pointer that both indexes below receive stays
// valid until the process ends.
FakeAssetSource &meanwhileAssets()
{
    static FakeAssetSource *assets = [] {
        auto *source = new FakeAssetSource;
        // Eras and passages are each wrapped in an object under their own key, while the harmony
        // is written out as it comes.
        source->add(ChronologyIndex::kErasAsset, QByteArray::fromStdString(Json{{"eras", syntheticEras()}}.dump()));
        source->add(ChronologyIndex::kPericopesAsset, QByteArray::fromStdString(Json{{"pericopes", crowdedPassages()}}.dump()));
        source->add(HarmonyIndex::kAsset, QByteArray::fromStdString(syntheticHarmony().dump()));
        return source;
    }();
    return *assets;
}

// The first call loads the index to the end before returning, so callers get a filled one. The
// benchmarks call it ahead of their timed loops, which keeps parsing out of the figures.
ChronologyIndex &chronology()
{
    static ChronologyIndex *index = [] {
        auto *loaded = new ChronologyIndex(&meanwhileAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        return loaded;
    }();
    return *index;
}

HarmonyIndex &harmony()
{
    static HarmonyIndex *index = [] {
        auto *loaded = new HarmonyIndex(&meanwhileAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        return loaded;
    }();
    return *index;
}

// Built by hand instead of being looked up in the index, and placed at the crowded year.
Pericope crowdedReference()
{
    Pericope reference;
    reference.book = QStringLiteral("reference");
    reference.startChapter = reference.endChapter = 1;
    reference.startVerse = 1;
    reference.endVerse = 10;
    reference.title = QStringLiteral("A passage in the crowded years");
    reference.low = kCrowdYear;
    // Eras count from 1 in steps of 400 years down from 2199, the fraction dropped: 1800 gives 1 +
    // 399 / 400 = 1, and 1799 gives 1 + 400 / 400 = 2.
    reference.era = 1 + (2199 - kCrowdYear) / 400;
    return reference;
}

// Shared by the synthetic and shipped runs. Each pass builds a new sheet, so nothing laid out in
// one pass is left for the next; both indexes must outlive the call.
void meanwhileSheetFirstFrame(benchmark::State &state, ChronologyIndex &index, HarmonyIndex &parallels, const Pericope &reference)
{
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading(prefs);
    QImage frame(600, 792, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes times;
    qsizetype rows = 0;
    for (auto _ : state) {
        times.start();
        auto sheet = std::make_unique<MeanwhileSheet>(reference, MeanwhileOpen{}, MeanwhileSources{&index, &parallels, &reading});
        // A sheet taller than the image is cut to 792 and a shorter one keeps its own height: 1100
        // becomes 792, 500 stays 500.
        sheet->resize(600, std::min(792, sheet->heightForWidth(600)));
        sheet->render(&frame);
        times.stop();
        rows = sheet->rows().size();
        // Tearing the sheet down is kept out of the benchmark's own clock too, not just out of the
        // pass times.
        state.PauseTiming();
        sheet.reset();
        // No event loop runs between passes, so objects given to deleteLater() would pile up; this
        // deletes them now, whichever object they belong to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    times.report(state, "frame");
    state.counters["rows"] = double(rows);
}

void BM_MeanwhileSheetFirstFrame(benchmark::State &state)
{
    meanwhileSheetFirstFrame(state, chronology(), harmony(), crowdedReference());
}
BENCHMARK(BM_MeanwhileSheetFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MeanwhileSheetFirstFrameShipped(benchmark::State &state)
{
    // The check comes first, so the shipped data is not asked for when the run is skipped.
    if (BenchShippedChronology::skipWithout(state)) {
        return;
    }
    meanwhileSheetFirstFrame(
        state, BenchShippedChronology::chronology(), BenchShippedChronology::harmony(), BenchShippedChronology::matthewEight());
}
BENCHMARK(BM_MeanwhileSheetFirstFrameShipped)->Unit(benchmark::kMillisecond);

// A rail at the top of a navigator's page, as the reader holds it.
struct RailHost
{
    // The synthetic chronology at a passage of its fourth book, or `index` at `pericope`.
    explicit RailHost(ChronologyIndex *index = nullptr, std::optional<Pericope> pericope = std::nullopt)
        : navigator(frames)
    {
        ChronologyIndex *shown = index ? index : &chronology();
        // The builder stores page and rail in the members, so rail is null until it has run. The
        // index is captured by value because the local pointer ends with the constructor.
        navigator.push(new PageRoute([this, shown](PageRoute &) {
            page = new QWidget;
            rail = new ChronologyRail(shown, &frames, &scheduler, page);
            rail->setGeometry(0, 60, 1400, int(ChronologyRailGeometry::kRailHeight));
            return page;
        }));
        navigator.resize(1400, 900);
        navigator.show();
        QCoreApplication::processEvents();
        // Without a pericope the passage comes from the synthetic chronology, even if another
        // index was given, so pass both together. If the book had fewer than six passages, value()
        // would yield a default one.
        rail->setPericope(pericope ? *pericope : chronology().forBook(QStringLiteral("book-3")).value(5));
        rail->setOnMeanwhile([] {});
    }

    // Members are destroyed in reverse order, so the ticker provider and the scheduler must stay
    // declared before the navigator, whose page holds a rail that points to both.
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    Navigator navigator;
    QWidget *page = nullptr;
    ChronologyRail *rail = nullptr;
};

void railFrame(benchmark::State &state, RailHost &host)
{
    QImage frame(1400, int(ChronologyRailGeometry::kRailHeight), QImage::Format_ARGB32_Premultiplied);
    // One untimed frame first, so that work done only on the first paint does not count.
    host.rail->render(&frame);
    for (auto _ : state) {
        host.rail->render(&frame);
        benchmark::ClobberMemory();
    }
}

void BM_ChronologyRailFrame(benchmark::State &state)
{
    RailHost host;
    railFrame(state, host);
}
BENCHMARK(BM_ChronologyRailFrame)->Unit(benchmark::kMicrosecond);

void BM_ChronologyRailFrameShipped(benchmark::State &state)
{
    if (BenchShippedChronology::skipWithout(state)) {
        return;
    }
    RailHost host(&BenchShippedChronology::chronology(), BenchShippedChronology::matthewEight());
    railFrame(state, host);
}
BENCHMARK(BM_ChronologyRailFrameShipped)->Unit(benchmark::kMicrosecond);

// Zooming needs the pointer to rest: it is placed mid-rail, then the fake scheduler is moved on by
// the dwell time, so no real time is spent waiting.
void railZoomStep(benchmark::State &state, RailHost &host)
{
    host.rail->updateFrom(QPointF(700, 10), 1400);
    host.scheduler.advance(std::chrono::milliseconds(ChronologyRail::kDwellMs));
    // Without an anchor the loop would time plain rail frames under the zoom step's name, so the
    // run ends with an error instead.
    if (!host.rail->zoomAnchor()) {
        state.SkipWithError("the rail did not zoom");
        return;
    }
    QImage railFrame(1400, int(ChronologyRailGeometry::kRailHeight), QImage::Format_ARGB32_Premultiplied);
    QImage peekFrame(260, 260, QImage::Format_ARGB32_Premultiplied);
    double x = 0;
    qsizetype ticks = 0;
    for (auto _ : state) {
        // The pointer moves on every pass, so no two steps in a row show the same place. It goes
        // 13, 26 and so on to 1404, just past the right edge, then back to 0.
        x = x >= 1400 ? 0 : x + 13;
        host.rail->updateFrom(QPointF(x, 10), 1400);
        host.rail->render(&railFrame);
        // The peek card can be absent; such a step times the rail alone.
        if (host.rail->peek()) {
            host.rail->peek()->render(&peekFrame);
        }
        ticks = host.rail->bands()->ticks().size();
    }
    state.counters["ticks"] = double(ticks);
}

void BM_ChronologyRailZoomStep(benchmark::State &state)
{
    // Declared before the host, so the policy holds from the rail's construction until after its
    // destruction.
    ScopedMotionPolicy still(false);
    RailHost host;
    railZoomStep(state, host);
}
BENCHMARK(BM_ChronologyRailZoomStep)->Unit(benchmark::kMicrosecond);

void BM_ChronologyRailZoomStepShipped(benchmark::State &state)
{
    if (BenchShippedChronology::skipWithout(state)) {
        return;
    }
    ScopedMotionPolicy still(false);
    RailHost host(&BenchShippedChronology::chronology(), BenchShippedChronology::matthewEight());
    railZoomStep(state, host);
}
BENCHMARK(BM_ChronologyRailZoomStepShipped)->Unit(benchmark::kMicrosecond);

void BM_PericopeHeadingLayoutAndPaint(benchmark::State &state)
{
    // A copy, so the long title and the confidence set below do not reach the shared index that
    // other benchmarks read.
    Pericope pericope = chronology().forBook(QStringLiteral("book-3")).value(5);
    pericope.title = QStringLiteral("The people cross the river on dry ground and set up twelve stones");
    pericope.confidence = QStringLiteral("disputed");
    const PericopeHeading heading(pericope, QFont(QStringLiteral("serif")), 18);
    QImage canvas(700, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    // Lays the text out before timing starts. The loop uses the same width of 660; another width
    // there could bring the text layout back into the figure.
    heading.paint(painter, QPointF(0, 0), 660);
    for (auto _ : state) {
        benchmark::DoNotOptimize(heading.height(660));
        heading.paint(painter, QPointF(0, 0), 660);
    }
}
BENCHMARK(BM_PericopeHeadingLayoutAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
