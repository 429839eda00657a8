// The lexicon landing page's views offscreen over the generated lexicons and lemma index,
// with the five built-in theme sets resolved before the clock starts: the first frame of
// the "Worth knowing" section wide (1360 of content) and narrow (390), the sheet of the
// six words behind "love", the themes screen with its catalogue in, and both rows of
// corpus cards; the whole landing page's first frame on the desktop shell (1400) and
// narrow (390), a frame of its scroll on the shown window and the whole window rendered
// after each move; and the voices map of a style index of 39 Old Testament books: a frame
// and the label placement alone.

#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_landing.h"
#include "features/lexicon/domain/lexicon_voices_geometry.h"
#include "features/lexicon/presentation/screens/lexicon_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_corpus_cards.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sheet.h"
#include "features/lexicon/presentation/widgets/lexicon_themes_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_voices_map.h"
#include "features/review/application/review_store.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/asset_pack_generation.h"
#include "utils/clock.h"

#include "bench_scroll_frame.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

// Holds the stores and providers that the landing views point into. Members are built in the order
// they are declared and destroyed in reverse: prefs comes first because the stores take it,
// changes comes before the generation built on it, and the computations are declared after the
// providers so that they go first. Reordering the fields would break this.
struct LexiconLandingBench
{
    // Does all the slow work once, waiting for each step to end: the theme sets, the catalogue,
    // the lemma index and the review store. Timed loops then find these values in memory.
    LexiconLandingBench()
        : generation(&changes)
        , recent(RecentLexemesStoreDeps{&prefs, {}})
        , router(QStringLiteral("/lexicon"))
        , translations(prefs)
        , lexiconPreferences(prefs)
        , review(ReviewStoreDeps{&prefs, &Clock::system()})
    {
        LexiconProvidersDeps deps;
        deps.prefs = &prefs;
        deps.generation = &generation;
        deps.recent = &recent;
        providers = std::make_unique<LexiconProviders>(std::move(deps));
        sets = BenchSupport::runToEnd(providers->resolve(builtInLexiconThemeSets()));
        // The themes screen then finds its catalogue in.
        BenchSupport::runToEnd(awaitCatalog(providers->themeCatalog()));
        // The lemma index may come back null. The overviews and shapes then stay empty, and
        // ready() turns the benchmarks away.
        auto indexing = providers->lemmaIndex();
        if (const std::shared_ptr<const LexemeIndex> index = BenchSupport::runToEnd(awaitIndex(indexing))) {
            overviews = lexiconCorpusOverviews(*index);
            shapes = lexiconVocabularyShapes(*index);
        }
        // These are plain pointers, so the providers must already exist here and must outlive the
        // computations.
        LexiconComputationsDeps values;
        values.lexicon = providers.get();
        values.translations = &translations;
        values.lexiconPreferences = &lexiconPreferences;
        values.generation = &generation;
        computations = std::make_unique<LexiconComputations>(values);
        BenchSupport::runToEnd(review.initialize());
    }

    // Turns a shared future into a task that runToEnd can drive. The future is taken by value, so
    // the coroutine keeps its own copy while it waits.
    static Task<LexiconThemeCatalog> awaitCatalog(SharedFuture<LexiconThemeCatalog> catalog) { co_return co_await catalog; }
    static Task<std::shared_ptr<const LexemeIndex>> awaitIndex(SharedFuture<std::shared_ptr<const LexemeIndex>> index)
    {
        co_return co_await index;
    }

    // All five built-in sets must have resolved: with four of them this is false and the asset
    // benchmarks are skipped. It also guarantees that sets.first() has a value to give.
    bool ready() const { return sets.size() == 5 && !overviews.isEmpty(); }

    MemoryPreferenceStore prefs;
    AssetPackChanges changes;
    AssetPackGeneration generation;
    RecentLexemesStore recent;
    std::unique_ptr<LexiconProviders> providers;
    StackRouter router;
    TranslationStore translations;
    LexiconPreferencesStore lexiconPreferences;
    ReviewStore review;
    std::unique_ptr<LexiconComputations> computations;
    QList<ResolvedThemeSet> sets;
    QList<LexiconCorpusOverview> overviews;
    QList<LexiconVocabularyShape> shapes;
};

// Built at the first call from a benchmark and then shared, so the whole set-up is paid once,
// before any of the timed loops over it.
LexiconLandingBench &lexiconLandingBench()
{
    static LexiconLandingBench bench;
    return bench;
}

// A false result means the state is already marked as skipped, and the caller must return before
// it touches the views.
bool requireLexiconLanding(benchmark::State &state)
{
    if (lexiconLandingBench().ready()) {
        return true;
    }
    state.SkipWithError("the lemma index or the lexicons were not generated");
    return false;
}

