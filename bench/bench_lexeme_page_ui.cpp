// The lexeme page offscreen over the generated lexicons and lemma index, with the dossier of
// ἀγάπη (G0026) computed before the clock starts: the first frame at 1400×900 (desktop
// shell, tabs on top) and at 390×844 (tabs below), a tab switch on the desktop, clearing a
// book-filter chip (with the number of section rebuilds it causes), a switch of the
// definition's source, a tap on a division of the occurrences distribution, a scroll frame
// painted on a shown window, and one scroll update of the concordance's grow rule at the
// end of the last window.

#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"
#include "features/lexicon/presentation/screens/lexeme_screen_state.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/asset_pack_generation.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/canon_distribution_card.h"

#include "bench_scroll_frame.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

const QString kLexemePageBenchWord = QStringLiteral("G0026");

// The stores, providers and computations behind the benchmarked screens, wired together for one
// word. The benchmarks share a single instance, so a word, filter or source chosen in one is still
// chosen in the next unless it is put back.
struct LexemePageBench
{
    LexemePageBench()
        : generation(&changes)
        , recent(RecentLexemesStoreDeps{&prefs, {}})
        , translations(prefs)
        , lexiconPreferences(prefs)
        , router(QStringLiteral("/lexicon/G0026"))
    {
        // The pack store is refreshed to the end before the providers exist, so no screen meets it
        // halfway through.
        packs = std::make_unique<AssetPackStore>(AssetPackStoreDeps{nullptr, &BenchSupport::generatedAssets()});
        BenchSupport::runToEnd(packs->refresh());
        LexiconProvidersDeps deps;
        deps.prefs = &prefs;
        deps.generation = &generation;
        deps.recent = &recent;
        providers = std::make_unique<LexiconProviders>(std::move(deps));
        // The translation is chosen before the computations are created, so the first dossier is
        // already worked out for the KJV.
        translations.setTranslationId(QStringLiteral("kjv"));
        LexiconComputationsDeps values;
        values.lexicon = providers.get();
        values.translations = &translations;
        values.lexiconPreferences = &lexiconPreferences;
        values.generation = &generation;
        computations = std::make_unique<LexiconComputations>(values);
        // The page's first frame then finds the word's dossier, copy entry and book names.
        providers->setSelectedStrong(kLexemePageBenchWord);
        // The results of these two reads are dropped: they are asked for here so that the loop
        // below has something to wait for, instead of the first screen.
        computations->dossier().value();
        computations->copyEntry().value();
        auto names = providers->bookNames();
        // The wait is bounded. If the assets are missing or a value never settles, the constructor
        // still returns after 30 seconds, and `ready` then tells the benchmarks to skip.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until
            && (computations->dossier().state() == LexiconComputationState::loading || !names.isReady()
                || computations->copyEntry().state() == LexiconComputationState::loading)) {
            // Each turn handles events for at most 5 ms, so the deadline and the three states are
            // looked at again often.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    bool ready() const
    {
        // Two levels have to be unwrapped before the statistics can be read: whether the
        // computation has a value yet, and whether that value holds a dossier. The order of the
        // tests matters, since each one guards the dereference after it.
        const auto &dossier = computations->dossier().value();
        return dossier && *dossier && (*dossier)->stats.has_value();
    }

    // Hands out plain pointers into this object, so a screen made from them must not outlive it.
    // With the one static instance below, that holds for every screen local to a benchmark.
    LexemeScreenDeps deps()
    {
        LexemeScreenDeps d;
        d.lexicon = providers.get();
        d.computations = computations.get();
        d.packs = packs.get();
        d.router = &router;
        return d;
    }

    // The order of the members matters. `prefs` and `changes` come first because members after
    // them are constructed from their addresses or references, and destruction runs backwards, so
    // the computations go before the providers they point to, and those before the stores.
    MemoryPreferenceStore prefs;
    AssetPackChanges changes;
    AssetPackGeneration generation;
    RecentLexemesStore recent;
    TranslationStore translations;
    LexiconPreferencesStore lexiconPreferences;
    std::unique_ptr<AssetPackStore> packs;
    std::unique_ptr<LexiconProviders> providers;
    std::unique_ptr<LexiconComputations> computations;
    StackRouter router;
};

LexemePageBench &lexemePageBench()
{
    // Made on the first call rather than at program start, so that main has begun before any of
    // the bench's objects exist. That call can take as long as the constructor's wait; the
    // benchmarks make it through requireLexemePage, ahead of their timed loops.
    static LexemePageBench bench;
    return bench;
}

bool requireLexemePage(benchmark::State &state)
{
    if (lexemePageBench().ready()) {
        return true;
    }
    state.SkipWithError("the lemma index or the lexicons were not generated");
    return false;
}

void paintLexemePage(QWidget &widget, QImage &image)
{
    // Only layout requests are delivered here. Work posted as any other kind of event does not
    // run, so a benchmark that wants its effect in the frame calls processEvents before painting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&image);
    widget.render(&painter);
}

// Settles what a shown page starts after its first frame (the word's publication, the
// sections' own reads), outside the clock.
void settleLexemePage(int ms = 150)
{
    // Runs for the full time even when no event is waiting, because work still to come cannot be
    // told from work that is done. Calls with a large `ms` therefore add that much to the run,
    // outside the measured passes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void BM_LexemePageFirstFrame(benchmark::State &state)
{
    if (!requireLexemePage(state)) {
        return;
    }
    // The window size comes from the registered arguments: the first run reads 1400 and 900, the
    // second 390 and 844.
    const QSize size(int(state.range(0)), int(state.range(1)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexemeScreen screen(kLexemePageBenchWord, lexemePageBench().deps());
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.resize(size);
        screen.show();
        paintLexemePage(screen, image);
        passes.stop();
        state.PauseTiming();
        // The screen is hidden and the events it left behind are handled now, so they do not run
        // inside the next pass's first frame.
        screen.hide();
        settleLexemePage(20);
        state.ResumeTiming();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexemePageFirstFrame)->Args({1400, 900})->Args({390, 844})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);

void BM_LexemePageTabSwitch(benchmark::State &state)
{
    if (!requireLexemePage(state)) {
        return;
    }
    LexemeScreen screen(kLexemePageBenchWord, lexemePageBench().deps());
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.resize(1400, 900);
    screen.show();
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    paintLexemePage(screen, image);
    settleLexemePage();
    LexemeScreenState &page = screen.state();
    BenchSupport::PassTimes passes;
    bool data = false;
    for (auto _ : state) {
        // The first pass goes to Data, the second back to Overview, and so on, so the reported
        // times mix both directions.
        data = !data;
        passes.start();
        page.setTab(data ? LexemeTab::data : LexemeTab::overview);
        // Builds the chosen tab within this pass. The paint that follows delivers layout requests
        // only, so a build left to a later event would be missing from both the frame and the
        // time.
        page.buildNow();
        paintLexemePage(screen, image);
        passes.stop();
    }
    passes.report(state, "switch");
}
BENCHMARK(BM_LexemePageTabSwitch)->Unit(benchmark::kMillisecond);

// The wide body holds both the filter row and the dossier card, so the count shows what
// else a cleared chip rebuilds.
void BM_LexemePageClearFilterChip(benchmark::State &state)
{
    if (!requireLexemePage(state)) {
        return;
    }
    LexemePageBench &bench = lexemePageBench();
    LexemeScreen screen(kLexemePageBenchWord, bench.deps());
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.resize(1000, 800);
    screen.show();
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    paintLexemePage(screen, image);
    settleLexemePage();
    LexemeScreenState &page = screen.state();
    LexiconViewState &view = bench.providers->viewState();
    // Adds up how often each section of the page has been built. The sections are held by
    // QPointer, so one that has been deleted meanwhile reads as null and counts as 0 instead of
    // being followed.
    const auto sectionBuilds = [&page] {
        int builds = 0;
        for (const QPointer<LexemeSectionView> &section : page.sections()) {
            builds += section ? section->builds() : 0;
        }
        return builds;
    };
    BenchSupport::PassTimes passes;
    int rebuilds = 0;
    int bodyRebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs a chip to clear. The timed part ends with the filter empty, so this
        // toggle always switches Romans on and never off.
        view.toggleBookFilter(QStringLiteral("romans"));
        QCoreApplication::processEvents();
        paintLexemePage(screen, image);
        // The counts are taken after the filter's own rebuilds have run and been painted, so the
        // differences below belong to the clearing alone: 12 builds before and 14 after give 2.
        const int sectionsBefore = sectionBuilds();
        const int bodyBefore = page.bodyBuilds();
        state.ResumeTiming();
        passes.start();
        view.clearBookFilter();
        QCoreApplication::processEvents();
        paintLexemePage(screen, image);
        passes.stop();
        state.PauseTiming();
        // Assigned, not added up: the counters report the last pass, not the sum of all of them.
        rebuilds = sectionBuilds() - sectionsBefore;
        bodyRebuilds = page.bodyBuilds() - bodyBefore;
        state.ResumeTiming();
    }
    passes.report(state, "clear");
    state.counters["section_rebuilds"] = rebuilds;
    state.counters["body_rebuilds"] = bodyRebuilds;
}
BENCHMARK(BM_LexemePageClearFilterChip)->Unit(benchmark::kMillisecond);

// A scroll update at the end of a list that already holds every line: the rule reads the
// occurrences and their total and asks for nothing.
void BM_LexemePageExtendOnScrollUpdate(benchmark::State &state)
{
    if (!requireLexemePage(state)) {
        return;
    }
    LexemePageBench &bench = lexemePageBench();
    LexemeScreen screen(kLexemePageBenchWord, bench.deps());
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.resize(390, 844);
    screen.show();
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    paintLexemePage(screen, image);
    settleLexemePage(500);
    QScrollBar *bar = screen.state().scrollArea()->verticalScrollBar();
    // Grown to the last window first, outside the clock.
    for (int i = 0; i < 12; ++i) {
        // The maximum is read again each time, because lines added since the last jump move the
        // end further down. The pause after it gives the new lines time to arrive.
        bar->setValue(bar->maximum());
        settleLexemePage(200);
    }
    // Read once the list has stopped growing. The loop uses this fixed value, so reading the
    // maximum is not part of the time.
    const int end = bar->maximum();
    bool atEnd = false;
    for (auto _ : state) {
        atEnd = !atEnd;
        // A scroll bar reports a change only when its value differs from the last one, so the loop
        // swings by one pixel at the end. No events are processed in between: the time holds what
        // runs directly from the change of value.
        bar->setValue(atEnd ? end : end - 1);
    }
    state.counters["window"] = bench.providers->viewState().concordanceLimit();
}
BENCHMARK(BM_LexemePageExtendOnScrollUpdate)->Unit(benchmark::kMicrosecond);

// A frame of a wheel's scroll on the shown page, settled first: 40 px back and forth through
// the first part of the column, short of the concordance's growth, on the desktop's
// Overview tab (1400), the wide body's one long column (1000) and the narrow Overview tab
// (390). `rebuilds` counts the bodies and columns the frames built (none).
void BM_LexemePageScrollFrame(benchmark::State &state)
{
    if (!requireLexemePage(state)) {
        return;
    }
    LexemeScreen screen(kLexemePageBenchWord, lexemePageBench().deps());
    // This screen does not get WA_DontShowOnScreen, unlike the ones in the other benchmarks here,
    // because its frames are to be painted by a window that is really shown.
    screen.resize(int(state.range(0)), int(state.range(1)));
    screen.show();
    settleLexemePage(1500);
    QScrollArea *area = screen.state().scrollArea();
    // The body is looked up only after the page has settled, and without one there is nothing to
    // scroll.
    if (!area) {
        state.SkipWithError("the page shows no scrolled body");
        return;
    }
    QScrollBar *bar = area->verticalScrollBar();
    // Builds up to this point belong to opening the page. Subtracting them later leaves those that
    // the scrolling caused.
    const int builds = screen.state().columnBuilds() + screen.state().bodyBuilds();
    // Scrolls from 200 to at most 200 + 800 = 1000, which is twenty steps of 40 px, and stays 700
    // px short of the bottom: with a maximum of 3000 the end is 1000, with 1500 it is 800.
    BenchSupport::runScrollFrames(state, screen, bar, 200, std::min(200 + 40 * 20, bar->maximum() - 700));
    state.counters["rebuilds"] = screen.state().columnBuilds() + screen.state().bodyBuilds() - builds;
}
BENCHMARK(BM_LexemePageScrollFrame)
    ->Args({1400, 900})
    ->Args({1000, 800})
    ->Args({390, 844})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond);

// The definition card switched between its first two sources, with the page painted.
void BM_LexemePageSourcePillSwitch(benchmark::State &state)
{
    BenchSupport::target(state, "switch_median_ms", 10);
    if (!requireLexemePage(state)) {
        return;
    }
    LexemePageBench &bench = lexemePageBench();
    LexemeScreen screen(kLexemePageBenchWord, bench.deps());
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.resize(1400, 900);
    screen.show();
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    paintLexemePage(screen, image);
    settleLexemePage(1500);
    const std::optional<LexiconSources> &sources = bench.computations->sources().value();
    // The loop switches between entries 0 and 1, so both must exist.
    if (!sources || sources->entries.size() < 2) {
        state.SkipWithError("the word has fewer than two lexicon entries");
        return;
    }
    // A copy of its own: `sources` refers to a value inside the computations, which selecting
    // another source may replace while the loop still needs the ids.
    const QList<LexiconEntryRecord> entries = sources->entries;
    BenchSupport::PassTimes passes;
    bool second = false;
    for (auto _ : state) {
        second = !second;
        passes.start();
        bench.computations->setSelectedSource(entries.at(second ? 1 : 0).sourceId);
        // Lets the change of source reach the page before the paint, which by itself delivers
        // layout requests only.
        QCoreApplication::processEvents();
        paintLexemePage(screen, image);
        passes.stop();
    }
    passes.report(state, "switch");
}
BENCHMARK(BM_LexemePageSourcePillSwitch)->Unit(benchmark::kMillisecond);

// A tap on the first division of the occurrences distribution, opening and closing its
// book breakdown in turn.
void BM_LexemePageDivisionTap(benchmark::State &state)
{
    if (!requireLexemePage(state)) {
        return;
    }
    LexemeScreen screen(kLexemePageBenchWord, lexemePageBench().deps());
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.resize(1400, 900);
    screen.show();
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    paintLexemePage(screen, image);
    // The distribution is looked up on the Occurrences tab, so the tab is set and built before the
    // section is asked for.
    screen.state().setTab(LexemeTab::occurrences);
    screen.state().buildNow();
    paintLexemePage(screen, image);
    settleLexemePage();
    LexemeSectionView *section = screen.state().section(LexemeSection::distribution);
    // Both may be null, the section itself or its content, and the loop uses them without further
    // checks.
    if (!section || !section->content()) {
        state.SkipWithError("the word has no distribution");
        return;
    }
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        // Card and row are searched for again in each pass, before the clock starts: a tap may
        // rebuild the section's content, and pointers from the pass before could then refer to
        // deleted widgets.
        auto *card = section->content()->findChild<CanonDistributionCard *>();
        CanonDivisionRow *row = card->rows().first();
        const QPointF centre = QRectF(row->rect()).center();
        passes.start();
        QMouseEvent press(QEvent::MouseButtonPress, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(row, &press);
        // Qt gives the buttons held after the event, so the release names the left button as its
        // cause but lists none as pressed, while the press lists it in both places. sendEvent
        // delivers at once, so the press has been handled before the release is made.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(row, &release);
        QCoreApplication::processEvents();
        paintLexemePage(screen, image);
        passes.stop();
    }
    passes.report(state, "tap");
}
BENCHMARK(BM_LexemePageDivisionTap)->Unit(benchmark::kMillisecond);

// The Data tab of λόγος (G3056), its values computed first: every chart card, warm.
void BM_LexemePageDataTabLogos(benchmark::State &state)
{
    if (!requireLexemePage(state)) {
        return;
    }
    LexemePageBench &bench = lexemePageBench();
    // The selected word belongs to the shared bench, so it is changed here for λόγος and set back
    // at the end; otherwise later benchmarks would open the page of ἀγάπη with another word
    // selected.
    bench.providers->setSelectedStrong(QStringLiteral("G3056"));
    {
        // A throwaway screen that makes the Data tab ask for its values. They stay with the
        // bench's computations when the screen goes at the end of this block, so the timed screens
        // find them ready.
        LexemeScreen warm(QStringLiteral("G3056"), bench.deps());
        warm.setAttribute(Qt::WA_DontShowOnScreen);
        warm.resize(1400, 900);
        warm.show();
        warm.state().setTab(LexemeTab::data);
        warm.state().buildNow();
        settleLexemePage(4000);
    }
    QImage image(QSize(1400, 900), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexemeScreen screen(QStringLiteral("G3056"), bench.deps());
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.resize(1400, 900);
        screen.show();
        // Switched before the first paint, so the only frame painted in a pass is the Data tab's.
        // The time also includes whatever the screen builds on opening, before the switch.
        screen.state().setTab(LexemeTab::data);
        screen.state().buildNow();
        paintLexemePage(screen, image);
        passes.stop();
        state.PauseTiming();
        screen.hide();
        settleLexemePage(20);
        state.ResumeTiming();
    }
    passes.report(state, "first_frame");
    // Back to the usual word, with time for its values to be worked out again before the next
    // benchmark opens a screen.
    bench.providers->setSelectedStrong(kLexemePageBenchWord);
    settleLexemePage(2000);
}
BENCHMARK(BM_LexemePageDataTabLogos)->Unit(benchmark::kMillisecond);

// λόγος (G3056) on the Occurrences tab: a parsing-cell filter until the filtered
// concordance is on screen (the computation's work on the rows included), then one growth
// of the window by 15 rows, and the process's memory after the whole concordance was shown.
void BM_LexemePageCellFilterAndGrowth(benchmark::State &state)
{
    if (!requireLexemePage(state)) {
        return;
    }
    LexemePageBench &bench = lexemePageBench();
    bench.providers->setSelectedStrong(QStringLiteral("G3056"));
    LexemeScreen screen(QStringLiteral("G3056"), bench.deps());
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.resize(1400, 900);
    screen.show();
    screen.state().setTab(LexemeTab::occurrences);
    screen.state().buildNow();
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    paintLexemePage(screen, image);
    settleLexemePage(4000);
    LexiconViewState &view = bench.providers->viewState();
    auto &occurrences = bench.computations->occurrences();
    // Waits until the occurrences are no longer loading, for 30 seconds at most. It returns at
    // once if loading has not begun, which is why the callers run processEvents first: a change of
    // filter or window can then start the computation.
    const auto waitForRows = [&occurrences] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until && occurrences.state() == LexiconComputationState::loading) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    };
    BenchSupport::PassTimes taps;
    BenchSupport::PassTimes growths;
    for (auto _ : state) {
        taps.start();
        view.toggleCellFilter(QStringLiteral("Nominative|Singular"));
        QCoreApplication::processEvents();
        waitForRows();
        // A second turn after the wait, so that the widgets take up the finished rows before the
        // frame is painted.
        QCoreApplication::processEvents();
        paintLexemePage(screen, image);
        taps.stop();
        state.PauseTiming();
        // The same call switches the filter off again, outside both clocks. The growth is then
        // measured on the unfiltered list, and the next pass's tap switches the filter on once
        // more.
        view.toggleCellFilter(QStringLiteral("Nominative|Singular"));
        QCoreApplication::processEvents();
        waitForRows();
        paintLexemePage(screen, image);
        state.ResumeTiming();
        growths.start();
        // The new limit builds on the current one, so every growth adds 15 rows to what the window
        // holds at that moment instead of asking for a size it already has.
        view.showMoreConcordance(view.concordanceLimit() + 15);
        QCoreApplication::processEvents();
        waitForRows();
        QCoreApplication::processEvents();
        paintLexemePage(screen, image);
        growths.stop();
    }
    taps.report(state, "cell_tap");
    growths.report(state, "grow_15");
    view.showMoreConcordance(400);
    QCoreApplication::processEvents();
    waitForRows();
    paintLexemePage(screen, image);
    settleLexemePage(500);
    // The figure is for the whole process, so it includes what earlier benchmarks of the same run
    // left in memory; compare it only between runs with the same selection.
    state.counters["resident_mb_after_all_rows"] = BenchSupport::residentMb();
    bench.providers->setSelectedStrong(kLexemePageBenchWord);
}
// The number of passes is fixed because each one enlarges the window: six passes add at most 6 ×
// 15 = 90 rows, and runs stay comparable.
BENCHMARK(BM_LexemePageCellFilterAndGrowth)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
