// The reader screen opening John 3 (KJV) at 1280 × 800: the whole open with the book not
// yet read, the first layout of the tiles with the chapter in memory (also with the WEB
// beneath each verse), a relayout when nothing changed, a reading spot captured and
// restored once, and the resident memory with the KJV and WEB loaded and the reader at
// John 3. Uses the generated assets (set VELLUMAR_ASSET_ROOT to <build>/generated-assets
// when the bench build has none of its own).

#include "bench_reader_fixture.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_source.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/text_run_cache.h"
#include "utils/async.h"

#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

using BenchSupport::BenchReader;

// A tile per verse, alone or with the WEB beneath.
const BenchSupport::ReaderSetup kTiles{.verseByVerse = true};
const BenchSupport::ReaderSetup kParallelTiles{.verseByVerse = true, .parallelWeb = true};

std::unique_ptr<BibleJsonService> textService()
{
    BibleJsonService::Deps deps;
    deps.assets = &BenchSupport::generatedAssets();
    return std::make_unique<BibleJsonService>(deps);
}

void BM_OpenJohn3BookNotYetRead(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto service = textService();
        BibleJsonTextSource text(*service);
        state.ResumeTiming();
        BenchReader reader(text, kTiles);
        reader.openVerses();
        state.PauseTiming();
        reader.screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenJohn3BookNotYetRead)->Unit(benchmark::kMillisecond)->Iterations(10);

// The chapter is in memory: the reader is made, builds and lays out its tiles without
// waiting.
void BM_FirstLayoutChapterInMemory(benchmark::State &state)
{
    const bool coldTextRuns = state.range(0) != 0;
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    auto service = textService();
    BibleJsonTextSource text(*service);
    {
        BenchReader warm(text, kTiles);
        warm.openVerses();
    }
    for (auto _ : state) {
        if (coldTextRuns) {
            state.PauseTiming();
            TextRunCache::instance().clear();
            state.ResumeTiming();
        }
        // The screen made, built and its list laid out, as a first frame shows it.
        auto reader = std::make_unique<BenchReader>(text, kTiles);
        BibleScreenState &screen = reader->state();
        screen.buildNow();
        screen.list()->ensureLayout();
        state.PauseTiming();
        if (screen.section() != BibleScreenState::Section::verses) {
            state.SkipWithError("the chapter was not in memory");
        }
        reader.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLayoutChapterInMemory)->Arg(0)->Arg(1)->ArgName("cold_text_runs")->Unit(benchmark::kMillisecond);

// A rebuild that changes nothing (a store notified with the same values).
void BM_RelayoutNothingChanged(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    auto service = textService();
    BibleJsonTextSource text(*service);
    BenchReader reader(text, kTiles);
    reader.openVerses();
    BibleScreenState &screen = reader.state();
    for (auto _ : state) {
        screen.markNeedsBuild();
        screen.buildNow();
        screen.list()->ensureLayout();
    }
}
BENCHMARK(BM_RelayoutNothingChanged)->Unit(benchmark::kMicrosecond);

// The WEB's John 3 beneath each KJV verse, both chapters in memory: the screen made,
// built and laid out.
void BM_FirstLayoutWithParallelRows(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    auto service = textService();
    BibleJsonTextSource text(*service);
    for (const QString &id : {QStringLiteral("kjv"), QStringLiteral("web")}) {
        BenchSupport::runToEnd(service->loadBibleData(id));
        BenchSupport::runToEnd(service->getChapterVerses(QStringLiteral("john"), 3, id));
    }
    {
        BenchReader warm(text, kParallelTiles);
        warm.openVerses();
    }
    for (auto _ : state) {
        auto reader = std::make_unique<BenchReader>(text, kParallelTiles);
        BibleScreenState &screen = reader->state();
        screen.buildNow();
        screen.list()->ensureLayout();
        state.PauseTiming();
        bool secondShown = false;
        for (const RowSlot &slot : screen.list()->builtRows()) {
            if (auto *tile = dynamic_cast<VerseTileRow *>(slot.row); tile && tile->content().parallel) {
                secondShown = secondShown || !tile->content().parallel->content().placeholder;
            }
        }
        if (screen.section() != BibleScreenState::Section::verses || !secondShown) {
            state.SkipWithError("the chapters were not in memory");
        }
        reader.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLayoutWithParallelRows)->Unit(benchmark::kMillisecond);

// A translation switch's reading spot on the laid-out chapter: captured at the viewport
// top (verse 12, a third in) and one restore attempt's target found among the rows.
void BM_SpotCaptureAndOneRestoreAttempt(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    auto service = textService();
    BibleJsonTextSource text(*service);
    BenchReader reader(text, kTiles);
    reader.openVerses();
    BibleScreenState &screen = reader.state();
    ReaderScrollView *list = screen.list();
    list->jumpTo(list->pixels() + 900);
    list->ensureLayout();
    for (auto _ : state) {
        std::optional<double> offset = screen.spotRestoreOffsetNow(false);
        benchmark::DoNotOptimize(offset);
        if (!offset) {
            state.SkipWithError("no spot at the top");
            break;
        }
    }
}
BENCHMARK(BM_SpotCaptureAndOneRestoreAttempt)->Unit(benchmark::kMicrosecond);

// Resident memory of the process with the KJV and WEB loaded and the reader at John 3.
void BM_ResidentWithKjvAndWebAtJohn3(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    auto service = textService();
    BibleJsonTextSource text(*service);
    for (const QString &id : {QStringLiteral("kjv"), QStringLiteral("web")}) {
        auto load = share(service->loadBibleData(id));
        while (!load.isReady()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
        }
    }
    BenchReader reader(text, kTiles);
    reader.openVerses();
    auto web = share(service->getChapterVerses(QStringLiteral("john"), 3, QStringLiteral("web")));
    while (!web.isReady()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
    }
    double mb = 0;
    for (auto _ : state) {
        mb = BenchSupport::residentMb();
        benchmark::DoNotOptimize(mb);
    }
    state.counters["resident_MB"] = mb;
    // Every book of both in memory, as after reading through them.
    for (const QString &id : {QStringLiteral("kjv"), QStringLiteral("web")}) {
        for (const BibleBookMeta &book : service->getBibleIndex(id).books) {
            auto chapter = share(service->getChapterVerses(book.id, 1, id));
            while (!chapter.isReady()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
            }
        }
    }
    state.counters["resident_all_books_MB"] = BenchSupport::residentMb();
}
BENCHMARK(BM_ResidentWithKjvAndWebAtJohn3)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
