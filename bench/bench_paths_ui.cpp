// The catechism mode's path list: the Heidelberg Catechism's 33 paths (the longest built-in
// set) under the heading and the continue card to their first frame at 1400 × 900
// (budget: 40 ms), one tile's paint (budget: 0.3 ms) and a frame of a tile lifting under
// the pointer (budget: 2 ms).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/paths_home_cards.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/press_bounce.h"

#include <QEnterEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QList<StudyPath> benchHeidelbergPaths()
{
    static const QList<StudyPath> paths = [] {
        MemoryPreferenceStore prefs;
        ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
        ConfessionStorageService storage(ConfessionStorageDeps{&prefs});
        ConfessionLibraryService library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs});
        try {
            return buildPaths(BenchSupport::runToEnd(library.loadDocument(QStringLiteral("heidelberg-catechism"))));
        } catch (const std::exception &) {
            return QList<StudyPath>();
        }
    }();
    return paths;
}

// Ten paths done, the eleventh begun, the rest locked.
PathListTileInputs benchTile(const QList<StudyPath> &paths, qsizetype i)
{
    PathListTileInputs tile;
    tile.path = paths.at(i);
    const int n = tile.path.index;
    tile.state = n <= 10 ? PathTileState::done : (n == 11 ? PathTileState::active : PathTileState::locked);
    if (n <= 10) {
        tile.progress = PathProgress{true, 0, 4, 5, 1, 1, 1};
    } else if (n == 11) {
        tile.progress = PathProgress{false, 2, 2, 5, 0, 0, 1};
    }
    tile.isFirst = i == 0;
    tile.isLast = i == paths.size() - 1;
    tile.previousDone = n - 1 >= 1 && n - 1 <= 10;
    tile.nextDone = n + 1 <= 10;
    tile.onTap = [] {};
    return tile;
}

void BM_PathListFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    const QList<StudyPath> paths = benchHeidelbergPaths();
    if (paths.isEmpty()) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(24, 16, 24, 16);
        column->setSpacing(16);
        column->addWidget(new PathsIntro(window.get()));
        column->addWidget(new PathsContinueCard(PathsContinueInputs{paths.at(10), PathProgress{false, 2, 2, 5, 0, 0, 1},
                                                    PathsContinueMode::resume, "Heidelberg Catechism", [] {}},
            window.get()));
        auto *tiles = new QVBoxLayout;
        tiles->setSpacing(0);
        for (qsizetype i = 0; i < paths.size(); ++i) {
            tiles->addWidget(new PathListTile(benchTile(paths, i), window.get()));
        }
        column->addLayout(tiles);
        window->resize(1400, column->totalHeightForWidth(1400));
        window->show();
        QCoreApplication::sendPostedEvents();
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        window->render(&painter, QPoint(), QRegion(0, 0, 1400, 900));
        painter.end();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["paths"] = double(paths.size());
}
BENCHMARK(BM_PathListFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PathTilePaint(benchmark::State &state)
{
    const QList<StudyPath> paths = benchHeidelbergPaths();
    if (paths.isEmpty()) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    PathListTile tile(benchTile(paths, 10));
    tile.resize(1352, tile.heightForWidth(1352));
    tile.show();
    QCoreApplication::sendPostedEvents();
    QImage frame(tile.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        tile.render(&painter);
        painter.end();
    }
}
BENCHMARK(BM_PathTilePaint)->Unit(benchmark::kMicrosecond);

// The card's own face, without the rail and the hover card's shadows around it.
void BM_PathCardFacePaint(benchmark::State &state)
{
    const QList<StudyPath> paths = benchHeidelbergPaths();
    if (paths.isEmpty()) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    PathListTile tile(benchTile(paths, 10));
    tile.resize(1352, tile.heightForWidth(1352));
    tile.show();
    QCoreApplication::sendPostedEvents();
    QImage frame(tile.face()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        tile.face()->render(&painter);
        painter.end();
    }
}
BENCHMARK(BM_PathCardFacePaint)->Unit(benchmark::kMicrosecond);

void BM_PathTileHoverFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    const QList<StudyPath> paths = benchHeidelbergPaths();
    if (paths.isEmpty()) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *tile = new PathListTile(benchTile(paths, 10), &window);
    column->addWidget(tile);
    window.resize(1400, tile->heightForWidth(1380) + 24);
    window.show();
    QCoreApplication::sendPostedEvents();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    bool inside = false;
    for (auto _ : state) {
        inside = !inside;
        if (inside) {
            QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
            QCoreApplication::sendEvent(tile->card(), &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(tile->card(), &leave);
        }
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        window.render(&painter);
        painter.end();
    }
    state.counters["lift"] = tile->card()->lift();
}
BENCHMARK(BM_PathTileHoverFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