// Lets a shown page take what it started (its queued rebuilds, the reads after its first
// frame), outside the clock.
void settleLanding(int ms)
{
    // A steady clock, so a change of the system time cannot stretch or cut the wait. The loop
    // always uses the full time, even when nothing is left to do, because it has no sign that the
    // page has settled.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Lays out and paints `widget` at `size` as its first frame.
void firstLandingFrame(QWidget &widget, QSize size, QImage &image)
{
    // Must come before show(): the widget then becomes visible to Qt and is laid out, but no
    // window appears.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    widget.show();
    // Only layout requests are delivered by this call. Other posted events stay queued, so work
    // that the page put off until after its first frame is not pulled into the figure here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&image);
    // Draws the widget and its children into the image. The callers make the image the same size
    // as the widget, so nothing is cut off.
    widget.render(&painter);
}

void BM_LexiconThemeSectionFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    // The argument picks the width, 1360 for 1 and 366 for 0, and is also handed to the section as
    // its layout flag, so the two have to be changed together.
    const bool wide = state.range(0) != 0;
    const QSize size(wide ? 1360 : 366, 900);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    LexiconLandingBench &bench = lexiconLandingBench();
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Made inside the clock, so a pass counts building the section as well as its layout and
        // painting. It is destroyed at the end of the loop body, after stop().
        LexiconThemeSetsSection section(bench.sets, 5, wide, {&bench.router, bench.providers.get()});
        firstLandingFrame(section, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconThemeSectionFirstFrame)->Arg(1)->Arg(0)->ArgName("wide")->Unit(benchmark::kMillisecond);

void BM_LexiconThemeSheetFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    const QSize size(600, 760);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Safe to take first() without a check, since ready() has already required five sets.
        LexiconThemeSheet sheet(bench.sets.first(), &bench.router);
        firstLandingFrame(sheet, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconThemeSheetFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LexiconThemesScreenFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    const QSize size(1400, 900);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Shares the bench's providers, whose catalogue was awaited in the constructor, so the
        // pass times the screen and not the loading of its data.
        LexiconThemesScreen screen({&bench.router, bench.providers.get()});
        firstLandingFrame(screen, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconThemesScreenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LexiconCorpusRowsFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    const QSize size(1360, 400);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        QWidget footer;
        auto *column = new QVBoxLayout(&footer);
        // The layout gives each card to the footer as its child, so the footer deletes both at the
        // end of the pass and the bare new leaks nothing.
        column->addWidget(new LexiconCorpusOverviewCards(bench.overviews));
        column->addWidget(new LexiconVocabularyShapeCards(bench.shapes));
        firstLandingFrame(footer, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconCorpusRowsFirstFrame)->Unit(benchmark::kMillisecond);

// The landing page with its providers warm (the day's sets, catalogue and index in).
LexiconScreenDeps landingBenchDeps(LexiconLandingBench &bench)
{
    // The screen gets plain pointers into the bench, which as a static outlives every screen made
    // from it.
    LexiconScreenDeps deps;
    deps.lexicon = bench.providers.get();
    deps.router = &bench.router;
    deps.quiz.review = &bench.review;
    deps.footer.computations = bench.computations.get();
    // Answers at once that there is no quiz teaser, so no question is looked up during a timed
    // frame.
    deps.quiz.loadTeaser = []() -> Task<std::optional<QuizTeaser>> { co_return std::nullopt; };
    // The promise is filled before its future is handed out, so the footer has its answer, no
    // style index, without waiting. The voices map has its own benchmarks further down.
    deps.footer.styleIndex = [] {
        Promise<std::optional<StyleIndex::Ptr>> none;
        none.setValue(std::nullopt);
        return none.future();
    };
    return deps;
}

void BM_LexiconLandingFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    // One argument sets both sides: 1 gives 1400 by 900 and 0 gives 390 by 844.
    const bool wide = state.range(0) != 0;
    const QSize size(wide ? 1400 : 390, wide ? 900 : 844);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexiconScreen screen(landingBenchDeps(bench));
        firstLandingFrame(screen, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconLandingFirstFrame)->Arg(1)->Arg(0)->ArgName("desktop")->Unit(benchmark::kMillisecond);

// The page moved 40 px and the whole window rendered into an image after each move: a full
// repaint, the figure of painting every view in sight.
void BM_LexiconLandingScrollRender(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    const QSize size(1400, 900);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // One screen for all passes, with its first frame painted before the loop, so building it is
    // not part of the figure.
    LexiconScreen screen(landingBenchDeps(bench));
    firstLandingFrame(screen, size, image);
    QScrollBar *bar = screen.scrollArea()->verticalScrollBar();
    int step = 0;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Moves down 40 px a pass and wraps near the end: with a maximum of 1000, step 24 gives
        // 960 and step 25 gives 0. The max() keeps the remainder from dividing by zero when the
        // page fits without scrolling; the value is then always 0.
        bar->setValue((step++ * 40) % std::max(1, bar->maximum()));
        QPainter painter(&image);
        screen.render(&painter);
        passes.stop();
    }
    passes.report(state, "render");
}
BENCHMARK(BM_LexiconLandingScrollRender)->Unit(benchmark::kMillisecond);

// A frame of a wheel's scroll on the shown page, settled first: 40 px back and forth from
// the hero through the sets and the footer, on the desktop shell (1400) and narrow (390).
void BM_LexiconLandingScrollFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    LexiconScreen screen(landingBenchDeps(bench));
    screen.resize(int(state.range(0)), int(state.range(1)));
    // Shown without WA_DontShowOnScreen, unlike the first-frame benchmarks, since here the frames
    // of a shown window are what is measured.
    screen.show();
    // Half a second of events before the first move, so the page's late reads and rebuilds do not
    // land in the scroll frames.
    settleLanding(500);
    // The last value is 800 px, twenty moves of 40.
    BenchSupport::runScrollFrames(state, screen, screen.scrollArea()->verticalScrollBar(), 0, 40 * 20);
}
// Each pair is one run: the first number is read as the width through range(0), the second as the
// height through range(1).
BENCHMARK(BM_LexiconLandingScrollFrame)->Args({1400, 900})->Args({390, 844})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);

