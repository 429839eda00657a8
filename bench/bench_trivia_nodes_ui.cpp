// The trivia nodes' effects and trails: one frame of the current node's halo (budget:
// 0.2 ms), a level band's curved trail of four nodes with its dots and leads (budget:
// 0.5 ms) and a book map's straight trail of 50 nodes (budget: 1 ms); and, counted rather
// than timed, how many of a run of unchanged trail painters ask for a repaint (none).

#include "bench_widget_main.h"

#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_map_geometry.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_trail_painters.h"

#include <QPainter>

namespace {

constexpr Color kBenchTint = Color::argb(0xFF5B8DEF);

void BM_TriviaHaloFrame(benchmark::State &state)
{
    const double side = 1.8 * kTriviaLevelNodeSize;
    QImage frame(QSize(static_cast<int>(side), static_cast<int>(side)), QImage::Format_ARGB32_Premultiplied);
    double beat = 0;
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        TriviaHaloPainter(beat, kBenchTint).paint(painter, QSizeF(side, side));
        painter.end();
        beat = beat + 0.016 > 1 ? 0 : beat + 0.016;
    }
}
BENCHMARK(BM_TriviaHaloFrame)->Unit(benchmark::kMicrosecond);

TriviaLevelTrailPainter levelTrail(const QSizeF &size)
{
    QList<TriviaTrailPoint> points;
    for (const QPointF &centre : triviaLevelPathCenters(4, size, false, kTriviaPlayBubbleInset)) {
        points.push_back(TriviaTrailPoint{centre.x(), centre.y()});
    }
    return TriviaLevelTrailPainter(points, {true, false, false, false}, kTriviaLevelNodeSize / 2, 40, 40);
}

void BM_TriviaLevelTrail(benchmark::State &state)
{
    const QSizeF size(360, 460);
    const TriviaLevelTrailPainter painter = levelTrail(size);
    QImage frame(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter canvas(&frame);
        painter.paint(canvas, size);
        canvas.end();
    }
}
BENCHMARK(BM_TriviaLevelTrail)->Unit(benchmark::kMicrosecond);

void BM_TriviaStraightTrail(benchmark::State &state)
{
    const double width = 360;
    const int count = 50;
    const QList<QPointF> centres = triviaSerpentineCenters(count, width);
    QList<bool> done;
    for (int i = 0; i < count; ++i) {
        done.push_back(i < count / 3);
    }
    const TriviaTrailPainter painter(centres, done);
    const QSizeF size(width, triviaSerpentineHeight(count));
    QImage frame(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter canvas(&frame);
        painter.paint(canvas, size);
        canvas.end();
    }
}
BENCHMARK(BM_TriviaStraightTrail)->Unit(benchmark::kMicrosecond);

// Counted: a band handing its trail the same centres and flags on every frame.
void BM_TriviaTrailUnchangedFrames(benchmark::State &state)
{
    const QSizeF size(360, 460);
    TriviaLevelTrailView view;
    view.resize(size.toSize());
    int frames = 0;
    for (auto _ : state) {
        view.setPainter(levelTrail(size));
        ++frames;
    }
    state.counters["frames"] = frames;
    state.counters["repaints"] = view.repaintsAsked();
}
BENCHMARK(BM_TriviaTrailUnchangedFrames)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
