// The desktop inspector at 1440 × 900: one step of the panel's width animation re-laying
// out the measured rows of KJV Psalm 119 (also at 1180 × 900, where the column follows
// the panel, and as verse tiles), with the released rows kept and built anew, one attempt
// of the reading-spot hold, a page of 25 cards of the word-study verses drawer, and the
// header number repainted as the top verse changes (with the layout requests it causes).
// Uses the generated assets (set VELLUMAR_ASSET_ROOT to <build>/generated-assets when the
// bench build has none).

#include "features/bible/application/navigation/inspector_spot_hold.h"
#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"
#include "features/bible/presentation/widgets/word_study/word_study_verses_drawer.h"
#include "services/bible/bible_text_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/reader_scroll_view.h"

#include "bench_reader_fixture.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// One step of the panel's width: the side narrows or widens by a few pixels, the row lays
// out at once and the list re-lays out the rows it has measured (from the chapter's top to
// below the view) at the new width. At 1440 × 900 the column is held to its measure either
// way; at 1180 × 900 with a wider side it is not, and every step changes the width the
// verses are laid out at; the prose blocks of the default look and the 176 verse tiles.
// Each runs twice: as built, the list laying out again the rows it released, and keeping
// none, so that every measured row outside the live window is built anew at the new width
// (the list before it kept released rows).
struct InspectorWidthStep
{
    QSize size;
    int narrow = 0;
    int wide = 0;
    bool verseByVerse = false;
    bool keepReleasedRows = true;
};

void inspectorWidthStep(benchmark::State &state, const InspectorWidthStep &step)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    ScopedMotionPolicy motion(false);
    BibleJsonTextSource text(BenchSupport::generatedBibles());
    BenchSupport::BenchReader reader(text,
        {.route = QStringLiteral("/bible?book=psalms&chapter=119&translation=kjv"), .size = step.size, .verseByVerse = step.verseByVerse});
    reader.openSettled();
    BibleScreenState &screen = reader.state();
    screen.desktopInspector().showInsights(QStringLiteral("psalms"), 119);
    QCoreApplication::processEvents();
    ReaderScrollView &list = *screen.list();
    if (!step.keepReleasedRows) {
        list.setKeptRowLimit(0);
    }
    list.jumpTo(4000);
    list.ensureLayout();
    QWidget *side = screen.inspectorColumn();
    int width = step.narrow;
    const quint64 builtBefore = list.rowsBuiltCount();
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        width = width == step.narrow ? step.wide : step.narrow;
        side->setFixedWidth(width);
        side->parentWidget()->layout()->activate();
        list.ensureLayout();
        passes.stop();
    }
    passes.report(state);
    state.counters["rows_measured"] = double(list.measuredRows(RowList::centre));
    state.counters["rows_live"] = double(list.builtRows().size());
    state.counters["rows_built_per_step"]
        = double(list.rowsBuiltCount() - builtBefore) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_InspectorWidthStepPsalm119(benchmark::State &state)
{
    inspectorWidthStep(state, {.size = QSize(1440, 900), .narrow = 300, .wide = 312});
}
BENCHMARK(BM_InspectorWidthStepPsalm119)->Unit(benchmark::kMillisecond);

void BM_InspectorWidthStepPsalm119RowsBuiltAnew(benchmark::State &state)
{
    inspectorWidthStep(state, {.size = QSize(1440, 900), .narrow = 300, .wide = 312, .keepReleasedRows = false});
}
BENCHMARK(BM_InspectorWidthStepPsalm119RowsBuiltAnew)->Unit(benchmark::kMillisecond);

void BM_InspectorWidthStepPsalm119ColumnBelowItsMeasure(benchmark::State &state)
{
    inspectorWidthStep(state, {.size = QSize(1180, 900), .narrow = 500, .wide = 512});
}
BENCHMARK(BM_InspectorWidthStepPsalm119ColumnBelowItsMeasure)->Unit(benchmark::kMillisecond);

void BM_InspectorWidthStepPsalm119ColumnBelowItsMeasureRowsBuiltAnew(benchmark::State &state)
{
    inspectorWidthStep(state, {.size = QSize(1180, 900), .narrow = 500, .wide = 512, .keepReleasedRows = false});
}
BENCHMARK(BM_InspectorWidthStepPsalm119ColumnBelowItsMeasureRowsBuiltAnew)->Unit(benchmark::kMillisecond);

