// The trivia maps' chapter discs and where they stand: one disc's paint at 44 and 50 in each
// state (budget: 0.2 ms), and the placement of four nodes on a book band's preview and on a
// level path, which runs on every layout pass (budget: 1 µs each); and the frames of a disc
// moving between two looks (a press, a change of state).
//
// The bands and the hub: the first frame of one book band (header, stained glass, four
// nodes, trail) and of one level band; the hub column with its hero, tools and the journey
// map of the 66 books at 1400 × 900 and one scroll frame of it; the two-page grid of
// Psalms' 38 levels, its first frame and one scroll frame.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "constants/bible_books.h"
#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_achievements.h"
#include "features/paths/domain/trivia_index.h"
#include "features/paths/domain/trivia_levels.h"
#include "features/paths/domain/trivia_map_geometry.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "features/paths/presentation/widgets/trivia_chapter_disc.h"
#include "features/paths/presentation/widgets/trivia_hub_tools.h"
#include "features/paths/presentation/widgets/trivia_hub_views.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/lazy_row_list.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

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

QList<int> benchChapters(int count)
{
    QList<int> chapters;
    for (int c = 1; c <= count; ++c) {
        chapters.append(c);
    }
    return chapters;
}

// The 66 books, each with trivia for 25 chapters (Psalms 150), Genesis walked to 4.
struct TriviaBenchBank
{
    QList<CanonBook> books;
    TriviaIndex index;
    TriviaChapterMap store;

    TriviaBenchBank()
    {
        for (const BibleBookEntry &entry : bibleBookTable()) {
            const int chapters = entry.id == QLatin1String("psalms") ? 150 : 25;
            books.append(CanonBook{entry.id, entry.englishName, chapters});
            index.bookOrder.append(entry.id);
            TriviaChapterCounts counts;
            for (int c = 1; c <= chapters; ++c) {
                counts.append({c, 6});
            }
            index.books.insert(entry.id, counts);
        }
        for (int c = 1; c <= 4; ++c) {
            TriviaChapterResult result;
            result.runs = 1;
            result.best = 5;
            result.total = 6;
            store.insert(triviaChapterKey(QStringLiteral("genesis"), c), result);
        }
    }
};

const TriviaBenchBank &benchBank()
{
    static const TriviaBenchBank bank;
    return bank;
}

TriviaJourneyHero *benchHero()
{
    TriviaJourneyHero::Inputs hero;
    hero.book = benchBank().books.first();
    hero.chapters = benchChapters(25);
    hero.store = benchBank().store;
    hero.currentChapter = 5;
    return new TriviaJourneyHero(hero);
}

TriviaHubColumn *benchColumn()
{
    TriviaJourneyMap::Inputs map;
    map.books = benchBank().books;
    map.index = benchBank().index;
    map.store = benchBank().store;
    map.currentBookId = QStringLiteral("genesis");
    TriviaStats stats;
    stats.answered = 30;
    stats.correct = 21;
    return new TriviaHubColumn(benchHero(),
        new TriviaHubTools(
            stats, 3, [] {}, triviaAchievements(0, 4, StudyLanguage::en, stats)),
        new TriviaJourneyMap(map));
}

