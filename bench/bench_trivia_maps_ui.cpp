// The trivia maps' chapter discs and where they stand: one disc's paint at 44 and 50 in each
// state (budget: 0.2 ms), and the placement of four nodes on a book band's preview and on a
// level path, which runs on every layout pass (budget: 1 µs each); and, for the frames of a
// press, a disc between two looks.

#include "bench_widget_main.h"

#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_map_geometry.h"
#include "features/paths/presentation/widgets/trivia_chapter_disc.h"
#include "shared/platform/motion_policy.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

TriviaNodeState benchDiscState(int index)
{
    return index == 0 ? TriviaNodeState::done : (index == 1 ? TriviaNodeState::current : TriviaNodeState::open);
}

// Arguments: the disc's size and its state (0 done, 1 current, 2 open).
void BM_TriviaDiscPaint(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    TriviaChapterDisc disc(12, benchDiscState(int(state.range(1))), kPathPalette[0], double(state.range(0)));
    disc.show();
    QCoreApplication::sendPostedEvents();
    QImage frame(disc.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        disc.render(&painter);
        painter.end();
    }
}
BENCHMARK(BM_TriviaDiscPaint)->ArgsProduct({{44, 50}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// A frame of a disc sinking under a press: a look between rest and pressed that no frame
// before drew, so its shadows are blurred anew.
void BM_TriviaDiscPressFrame(benchmark::State &state)
{
    const TriviaDiscLook rest = TriviaDiscLook::of(TriviaNodeState::current, kPathPalette[0], 50, false, false);
    const TriviaDiscLook pressed = TriviaDiscLook::of(TriviaNodeState::current, kPathPalette[0], 50, true, false);
    const int side = 50 + 2 * TriviaChapterDisc::shadowMargin(TriviaNodeState::current, 50);
    QImage frame(side, side, QImage::Format_ARGB32_Premultiplied);
    QFont font;
    font.setPixelSize(17);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 997;
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        paintTriviaDisc(
            painter, QPointF(side / 2.0, side / 2.0), TriviaDiscLook::lerp(rest, pressed, (step + 1) / 999.0), QStringLiteral("12"), font);
        painter.end();
    }
}
BENCHMARK(BM_TriviaDiscPressFrame)->Unit(benchmark::kMicrosecond);

void BM_TriviaSerpentineFour(benchmark::State &state)
{
    double width = 320;
    for (auto _ : state) {
        benchmark::DoNotOptimize(width);
        QList<QPointF> centres = triviaSerpentineCenters(4, width);
        benchmark::DoNotOptimize(centres);
        benchmark::DoNotOptimize(triviaSerpentineHeight(4));
    }
}
BENCHMARK(BM_TriviaSerpentineFour)->Unit(benchmark::kNanosecond);

void BM_TriviaLevelPathFour(benchmark::State &state)
{
    const QList<int> level = {5, 6, 7, 8};
    std::optional<int> current = 6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(current);
        const double inset = triviaLevelInsetFor(level, current);
        QList<QPointF> centres = triviaLevelPathCenters(4, QSizeF(360, 520), true, inset);
        benchmark::DoNotOptimize(centres);
    }
}
BENCHMARK(BM_TriviaLevelPathFour)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
