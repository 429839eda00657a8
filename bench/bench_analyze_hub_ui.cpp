// The analyze hub's cards and list screens to their first frame: a rail of five classic
// pairs, a grid of the 24 pairs at 700 px, the featured card and one frame of its turning
// ring, the see-all lists of the pairs and of every generated cluster, and Browse topics;
// the set-up column's first frame, a frame of the picker's pair → cluster morph, a fan of
// five arrows, a dashed pill border and a frame of the sense palette; My Analyses over 40
// saved and recent analyses; the Analyze screen's first frame once its home data is in
// (1400 and 420 wide) and a rebuild for one more passage.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/data/mock_analyze_repository.h"
#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/classic_pairs_pool.h"
#include "features/analyze/presentation/screens/analyze_list_screens.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"
#include "features/analyze/presentation/widgets/analyze_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/analyze_setup_controls.h"
#include "features/analyze/presentation/widgets/analyze_setup_sections.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

namespace {

void BM_AnalyzePairsRailFirstFrame(benchmark::State &state)
{
    // mid() would return fewer than five if the pool were shorter, without an error. The list is
    // made once, so only building, laying out and painting the rail is timed.
    const QList<AnalysisPair> pairs = kClassicPairsPool().mid(0, 5);
    for (auto _ : state) {
        std::unique_ptr<AnalyzeRail> rail(analyzeClassicRail(
            pairs, 24, [](const AnalysisPair &) {}, [] {}));
        // The rail is never shown. grab() delivers the pending resize and layout before it paints,
        // so the size set here is what gets drawn.
        rail->resize(420, rail->sizeHint().height());
        benchmark::DoNotOptimize(rail->grab());
    }
}
BENCHMARK(BM_AnalyzePairsRailFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeCardGridLayout24(benchmark::State &state)
{
    QList<QWidget *> cards;
    for (const AnalysisPair &pair : kClassicPairsPool()) {
        cards.append(analyzeClassicCard(pair, [] {}));
    }
    AnalyzeCardGrid grid(126, cards, 20, 10);
    grid.resize(740, grid.heightForWidth(740));
    // A visible widget gets its resize event straight from resize(), while a hidden one has it put
    // off until it is shown. Without show() the passes could time no layout at all.
    grid.show();
    // Starts at the size already applied, so the first pass goes to 741, the next back to 740, and
    // so on. Resizing to an unchanged size would send no event.
    int width = 740;
    for (auto _ : state) {
        // Alternate widths so every pass lays the 24 cards out again.
        width = width == 740 ? 741 : 740;
        grid.resize(width, grid.heightForWidth(width));
        // Reads the result of the layout so that it counts as used. back() needs at least one
        // card, which means the pool must not be empty.
        benchmark::DoNotOptimize(grid.cards().back()->geometry());
    }
}
BENCHMARK(BM_AnalyzeCardGridLayout24)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeFeaturedCardFirstFrame(benchmark::State &state)
{
    FeaturedVerse verse = fixedFeaturedVerse();
    for (auto _ : state) {
        AnalyzeFeaturedCard card(verse, [] {});
        // QWidget answers heightForWidth() with -1 when it has no height that depends on its
        // width. Then 240 is taken; an answer of 310 would be used as it is.
        card.resize(420, card.heightForWidth(420) > 0 ? card.heightForWidth(420) : 240);
        benchmark::DoNotOptimize(card.grab());
    }
}
BENCHMARK(BM_AnalyzeFeaturedCardFirstFrame)->Unit(benchmark::kMillisecond);

// The frame alone, around an empty body: how much of the card's first frame is the ring's.
void BM_AnalyzeFeaturedShellFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        AnalyzeFeaturedShell shell(
            QStringLiteral("TODAY \u00B7 INTERPRETIVE ANALYSIS"), [] {}, new QWidget);
        // The same width as the full card above, so the two figures can be set against each other,
        // though that card may have another height.
        shell.resize(420, 240);
        benchmark::DoNotOptimize(shell.grab());
    }
}
BENCHMARK(BM_AnalyzeFeaturedShellFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeFeaturedRingFrame(benchmark::State &state)
{
    AnalyzeFeaturedCard card(fixedFeaturedVerse(), [] {});
    card.resize(420, 240);
    QImage target(card.size(), QImage::Format_ARGB32_Premultiplied);
    // The pointer belongs to the card's shell and is good only while card lives. Rendering it
    // alone leaves the card's text and background out of the figure.
    AnimatedGradientBorder *ring = card.shell()->border();
    for (auto _ : state) {
        // The painter is opened and closed in each pass, which is part of the measured time. The
        // image is not cleared between passes, so the ring is drawn over its last frame.
        QPainter painter(&target);
        ring->render(&painter);
    }
}
BENCHMARK(BM_AnalyzeFeaturedRingFrame)->Unit(benchmark::kMicrosecond);

// A see-all list built, loaded and painted.
void benchSeeAllFirstFrame(benchmark::State &state, AnalyzeSeeAllKind kind)
{
    setLogEcho(false);
    int rows = 0;
    for (auto _ : state) {
        AnalyzeSeeAllScreen screen(kind);
        screen.resize(420, 900);
        screen.show();
        // The list loads asynchronously, so events must run until it is in; a grab before that
        // would show the loading state. processEvents() returns as soon as nothing is pending, so
        // this loop polls and doesn't sleep, and the wait is part of the measured time.
        while (screen.isLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        benchmark::DoNotOptimize(screen.grab());
        // Copied out because the screen is gone at the end of the pass, while the counter is
        // written after the loop.
        rows = int(screen.rows().size());
    }
    state.counters["rows"] = rows;
}

void BM_AnalyzeSeeAllPairsFirstFrame(benchmark::State &state)
{
    benchSeeAllFirstFrame(state, AnalyzeSeeAllKind::pairs);
}
BENCHMARK(BM_AnalyzeSeeAllPairsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeSeeAllClustersFirstFrame(benchmark::State &state)
{
    // The number of clusters comes from the loaded data, so the time is best read together with
    // the rows counter.
    benchSeeAllFirstFrame(state, AnalyzeSeeAllKind::clusters);
}
BENCHMARK(BM_AnalyzeSeeAllClustersFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeBrowseTopicsFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        AnalyzeBrowseTopicsScreen screen;
        screen.resize(420, 900);
        screen.show();
        // Grabbed right after show(), with no wait for a load as in the see-all lists.
        benchmark::DoNotOptimize(screen.grab());
    }
}
BENCHMARK(BM_AnalyzeBrowseTopicsFirstFrame)->Unit(benchmark::kMillisecond);

// Returns the first count passages in a fixed order, so a longer selection always extends a
// shorter one: 1 gives John 3:16, 2 adds Genesis 1:1-2. A count above 6 gives the whole pool of
// six.
QList<PassageRef> benchSetupPassages(int count)
{
    const QList<PassageRef> pool{PassageRef{QStringLiteral("john"), QStringLiteral("John"), 3, 16, std::nullopt},
        PassageRef{QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 1, 2},
        PassageRef{QStringLiteral("isaiah"), QStringLiteral("Isaiah"), 53, 5, std::nullopt},
        PassageRef{QStringLiteral("psalms"), QStringLiteral("Psalms"), 22, 1, std::nullopt},
        PassageRef{QStringLiteral("romans"), QStringLiteral("Romans"), 8, 28, std::nullopt},
        PassageRef{QStringLiteral("hebrews"), QStringLiteral("Hebrews"), 11, 1, std::nullopt}};
    return pool.mid(0, count);
}

// Fills in two fields by hand and leaves the rest at their defaults, so the set-up benchmark needs
// no repository and no wait for a load.
AnalyzeHomeData benchSetupHome()
{
    AnalyzeHomeData home;
    home.verseOfTheDay = fixedFeaturedVerse();
    home.heavyVerses = analyzeBuiltInHeavyVerses();
    return home;
}

// The set-up column at 420 px with one passage: header, picker, mode line, chips,
// call-to-action and the interpretive top card.
void BM_AnalyzeSetupColumnFirstFrame(benchmark::State &state)
{
    AnalyzeQueryState query;
    query.passages = benchSetupPassages(1);
    const AnalyzeHomeData home = benchSetupHome();
    // Nothing advances this ticker here, so no animation driven by it moves on during a pass. It
    // is declared before the loop because the widgets made in each pass hold its address.
    ManualTickerProvider frames;
    for (auto _ : state) {
        QWidget page;
        // The layout is installed on page, and addWidget() makes page the parent of each widget.
        // Destroying page at the end of the pass therefore deletes them all, and that cost is
        // timed too.
        auto *column = new QVBoxLayout(&page);
        column->addWidget(new AnalyzeHeader);
        column->addWidget(new AdaptivePassagePicker(query, {}, nullptr, &frames));
        column->addWidget(new AnalyzeModeLine(query, nullptr, &frames));
        column->addWidget(new AnalyzeModeChips(query, {}, {}, nullptr, &frames));
        column->addWidget(new AnalyzeCta(query, {}, nullptr, &frames));
        column->addWidget(new AnalyzeTopCard(query, home, {}, nullptr, &frames));
        page.resize(420, 1100);
        benchmark::DoNotOptimize(page.grab());
    }
}
BENCHMARK(BM_AnalyzeSetupColumnFirstFrame)->Unit(benchmark::kMillisecond);

// One 16 ms frame of the pair → cluster morph, drawn; the morph starts again as it ends.
void BM_AnalyzePickerMorphFrame(benchmark::State &state)
{
    // Asks for motion until the function returns, so that a change of state runs as a morph over
    // several frames.
    ScopedMotionPolicy moving(true);
    ManualTickerProvider frames;
    AnalyzeQueryState two;
    two.passages = benchSetupPassages(2);
    AnalyzeQueryState three;
    three.passages = benchSetupPassages(3);
    AdaptivePassagePicker picker(two, {}, nullptr, &frames);
    picker.resize(420, 240);
    picker.show();
    QImage image(picker.size(), QImage::Format_ARGB32_Premultiplied);
    bool cluster = false;
    for (auto _ : state) {
        // The first pass finds the picker idle and sends it from two passages to three; when that
        // morph is over, the next one goes back to two. The figure thus averages both directions
        // and includes the passes that call setState().
        if (!picker.switcher()->isSwitching()) {
            cluster = !cluster;
            picker.setState(cluster ? three : two);
        }
        frames.advance(std::chrono::milliseconds(16));
        // Delivers the layout requests that the tick may have posted, without running the whole
        // event loop. Left in the queue, they would let render() draw the old geometry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The image is reused, and see-through pixels would build up over earlier frames without
        // this.
        image.fill(Qt::transparent);
        picker.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_AnalyzePickerMorphFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeFanFiveArrows(benchmark::State &state)
{
    // The fractions and the painter object are made once, so a pass measures clearing the image
    // and drawing the five arrows.
    const AnalyzeFanPainter fan(analyzeFanFractions(5));
    QImage image(46, 230, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        fan.paint(painter, QSizeF(image.size()));
        // Ends the painting before the pixels are read, as the image should not be accessed while
        // a painter is still active on it.
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_AnalyzeFanFiveArrows)->Unit(benchmark::kMicrosecond);

// A repaint of an empty pill's outline, its dashes kept from the last paint.
void BM_AnalyzeDashedPillBorder(benchmark::State &state)
{
    // Must stay outside the loop: the dashes are kept in this object, and a new one in each pass
    // would have to work them out again.
    const AnalyzeDashedBorderPainter border(14);
    QImage image(190, 58, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        border.paint(painter, QRectF(0, 0, 190, 58));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_AnalyzeDashedPillBorder)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeSensePaletteFrame(benchmark::State &state)
{
    ScopedMotionPolicy moving(true);
    ManualTickerProvider frames;
    AnalyzeSensePalette palette(nullptr, &frames);
    // The height is asked for at the same width that is set, and the image below takes its size
    // from the palette, so this has to come first.
    palette.resize(380, palette.heightForWidth(380));
    palette.show();
    QImage image(palette.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Moves time on before each drawing, so successive passes paint successive moments of the
        // animation and not one still frame.
        frames.advance(std::chrono::milliseconds(16));
        image.fill(Qt::transparent);
        palette.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_AnalyzeSensePaletteFrame)->Unit(benchmark::kMicrosecond);

// My Analyses built, loaded and painted over 20 saved and 20 recent analyses of the three
// kinds.
void BM_AnalyzeMyAnalysesFirstFrame(benchmark::State &state)
{
    setLogEcho(false);
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history(&prefs);
    const QList<PassageRef> passages = benchSetupPassages(6);
    const QDateTime at = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 40; ++i) {
        const char *kinds[] = {"interpretive", "reference", "synthesis"};
        AnalysisActivityEntry entry;
        entry.kind = QString::fromLatin1(kinds[i % 3]);
        // The number of passages follows the kind: 1 for interpretive, 2 for reference and 4 for
        // synthesis.
        const int count = i % 3 == 0 ? 1 : (i % 3 == 1 ? 2 : 4);
        for (int k = 0; k < count; ++k) {
            // The remainder wraps around the six passages: i = 5 is a synthesis and takes numbers
            // 5, 0, 1 and 2, which are Hebrews, John, Genesis and Isaiah.
            const PassageRef &p = passages.at((i + k) % passages.size());
            // Adding i keeps entries apart that start from the same passage: i = 0 gives John 3:16
            // and i = 6 gives John 3:22, both interpretive.
            entry.refs.append(AnalysisActivityRef{p.bookId, p.book, p.chapter, p.verseStart + i, p.verseEnd});
        }
        // Each entry is a minute older than the one before it, so the last one, i = 39, lies 2340
        // seconds before the first.
        entry.at = at.addSecs(-60 * i);
        // Each record is run to its end before the next begins, so all forty are written, in
        // order, before the screen is timed.
        BenchSupport::runToEnd(i < 20 ? history.recordSaved(entry) : history.recordRecent(entry));
    }
    const MockAnalyzeRepository repository(AnalyzeHomeDeps{&history, nullptr});
    int rows = 0;
    for (auto _ : state) {
        AnalyzeMyAnalysesScreen screen(repository);
        screen.resize(420, 900);
        screen.show();
        while (screen.isLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        benchmark::DoNotOptimize(screen.grab());
        rows = int(screen.rows().size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AnalyzeMyAnalysesFirstFrame)->Unit(benchmark::kMillisecond);

// The screen over its own selection and an empty history, the launches doing nothing.
AnalyzeScreenDeps benchScreenDeps(AnalyzeQueryController &controller, AnalysisActivityStore &history)
{
    AnalyzeScreenDeps deps;
    // The controller and the history are borrowed, so the caller must keep both alive longer than
    // the screen. Both callers do this by declaring them before it.
    deps.controller = &controller;
    deps.history = &history;
    deps.repository = std::make_shared<MockAnalyzeRepository>(AnalyzeHomeDeps{&history, nullptr});
    // The three launches get empty bodies and are not left unset, so a call to one of them does
    // nothing.
    deps.launchVerse = [](QWidget *, WeightKind, PassageRef, AnalysisPresenter) {};
    deps.launchReference = [](QWidget *, PassageRef, PassageRef, AnalyzeHub::ReferenceType, AnalysisPresenter) {};
    deps.launchSynthesis = [](QWidget *, QList<PassageRef>, AnalyzeHub::ReferenceType, AnalysisPresenter) {};
    return deps;
}

// From the home data's arrival to the painted first frame of the body.
void BM_AnalyzeScreenFirstFrame(benchmark::State &state)
{
    setLogEcho(false);
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history(&prefs);
    AnalyzeQueryController controller;
    const int width = int(state.range(0));
    for (auto _ : state) {
        // Building the screen and loading its home data are left out of the time; the clock starts
        // again once home() is filled.
        state.PauseTiming();
        auto screen = std::make_unique<AnalyzeScreen>(benchScreenDeps(controller, history));
        screen->resize(width, 900);
        screen->show();
        while (!screen->state().home()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.ResumeTiming();
        // The data is in, but the body may not have replaced the progress display yet. Events run
        // until it has, and that work is the first part of what is timed.
        while (screen->state().showsProgress()) {
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(screen->grab());
        // Leaves the screen's destruction out of the time. The timer must be running again when
        // the pass ends, because the next pass opens with PauseTiming() and the library stops a
        // running timer after the last one.
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnalyzeScreenFirstFrame)->Arg(1400)->Arg(420)->Unit(benchmark::kMillisecond);

// One more passage (or one fewer, alternately) to the rebuilt, painted screen; the home
// data is not loaded again.
void BM_AnalyzeScreenSelectionRebuild(benchmark::State &state)
{
    setLogEcho(false);
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history(&prefs);
    AnalyzeQueryController controller;
    // Puts John 3:16 at index 0, where it stays through all passes.
    controller.setSingle(benchSetupPassages(1).first());
    AnalyzeScreen screen(benchScreenDeps(controller, history));
    screen.resize(420, 900);
    screen.show();
    while (screen.state().showsProgress()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The first load has already been counted here, so the counter at the end shows only loads
    // that happened during the passes.
    const int loads = screen.state().homeLoads();
    const PassageRef second = benchSetupPassages(2).last();
    bool added = false;
    for (auto _ : state) {
        if (added) {
            // Index 1 is the passage added in the pass before, so the selection swings between one
            // and two passages and does not grow with the iterations.
            controller.removePassage(1);
        } else {
            controller.addPassage(second);
        }
        added = !added;
        // Lets the event loop carry out the work that the change of selection has posted, so that
        // it falls within this pass.
        QCoreApplication::processEvents();
        // With argument 0 the painting is left out, so the difference between the two results is
        // the cost of the grab.
        if (state.range(0) != 0) {
            benchmark::DoNotOptimize(screen.grab());
        }
    }
    state.counters["reloads"] = screen.state().homeLoads() - loads;
}
// 1: painted as well; 0: the rebuild alone.
BENCHMARK(BM_AnalyzeScreenSelectionRebuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

// These benchmarks create QWidgets, which need a QApplication to exist first, so they go through
// the widget runner and not the plain one.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