// Argument 0: the same book again, as the hub builds its bands again after a round (the
// glass drawn lately is kept); 1: a book never drawn before, its glass drawn anew.
void BM_TriviaBookBandFirstFrame(benchmark::State &state)
{
    BenchSupport::target(state, "time", 3);
    TriviaBookBand::Inputs inputs;
    inputs.book = benchBank().books.first();
    inputs.chapters = benchChapters(25);
    inputs.store = benchBank().store;
    inputs.isCurrent = true;
    inputs.currentChapter = 5;
    const bool fresh = state.range(0) == 1;
    int number = 100;
    for (auto _ : state) {
        if (fresh) {
            inputs.number = ++number;
        }
        TriviaBookBand band(inputs);
        band.resize(390, band.sizeHint().height());
        band.show();
        benchmark::DoNotOptimize(band.grab());
    }
}
BENCHMARK(BM_TriviaBookBandFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TriviaLevelBandFirstFrame(benchmark::State &state)
{
    TriviaLevelBand::Inputs inputs;
    inputs.bookId = QStringLiteral("genesis");
    inputs.level = 2;
    inputs.chapters = {5, 6, 7, 8};
    inputs.store = benchBank().store;
    inputs.isCurrentLevel = true;
    inputs.currentChapter = 5;
    inputs.hasNext = true;
    inputs.connected = true;
    for (auto _ : state) {
        TriviaLevelBand band(inputs);
        band.resize(430, band.sizeHint().height());
        band.show();
        benchmark::DoNotOptimize(band.grab());
    }
}
BENCHMARK(BM_TriviaLevelBandFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TriviaHubColumnFirstFrame66Books(benchmark::State &state)
{
    int built = 0;
    for (auto _ : state) {
        std::unique_ptr<TriviaHubColumn> column(benchColumn());
        column->resize(1400, 900);
        column->show();
        benchmark::DoNotOptimize(column->grab());
        built = column->list()->builtRows();
    }
    state.counters["builtRows"] = built;
}
BENCHMARK(BM_TriviaHubColumnFirstFrame66Books)->Unit(benchmark::kMillisecond);

void BM_TriviaHubMapScrollFrame(benchmark::State &state)
{
    std::unique_ptr<TriviaHubColumn> column(benchColumn());
    column->resize(1400, 900);
    column->show();
    QApplication::processEvents();
    QScrollBar *bar = column->list()->verticalScrollBar();
    // Argument 1: every row already made by a first pass, so only the frames are measured.
    if (state.range(0) == 1) {
        for (int y = 0; y <= bar->maximum(); y += 400) {
            bar->setValue(y);
            QApplication::processEvents();
        }
    }
    int step = 0;
    for (auto _ : state) {
        // Down through the map and back, a wheel's step a frame.
        const int target = (step++ % 200) * 120;
        bar->setValue(target % std::max(1, bar->maximum()));
        // The whole viewport painted again, the most a frame of the scroll can cost.
        column->list()->viewport()->repaint();
        // The event loop's turn between two frames, where the map draws ahead.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["builtRows"] = column->list()->builtRows();
}
BENCHMARK(BM_TriviaHubMapScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

TriviaJourneyDuoGrid *benchPsalmsGrid(QList<QList<int>> *levels)
{
    *levels = triviaLevels(benchChapters(150));
    const QList<QList<int>> shown = *levels;
    return new TriviaJourneyDuoGrid(
        shown,
        [shown](int index, double height) {
            TriviaLevelBand::Inputs inputs;
            inputs.bookId = QStringLiteral("psalms");
            inputs.number = 19;
            inputs.level = index + 1;
            inputs.chapters = shown.at(index);
            inputs.store = benchBank().store;
            inputs.height = height;
            return new TriviaLevelBand(inputs);
        },
        nullptr,
        [] {
            return std::optional<ShellPageBeyond>(ShellPageBeyond{20, 640});
        });
}

void BM_TriviaJourneyDuoGridPsalmsFirstFrame(benchmark::State &state)
{
    QList<QList<int>> levels;
    for (auto _ : state) {
        std::unique_ptr<TriviaJourneyDuoGrid> grid(benchPsalmsGrid(&levels));
        grid->resize(1400, 900);
        grid->show();
        benchmark::DoNotOptimize(grid->grab());
    }
    state.counters["levels"] = double(levels.size());
}
BENCHMARK(BM_TriviaJourneyDuoGridPsalmsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TriviaJourneyDuoGridPsalmsScrollFrame(benchmark::State &state)
{
    QList<QList<int>> levels;
    std::unique_ptr<TriviaJourneyDuoGrid> grid(benchPsalmsGrid(&levels));
    grid->resize(1400, 900);
    grid->show();
    QApplication::processEvents();
    QScrollBar *bar = grid->list()->verticalScrollBar();
    if (state.range(0) == 1) {
        for (int y = 0; y <= bar->maximum(); y += 400) {
            bar->setValue(y);
            QApplication::processEvents();
        }
    }
    int step = 0;
    for (auto _ : state) {
        bar->setValue(((step++ % 200) * 120) % std::max(1, bar->maximum()));
        grid->list()->viewport()->repaint();
    }
}
BENCHMARK(BM_TriviaJourneyDuoGridPsalmsScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
