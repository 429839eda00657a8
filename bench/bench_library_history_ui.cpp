// The library history's views: a placeholder avatar's paint, the history page's narrow and
// wide bodies with 12 contemporaries and 20 events, an era's content with 200 people and
// 60 works at 1400 and 600 px, the home's history intro (strip or list, shelves, featured
// card) and the shelves grid at 859 and 860 px, each to its first frame.

#include "bench_first_frame.h"
#include "bench_library_history_data.h"
#include "bench_widget_main.h"

#include "features/library/domain/history_accents.h"
#include "features/library/presentation/widgets/history_views.h"
#include "features/library/presentation/widgets/library_avatars.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "features/library/presentation/widgets/library_timeline_views.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

void BM_PlaceholderAvatarPaint(benchmark::State &state)
{
    // Only a name and a year are set and no picture, so the avatar has to paint its placeholder.
    HistoryEntry entry;
    entry.name = QStringLiteral("Martin Luther");
    entry.anchor = 1523;
    LibraryAvatar avatar(entry, 96, 115.2, 16);
    // The avatar is 115.2 high and the image 116, rounded up so that the lowest part row is not
    // cut off.
    QImage frame(96, 116, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The avatar and the image are reused, so a pass costs one painter and one render. The
        // painter ends with the pass, which frees the image for the next one.
        QPainter painter(&frame);
        avatar.render(&painter);
    }
}
BENCHMARK(BM_PlaceholderAvatarPaint)->Unit(benchmark::kMicrosecond);

void BM_HistoryBodyFirstFrame(benchmark::State &state)
{
    // Not const, because syntheticPageEntry adds the entry and its 12 near contemporaries to it.
    // The view is built from the history after that step.
    LibraryHistory history = BenchSupport::syntheticLibraryHistory();
    const HistoryEntry entry = BenchSupport::syntheticPageEntry(history);
    const bool wide = state.range(0) == 1;
    BenchSupport::benchViewFirstFrame(
        state, [&](QWidget *parent) { return new HistoryEntryBody(history, entry, wide, parent); },
        wide ? QSize(1400, 900) : QSize(600, 900));
    state.SetLabel(wide ? "wide" : "narrow");
    // Asked for after the timing, with a limit of 12 for the wide body and 8 for the narrow one,
    // so the counter cannot exceed these.
    state.counters["contemporaries"] = double(history.contemporaries(entry, wide ? 12 : 8).size());
}
BENCHMARK(BM_HistoryBodyFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EraContentFirstFrame(benchmark::State &state)
{
    LibraryHistory history;
    const LibraryHistory synthetic = BenchSupport::syntheticLibraryHistory();
    for (int i = 0; i < 200; ++i) {
        HistoryEntry person = synthetic.people.at(i);
        // Only the year is replaced; the period and events keep their old values. Two people share
        // each year from 1600 to 1699: 0 and 100 both get 1600.
        person.anchor = 1600 + i % 100;
        history.people.append(person);
    }
    // Thirty creeds in 1600–1629 and thirty hymns in 1650–1679 make the 60 works, so all of them
    // fall within the seventeenth century.
    for (int i = 0; i < 30; ++i) {
        HistoryEntry creed = synthetic.creeds.at(i);
        creed.anchor = 1600 + i;
        history.creeds.append(creed);
        HistoryEntry hymn = synthetic.hymns.at(i);
        hymn.anchor = 1650 + i;
        history.hymns.append(hymn);
    }
    const int width = int(state.range(0));
    // Of the two widths registered below, 1400 gives the wide form and 600 the narrow one.
    const bool wide = width >= 1000;
    BenchSupport::benchViewFirstFrame(
        state, [&](QWidget *parent) { return new TimelineEraContent(history, eraById(QStringLiteral("c17")), wide, parent); },
        QSize(width, 900));
}
BENCHMARK(BM_EraContentFirstFrame)->Arg(1400)->Arg(600)->Unit(benchmark::kMillisecond);

// Fixed values in place of what the services would report, so the grid can be drawn without a
// store or a connection.
LibraryShelfGridInput benchShelfInput()
{
    LibraryShelfGridInput input;
    input.counts = {3, 5, 2, 4, 6, 1};
    input.lexicon = {QStringLiteral("Offline"), QStringLiteral("Greek & Hebrew on this device")};
    input.illustrations = {QStringLiteral("Online"), QStringLiteral("streams while online")};
    input.restorable = {{QStringLiteral("hymn"), 3}};
    return input;
}

void BM_HomeIntroFirstFrame(benchmark::State &state)
{
    LibraryHistory history = BenchSupport::syntheticLibraryHistory();
    const HistoryEntry featured = BenchSupport::syntheticPageEntry(history);
    const bool wide = state.range(0) == 1;
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            auto *intro = new QWidget(parent);
            auto *column = new QVBoxLayout(intro);
            // The narrow form stacks the heading, strip, shelves and card in one column. The wide
            // form starts with the shelves and puts the card beside the century list, which takes
            // the strip's place.
            if (!wide) {
                column->addWidget(new LibraryTimelineHeading(intro));
                column->addWidget(new LibraryCenturyStrip(intro));
            }
            column->addWidget(new LibraryShelfGrid(benchShelfInput(), intro));
            if (wide) {
                auto *row = new QHBoxLayout;
                // Stretch factors of 3 and 2 share the row: 1,000 px of free width would go 600 to
                // the card and 400 to the list, if their size limits allow it.
                row->addWidget(new LibraryFeaturedCard(featured, true, intro), 3);
                row->addWidget(new LibraryCenturyList(history, intro), 2);
                column->addLayout(row);
            } else {
                column->addWidget(new LibraryFeaturedCard(featured, false, intro));
            }
            // Takes up the height left over, so the widgets stay at the top and are not spread
            // over the frame.
            column->addStretch(1);
            return intro;
        },
        wide ? QSize(1400, 900) : QSize(600, 1200));
    state.SetLabel(wide ? "wide" : "narrow");
}
BENCHMARK(BM_HomeIntroFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShelfGridFirstFrame(benchmark::State &state)
{
    const int width = int(state.range(0));
    BenchSupport::benchViewFirstFrame(
        state, [](QWidget *parent) { return new LibraryShelfGrid(benchShelfInput(), parent); }, QSize(width, 700));
}
// The widths are one pixel apart, so a layout that changes at 860 is measured on both sides of the
// change.
BENCHMARK(BM_ShelfGridFirstFrame)->Arg(859)->Arg(860)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
