// The library screen's "Installed" view with 20 items of each storage kind (Bible audio,
// commentaries, creeds, letters, hymns) and the four lexicon packs: its first painted
// frame at 1400 × 900 (two columns) and at 420 × 860, the rebuild and frame after a
// storage notification, and one progress step of the restore sheet with its frame.
// Translations are read from their packs' folders, which a benchmark leaves alone, so
// that section shows its empty line.

#include "bench_library_rig.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/library_installed_kit.h"
#include "features/library/presentation/widgets/library_restore_sheet.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

// A window of `size` holding a new library screen.
QWidget *benchLibraryWindow(BenchLibraryRig &rig, QSize size, LibraryScreen **screen)
{
    auto *window = new QWidget;
    window->resize(size);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    *screen = new LibraryScreen(rig.deps());
    layout->addWidget(*screen);
    return window;
}

void BM_LibraryInstalledFirstFrame(benchmark::State &state)
{
    setLogEcho(false);
    BenchLibraryRig rig;
    const QSize size(int(state.range(0)), int(state.range(1)));
    BenchSupport::PassTimes passes;
    int rows = 0;
    int columns = 0;
    for (auto _ : state) {
        passes.start();
        LibraryScreen *screen = nullptr;
        QWidget *window = benchLibraryWindow(rig, size, &screen);
        window->show();
        benchmark::DoNotOptimize(window->grab());
        passes.stop();
        rows = 0;
        for (QWidget *section : screen->installedView()->sections()) {
            rows += int(section->findChildren<LibraryInstalledRow *>().size());
        }
        columns = int(screen->installedView()->columns().size());
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    passes.report(state, "frame");
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
}
BENCHMARK(BM_LibraryInstalledFirstFrame)->Args({1400, 900})->Args({420, 860})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryRebuildAfterStorageNotification(benchmark::State &state)
{
    setLogEcho(false);
    BenchLibraryRig rig;
    LibraryScreen *screen = nullptr;
    QWidget *window = benchLibraryWindow(rig, QSize(int(state.range(0)), 900), &screen);
    window->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->grab());
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The hymnal installed again: the storage notifies and the screen rebuilds.
        BenchSupport::runToEnd(rig.hymns.install(rig.lastHymnal));
        benchmark::DoNotOptimize(window->grab());
        passes.stop();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    passes.report(state, "rebuild");
    delete window;
}
BENCHMARK(BM_LibraryRebuildAfterStorageNotification)->Arg(1400)->Arg(420)->Unit(benchmark::kMillisecond)->UseRealTime();

Task<RestoreResult> benchLibraryRestoreNeverEnds(std::function<void(double)> progress, std::function<void(int, int)> done)
{
    benchmark::DoNotOptimize(progress);
    benchmark::DoNotOptimize(done);
    const Promise<void> never;
    const SharedFuture<void> waiting = never.future();
    co_await waiting;
    co_return RestoreResult();
}

void BM_LibraryRestoreSheetProgressStep(benchmark::State &state)
{
    setLogEcho(false);
    RestorableLibrary library;
    for (int i = 0; i < 3; ++i) {
        library.items.append(RestorableItem{QStringLiteral("commentary"), QStringLiteral("c%1").arg(i), 4194304, {}});
    }
    _LibraryRestoreSheet sheet(library, [](RestorableLibrary, std::function<void(double)> progress, std::function<void(int, int)> done) {
        return benchLibraryRestoreNeverEnds(std::move(progress), std::move(done));
    });
    sheet.resize(640, sheet.heightForWidth(640));
    sheet.show();
    sheet.startRestore();
    sheet.setItemsDone(1);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(sheet.grab());
    BenchSupport::PassTimes passes;
    int step = 0;
    for (auto _ : state) {
        passes.start();
        step = (step + 1) % 100;
        sheet.setItemFraction(step / 100.0);
        benchmark::DoNotOptimize(sheet.grab());
        passes.stop();
    }
    passes.report(state, "step");
}
BENCHMARK(BM_LibraryRestoreSheetProgressStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
