// The topics screen's browsing sections at 1400 and 420 px: the hero, the featured grid,
// 20 of the user's topics and the first 20 list rows built and painted; a revealed page
// of 20 more rows; and how many frame tickers the rows' fade-ins keep running while they
// fade and after (none once faded).

#include "data/default_topics.h"
#include "features/topics/presentation/widgets/topics_browse_sections.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/painted_row_list.h"
#include "utils/ticker.h"

#include "bench_widget_main.h"

#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Every third topic from the first (0, 3, ... 18) has no description, so 7 rows are built without
// one and 13 with one.
QList<Topic> benchOwnTopics()
{
    QList<Topic> topics;
    for (int i = 0; i < 20; ++i) {
        Topic topic;
        topic.id = QStringLiteral("own-%1").arg(i);
        topic.name = QStringLiteral("My topic %1").arg(i + 1);
        // The second branch is wrapped in std::optional<QString> because nullopt and a plain
        // QString have no common type for the conditional.
        topic.description = i % 3 == 0
            ? std::nullopt
            : std::optional<QString>(QStringLiteral("Notes gathered from the sermons on Romans, chapter %1.").arg(i + 1));
        topic.color = QStringLiteral("#3B7BC0");
        topic.isCustom = true;
        topics.append(topic);
    }
    return topics;
}

// The screen's list: rows that fade in 320 ms, rising 10 px, as the screen makes them.
PaintedRowList *browseBenchList(QVBoxLayout *column, TickerProvider &ticker)
{
    // The list starts without a parent. Adding it to the column, which is already set on the page,
    // gives it to the page, and the page deletes it. Callers declare the ticker before the page,
    // so it is still alive while the rows are destroyed.
    auto *list = new PaintedRowList(nullptr, &ticker);
    list->setReveal({std::chrono::milliseconds(320), 10});
    column->addWidget(list);
    return list;
}

// Appends rows for the positions from up to, but not including, from + count. Positions past the
// end of the default topics wrap round to the first ones, so a long list repeats topics instead of
// running out.
void addRows(PaintedRowList *list, int from, int count, TickerProvider &ticker)
{
    const QList<Topic> &topics = defaultTopics();
    PaintedRowList::Rows rows;
    for (int i = from; i < from + count; ++i) {
        rows.push_back(std::make_unique<TopicListRow>(
            topics[i % topics.size()], [] {}, &ticker));
    }
    list->appendRows(std::move(rows));
}

// Building, laying out, painting and destroying the page all fall inside the timed pass. The
// user's topics and the ticker are made once outside it.
void BM_TopicsBrowseFirstBuild(benchmark::State &state)
{
    const int width = int(state.range(0));
    // Of the two widths run, 1400 takes the desktop layout and 420 the narrow one.
    const bool desktop = width >= 1180;
    const QList<Topic> own = benchOwnTopics();
    ManualTickerProvider ticker;
    // Animations are forced on so that the rows have a fade to start. The setting is static and
    // would outlast this function, hence the nullopt after the loop.
    MotionPolicy::setAnimationsEnabled(true);
    for (auto _ : state) {
        QWidget page;
        page.resize(width, 900);
        auto *column = new QVBoxLayout(&page);
        // The desktop inset centres a 1120 px column: (1400 - 1120) / 2 = 140 px on each side.
        column->addWidget(new TopicsHero(desktop ? (width - 1120) / 2.0 : 0));
        column->addWidget(new FeaturedTopicsGrid(
            desktop, [](const QString &) {}, [] {}));
        column->addWidget(new TopicsYourTopics(
            desktop, own, [](const Topic &) {}, [] {}));
        addRows(browseBenchList(column, ticker), 0, 20, ticker);
        // The page is never shown, so the layout is run here by hand before the grab.
        column->activate();
        page.grab(QRect(0, 0, width, 900));
    }
    MotionPolicy::setAnimationsEnabled(std::nullopt);
}
BENCHMARK(BM_TopicsBrowseFirstBuild)->Arg(1400)->Arg(420)->Unit(benchmark::kMillisecond);

void BM_TopicsBrowseRevealPage(benchmark::State &state)
{
    ManualTickerProvider ticker;
    MotionPolicy::setAnimationsEnabled(true);
    QWidget page;
    page.resize(420, 900);
    auto *column = new QVBoxLayout(&page);
    PaintedRowList *list = browseBenchList(column, ticker);
    // The first page of rows is added and laid out before the timing, so a pass measures 20 rows
    // joining a list that already has some.
    addRows(list, 0, 20, ticker);
    column->activate();
    int from = 20;
    for (auto _ : state) {
        addRows(list, from, 20, ticker);
        from += 20;
        column->activate();
        // Cutting the list back is kept out of the time. From 20 rows, 20 passes bring it to 420,
        // which is past 400, so it returns to 20 rows and from restarts there. The list therefore
        // stays bounded however many passes are run.
        state.PauseTiming();
        if (from > 400) {
            list->truncate(20);
            from = 20;
        }
        state.ResumeTiming();
    }
    MotionPolicy::setAnimationsEnabled(std::nullopt);
}
BENCHMARK(BM_TopicsBrowseRevealPage)->Unit(benchmark::kMillisecond);

// The tickers running while 20 fresh rows fade, halfway and once 320 ms have passed.
void BM_TopicsBrowseFadeTickers(benchmark::State &state)
{
    MotionPolicy::setAnimationsEnabled(true);
    for (auto _ : state) {
        // A ticker provider made in the pass counts the tickers of this list only.
        ManualTickerProvider ticker;
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        addRows(browseBenchList(column, ticker), 0, 20, ticker);
        // Counted before any frame has been advanced, while the fades are at their start.
        const int fading = ticker.activeTickerCount();
        ticker.advanceInFrames(160ms);
        const int halfway = ticker.activeTickerCount();
        // This makes 360 ms in total, 40 ms past the end of the fade.
        ticker.advanceInFrames(200ms);
        state.counters["tickers_fading"] = fading;
        state.counters["tickers_halfway"] = halfway;
        state.counters["tickers_after"] = ticker.activeTickerCount();
    }
    MotionPolicy::setAnimationsEnabled(std::nullopt);
}
// One pass is enough, since the result is the three counters and each pass would overwrite them.
BENCHMARK(BM_TopicsBrowseFadeTickers)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
