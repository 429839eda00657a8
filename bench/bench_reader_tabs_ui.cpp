// The reader's tabs and the read-aloud spread on the generated KJV: the tabs overview's
// first frame with five tabs of long chapters whose text is in memory (Psalm 119, Isaiah
// 1, John 6, Genesis 1, Romans 8), one frame of the edge tabs while a tab is pulled, and
// the pagination of John 6 for a 1400 × 900 spread.

#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "features/bible/presentation/widgets/audio/bible_read_aloud_page.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tab.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tabs.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_tabs_overview.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// One text source for the whole process, with the KJV and the chapters of the five tabs loaded on
// the first call.
BibleJsonTextSource &benchTabsText()
{
    static BibleJsonTextSource text(BenchSupport::generatedBibles());
    static const bool loaded = [] {
        BenchSupport::runToEnd(text.loadBibleData(QStringLiteral("kjv")));
        // These are the chapters BenchTabs opens. A tab added there needs its chapter here too, or
        // the overview would be drawn without that text in memory.
        for (const auto &[book, chapter] : {std::pair{"psalms", 119}, {"isaiah", 1}, {"john", 6}, {"genesis", 1}, {"romans", 8}}) {
            BenchSupport::runToEnd(text.getChapterVerses(QString::fromLatin1(book), chapter, QStringLiteral("kjv")));
        }
        return true;
    }();
    (void)loaded;
    return text;
}

// Five tabs of long chapters, John 6 the active one.
struct BenchTabs
{
    // Four openNew calls make five tabs: the first three arguments are the place being read, John
    // 6:1, and the first call turns that place into a tab along with Psalm 119.
    BenchTabs()
    {
        // This state belongs to the class and not to the store, so it is cleared to keep one
        // benchmark's tabs from affecting the next.
        UserRowSyncRefresh::clearForTesting();
        BenchSupport::runToEnd(store.initialize());
        store.openNew(QStringLiteral("john"), 6, 1, QStringLiteral("psalms"), 119, 1);
        for (const auto &[book, chapter] : {std::pair{"isaiah", 1}, {"genesis", 1}, {"romans", 8}}) {
            // The fake clock stands still unless advanced; one millisecond gives each further tab
            // an opening time of its own.
            clock.advance(std::chrono::milliseconds(1));
            store.openNew(QStringLiteral("john"), 6, 1, QString::fromLatin1(book), chapter, 1);
        }
        // The first tab is John 6, the one that the benchmarks treat as being read.
        store.activate(store.tabs().first().id);
    }
    // Clock and preferences come before the store, whose initialiser takes their addresses, and so
    // they also outlive it.
    FakeClock clock;
    MemoryPreferenceStore prefs;
    ReaderTabStore store{ReaderTabStoreDeps{&prefs, &clock}};
};

// Renders into memory, so the widget need not be shown. The image is not cleared here; a caller
// whose widget leaves parts unpainted has to do that.
void benchTabsPaint(QWidget &view, QImage &image)
{
    QPainter painter(&image);
    view.render(&painter);
}

void BM_TabsOverviewFirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    BenchTabs tabs;
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ReaderTabsOverviewInputs inputs;
        inputs.translationId = QStringLiteral("kjv");
        inputs.currentId = tabs.store.activeId();
        // A new overview in each iteration makes every frame a first one, with construction and
        // layout included in the time. The image is reused, so its allocation is not.
        ReaderTabsOverview overview(ReaderTabsOverviewDeps{&tabs.store, nullptr, &benchTabsText(), nullptr, nullptr, {}, nullptr}, inputs);
        overview.resize(1400, 900);
        benchTabsPaint(overview, image);
    }
}
BENCHMARK(BM_TabsOverviewFirstFrame)->Unit(benchmark::kMillisecond);

// Draws tabs without reading any verse text, hence no check for the KJV.
void BM_EdgeTabsPullFrame(benchmark::State &state)
{
    BenchTabs tabs;
    ManualTickerProvider frames;
    ReaderEdgeTabsDeps deps;
    deps.tabs = &tabs.store;
    deps.ticker = &frames;
    ReaderEdgeTabs column(deps);
    ReaderEdgeTabs::Inputs inputs;
    inputs.bookId = QStringLiteral("john");
    inputs.chapter = 6;
    column.setInputs(inputs);
    column.resize(ReaderEdgeTabs::kColumnWidth, 800);
    ReaderEdgeTabPull *pull = column.pullOf(tabs.store.tabs()[1].id);
    QImage image(column.size(), QImage::Format_ARGB32_Premultiplied);
    // Called once, ahead of the loop: the frames measured are all steps of a single drag that is
    // never released.
    pull->dragStart();
    // Starts negative because the first frame finds the offset at 0 and flips it to 1. The offset
    // then grows to 90, where the step flips to -1, and shrinks back to 0.
    double step = -1;
    for (auto _ : state) {
        // Back and forth within the pull's range, one pixel a frame.
        if (pull->offset() >= 90 || pull->offset() <= 0) {
            step = -step;
        }
        // The sign is reversed because a negative drag distance pulls the tab further out.
        pull->dragUpdate(-step);
        // Wipes the previous frame, which would otherwise show through wherever the column paints
        // nothing.
        image.fill(Qt::transparent);
        benchTabsPaint(column, image);
    }
}
BENCHMARK(BM_EdgeTabsPullFrame)->Unit(benchmark::kMicrosecond);

void BM_ReadAloudPaginateJohn6(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    ReadAloudVerses verses;
    for (const BibleVerseData &verse : BenchSupport::kjvChapter(QStringLiteral("john"), 6)) {
        verses.append({verse.number, verse.text});
    }
    ReadAloudSpread spread;
    // The spread's share of a 1400 × 900 window above the control row.
    spread.resize(1400, 900 - 64);
    int round = 0;
    for (auto _ : state) {
        // The key changes each round, from kjv:john:6#0 to kjv:john:6#1 and on, so that the same
        // verses cannot pass for content already set and are paginated again.
        spread.setContent(QStringLiteral("kjv:john:6#") + QString::number(round++), verses, std::nullopt, QStringLiteral("John 6"), QString(),
            std::nullopt);
        benchmark::DoNotOptimize(spread.pages().size());
    }
    // Lets a change in time be told apart from a change in the number of pages.
    state.counters["pages"] = double(spread.pages().size());
}
BENCHMARK(BM_ReadAloudPaginateJohn6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Line breaks, and with them the page count, depend on the font, so the runner is given the
    // loader of the reading font.
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