void BM_InspectorWidthStepPsalm119Tiles(benchmark::State &state)
{
    inspectorWidthStep(state, {.size = QSize(1180, 900), .narrow = 500, .wide = 512, .verseByVerse = true});
}
BENCHMARK(BM_InspectorWidthStepPsalm119Tiles)->Unit(benchmark::kMillisecond);

void BM_InspectorWidthStepPsalm119TilesRowsBuiltAnew(benchmark::State &state)
{
    inspectorWidthStep(state, {.size = QSize(1180, 900), .narrow = 500, .wide = 512, .verseByVerse = true, .keepReleasedRows = false});
}
BENCHMARK(BM_InspectorWidthStepPsalm119TilesRowsBuiltAnew)->Unit(benchmark::kMillisecond);

// One restore attempt of the spot hold over the 176 verses of a long chapter.
void BM_InspectorSpotRestoreAttempt(benchmark::State &state)
{
    QList<VerseTop> tops;
    for (int verse = 1; verse <= 176; ++verse) {
        tops.append(VerseTop{64, 40.0 + (verse - 1) * 64.0, verse});
    }
    double pixels = 5000;
    InspectorSpotHoldEnv env;
    env.desktopShell = [] { return true; };
    env.capture = [] { return ReadingSpot{QStringLiteral("psalms"), 119, 80, 20, 64.0, std::nullopt}; };
    env.metrics = [&pixels] { return InspectorSpotHoldEnv::Metrics{pixels, 0, 20000}; };
    env.verseTops = [&tops](const QString &, int) { return tops; };
    env.jumpTo = [&pixels](double offset) { pixels = offset + 1; };
    env.afterFrame = [](std::function<void()>) {};
    InspectorSpotHold hold(std::move(env));
    hold.hold();
    for (auto _ : state) {
        hold.restoreNow();
    }
}
BENCHMARK(BM_InspectorSpotRestoreAttempt)->Unit(benchmark::kMicrosecond);

// A page of 25 verse cards built and laid out in the drawer (a filter change shows the first page again).
void BM_VersesDrawerPageOf25(benchmark::State &state)
{
    WordStudyResult result;
    result.word = QStringLiteral("world");
    result.strongNumber = QStringLiteral("G2889");
    result.hasStrongNumber = true;
    result.totalOccurrences = 109;
    for (int i = 0; i < 109; ++i) {
        WordStudyOccurrence o;
        o.bookId = i < 60 ? QStringLiteral("john") : QStringLiteral("romans");
        o.bookName = i < 60 ? QStringLiteral("John") : QStringLiteral("Romans");
        o.chapter = 1 + i / 20;
        o.verse = 1 + i % 20;
        o.text = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
                                "should not perish, but have everlasting life.");
        o.renderings = {QStringLiteral("world")};
        result.occurrences.append(o);
    }
    result.bookCounts = QHash<QString, int>{{QStringLiteral("john"), 60}, {QStringLiteral("romans"), 49}};
    WordStudyVersesDrawerContent content(result, QStringLiteral("kjv"), {});
    content.resize(480, 900);
    content.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        content.model().clearFilter();
        content.layout()->activate();
        content.list()->widget()->layout()->activate();
    }
    state.counters["cards"] = double(content.cards().size());
}
BENCHMARK(BM_VersesDrawerPageOf25)->Unit(benchmark::kMillisecond);

class LayoutRequestCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            ++count;
        }
        return false;
    }
};

// The header number repainted for a new top verse; counts the layout requests it causes.
void BM_HeaderNumberRepaint(benchmark::State &state)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *reference = new ReaderHeaderReference(&row);
    layout->addWidget(reference, 1);
    row.resize(600, 48);
    row.show();
    reference->setContent({QStringLiteral("Psalms"), 119, 176, std::make_pair(119, 1), true});
    QCoreApplication::processEvents();
    LayoutRequestCounter counter;
    row.installEventFilter(&counter);
    reference->installEventFilter(&counter);
    int verse = 1;
    for (auto _ : state) {
        verse = verse % 176 + 1;
        reference->setContent({QStringLiteral("Psalms"), 119, 176, std::make_pair(119, verse), true});
        reference->repaint();
        QCoreApplication::sendPostedEvents();
    }
    state.counters["layout_requests"] = double(counter.count);
}
BENCHMARK(BM_HeaderNumberRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
