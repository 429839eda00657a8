// The passage picker and the reader drawer on the generated KJV: the picker's first painted
// frame over the 66-book index, Psalms' 150 chapters and Psalm 119's 176 verses opened,
// and the drawer's books tab built and painted. Each pass paints into an image at 720 (the
// picker) or 360 (the drawer) px, as the first frame on screen would.

#include "features/auth/application/auth_store.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/presentation/widgets/drawer/bible_drawer.h"
#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "utils/clock.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Times the picker and the drawer by building them off screen and rendering them into an image,
// with no window shown. The benchmarks share one KJV text source, loaded on the first call of this
// accessor, which is why each calls it before its loop. Panels are built anew for each pass, so no
// pass inherits the open stage of the last. The two grid benchmarks bring the panel to its
// starting stage with the timer paused, and the chapter stage needs turns of the event loop before
// it can be painted.
BibleJsonTextSource &benchPickerText()
{
    static BibleJsonTextSource text(BenchSupport::generatedBibles());
    // Statics in a function are initialised once and in order, so this runs after the source
    // exists and only on the first call.
    static const bool loaded = [] {
        BenchSupport::runToEnd(text.loadBibleData(QStringLiteral("kjv")));
        // The books the passes open are read once, as a reader who has them in memory.
        BenchSupport::runToEnd(text.getChapterVerseCounts(QStringLiteral("psalms"), QStringLiteral("kjv")));
        return true;
    }();
    (void)loaded;
    return text;
}

void benchPaint(QWidget &view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // Declared after the image so that it is destroyed first: a painter must end before its paint
    // device goes.
    QPainter painter(&image);
    view.render(&painter);
}

// Gives up after 1000 turns without telling the caller, so a load that never ends cannot hang the
// run.
void benchUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < 1000 && !done(); ++i) {
        QCoreApplication::processEvents();
    }
}

std::unique_ptr<BiblePassagePickerPanel> benchPicker()
{
    BiblePassagePickerDeps deps;
    deps.text = &benchPickerText();
    deps.translationId = QStringLiteral("kjv");
    auto picker = std::make_unique<BiblePassagePickerPanel>(deps, QStringLiteral("john"), 3, 16, false);
    picker->resize(720, 828);
    // The panel is never shown, so its layout is run by hand.
    picker->layout()->activate();
    return picker;
}

void BM_PassagePickerFirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    benchPickerText();
    for (auto _ : state) {
        // The panel is destroyed at the end of the pass with the timer running, so the figure
        // holds its teardown too.
        auto picker = benchPicker();
        benchPaint(*picker);
    }
}
BENCHMARK(BM_PassagePickerFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PassagePickerPsalmsChapterGrid(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    benchPickerText();
    for (auto _ : state) {
        state.PauseTiming();
        auto picker = benchPicker();
        benchPaint(*picker);
        state.ResumeTiming();
        picker->openChapterStage(QStringLiteral("psalms"));
        // The chapters arrive through the event loop; painting sooner would measure the loading
        // state.
        benchUntil([&] { return !picker->subLoading(); });
        benchPaint(*picker);
    }
}
BENCHMARK(BM_PassagePickerPsalmsChapterGrid)->Unit(benchmark::kMillisecond);

void BM_PassagePickerPsalm119VerseGrid(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    benchPickerText();
    for (auto _ : state) {
        state.PauseTiming();
        auto picker = benchPicker();
        // Chapters are opened and painted untimed, leaving the step to the verses as the measured
        // part.
        picker->openChapterStage(QStringLiteral("psalms"));
        benchUntil([&] { return !picker->subLoading(); });
        benchPaint(*picker);
        state.ResumeTiming();
        picker->openVerseStage(QStringLiteral("psalms"), 119, true);
        // No event loop turn precedes this paint, so it draws what the call above built directly.
        benchPaint(*picker);
    }
}
BENCHMARK(BM_PassagePickerPsalm119VerseGrid)->Unit(benchmark::kMillisecond);

void BM_DrawerBooksTabFirstPaint(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    benchPickerText();
    MemoryPreferenceStore prefs;
    NavigationPreferencesStore navigation(prefs);
    // Set before any drawer exists, so that each one reads this tab as it is built.
    navigation.setDrawerTab(DrawerTab::Books);
    TranslationStore translations(prefs);
    BibleLocationStore location(BibleLocationStoreDeps{&prefs, &Clock::system(), nullptr});
    location.setLocation(QStringLiteral("john"), 3);
    AuthStore auth;
    for (auto _ : state) {
        BibleDrawer::Options options;
        options.preferences = &navigation;
        options.text = &benchPickerText();
        options.translations = &translations;
        options.location = &location;
        options.auth = &auth;
        BibleDrawer drawer(options);
        drawer.resize(360, 800);
        drawer.layout()->activate();
        benchPaint(drawer);
    }
}
BENCHMARK(BM_DrawerBooksTabFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // No application object exists here yet and Qt needs one for fonts, so the loader is passed
    // on, not called.
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