// 39 books on a spiral, in nine groups, each with three nearest books.
StyleIndex::Ptr voicesBenchIndex()
{
    StyleIndex index;
    index.minTokens = 1000;
    StyleTestament ot{QStringLiteral("ot"), {}};
    for (int i = 0; i < 39; ++i) {
        StyleBookPoint book;
        book.id = QStringLiteral("book-%1").arg(i);
        book.name = QStringLiteral("Book %1").arg(i + 1);
        // The remainder spreads the books over g0 to g8. As 39 is four nines and three, g0 to g2
        // get five books and the others four.
        book.group = QStringLiteral("g%1").arg(i % 9);
        book.eligible = true;
        // The radius grows from 0.15 for the first book to about 0.93 for the last, so every point
        // stays inside the unit circle. The product is already a double, so the division loses
        // nothing.
        const double r = 0.15 + 0.8 * i / 39.0;
        // Each book turns 0.7 radians, about 40 degrees, from the one before, so a full turn takes
        // about nine books.
        book.x = r * std::cos(i * 0.7);
        book.y = r * std::sin(i * 0.7);
        // The remainder wraps the ids at the end of the list, so every neighbour exists: book 38
        // gets 0, 4 and 8. The steps 1, 5 and 9 are all below 39, so no book names itself.
        book.nearest = {QStringLiteral("book-%1").arg((i + 1) % 39), QStringLiteral("book-%1").arg((i + 5) % 39),
            QStringLiteral("book-%1").arg((i + 9) % 39)};
        ot.books.append(book);
    }
    index.testaments.append(ot);
    return std::make_shared<const StyleIndex>(index);
}

// The index is made in code, so this needs no generated assets and has no check to pass first.
void BM_LexiconVoicesMapFrame(benchmark::State &state)
{
    const StyleIndex::Ptr index = voicesBenchIndex();
    LexiconVoicesMap map(index);
    map.setAttribute(Qt::WA_DontShowOnScreen);
    map.resize(640, 700);
    map.show();
    // The layout must be done before the canvas size is read: the tap point and the image below
    // are both worked out from it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Taps the eleventh book at the point the geometry gives for this canvas size, before the
    // clock, so the timed frames include what the tap changes on the map.
    map.tapAt(LexiconVoicesGeometry::place(index->testaments.first().books.at(10), QSizeF(map.canvas()->size())));
    LexiconVoicesCanvas *canvas = map.canvas();
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        QPainter painter(&image);
        // Calls the painter directly, past the widget's own paint event, so the pass holds the
        // map's drawing and little else.
        canvas->painter()->paint(painter, QSizeF(canvas->size()));
        passes.stop();
    }
    passes.report(state, "frame");
}
BENCHMARK(BM_LexiconVoicesMapFrame)->Unit(benchmark::kMillisecond);

void BM_LexiconVoicesLabelPlacement(benchmark::State &state)
{
    const StyleIndex::Ptr index = voicesBenchIndex();
    // The list of placed books and the font metrics are made once before the loop, so they do not
    // count as placement.
    const QList<StyleBookPoint> placed = index->testaments.first().placed();
    const QFontMetricsF metrics(LexiconVoicesPainter::labelFont(false));
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        benchmark::DoNotOptimize(LexiconVoicesGeometry::labelRects(placed, QSizeF(608, 365), [&](const StyleBookPoint &book) {
            // Rounded up to whole pixels so a label's box is never smaller than its text: a width
            // of 41.2 becomes 42. This runs inside the clock, so measuring the names is part of
            // the figure.
            return QSizeF(std::ceil(metrics.horizontalAdvance(book.name)), std::ceil(metrics.height()));
        }));
        passes.stop();
    }
    passes.report(state, "placement");
}
BENCHMARK(BM_LexiconVoicesLabelPlacement)->Unit(benchmark::kMicrosecond);

} // namespace

// The reading font is loaded in the runner's callback, before which no application object has been
// made here for Qt's fonts to work with.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
