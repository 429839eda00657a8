// The trivia maps' chapter discs and where they stand: one disc's paint at 44 and 50 in each
// state (budget: 0.2 ms), and the placement of four nodes on a book band's preview and on a
// level path, which runs on every layout pass (budget: 1 µs each); and the frames of a disc
// moving between two looks (a press, a change of state).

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

// Frames between two looks. A press moves only offsets, so its frames reuse the face and
// the blurred shadows of the looks at rest; a chapter that becomes the next one moves
// every colour and grows the glow, so each of its frames is drawn and blurred anew (no
// two iterations share a look here).
void BM_TriviaDiscChangeFrame(benchmark::State &state)
{
    const bool press = state.range(0) == 0;
    const Color tint = kPathPalette[0];
    const TriviaDiscLook from = TriviaDiscLook::of(TriviaNodeState::open, tint, 50, false, false);
    const TriviaDiscLook to = TriviaDiscLook::of(press ? TriviaNodeState::open : TriviaNodeState::current, tint, 50, press, false);
    const int side = 50 + 2 * TriviaChapterDisc::shadowMargin(TriviaNodeState::current, 50);
    QImage frame(side, side, QImage::Format_ARGB32_Premultiplied);
    QFont font;
    font.setPixelSize(17);
    font.setWeight(QFont::ExtraBold);
    long step = 0;
    for (auto _ : state) {
        ++step;
        const double t = press ? double(step % 6 + 1) / 7.0 : double(step) / double(state.max_iterations + 1);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        paintTriviaDisc(painter, QPointF(side / 2.0, side / 2.0), TriviaDiscLook::lerp(from, to, t), QStringLiteral("12"), font);
        painter.end();
    }
}
BENCHMARK(BM_TriviaDiscChangeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
