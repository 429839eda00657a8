// The welcome carousel's pieces, each frame painted whole into an image of the window:
// a half-way swipe between the greeting and the appearance slide at 1400 × 900 (two
// transitions, the backdrop with its tint pool, the dots; budget 4 ms), one orbit frame
// (20 nodes moved and faded, none painted again; budget 2 ms), the appearance slide's
// first frame (35 swatches, 13 stained-glass overlays; budget 30 ms), one pick (preview
// and grid restyled; budget 16 ms) and one teaser scroll frame (budget 4 ms); the welcome
// screen's first frame at 1400 × 900 (built, laid out and painted; budget 60 ms), a frame
// of a swipe from the appearance page to the library page (footer scrub and collapse,
// backdrop, dots, both slides' transitions; budget 5 ms) and a frame of the download
// stage (wall, pools, ring, words; budget 5 ms). The feature tours: the first frame of
// "/tour/studies" (budget 40 ms), a swipe frame of "/tour/topics" (budget 5 ms), one I AM
// frame (three flowing edges and arrowheads over cached cards; budget 2 ms), one reference
// map frame (budget 2 ms), one radar paint (budget 1 ms), the analyze slide's first frame
// (the scaled card; budget 30 ms) and one hub pulse frame (budget 1 ms). The devotional
// questionnaire's page change frame at 1400 × 900: two pages in parallax, the second's
// entrance under way and the dots moving (budget 5 ms).
// The showcase slides: one frame of the libraries slide (five marquees; budget 2 ms) and of the topics
// slide's two marquees (budget 1.5 ms), a frame of the journal preview's tab switch
// (cross-fade and height; budget 4 ms), one lexicon donut paint (budget 0.5 ms), the
// reader demo's first frame (budget 40 ms), a frame of a word tap (selection and the
// callout's swap inside the height animation; budget 8 ms) and opening the Hymns tab
// until the score shows (budget 150 ms).

#include "bench_media_backend.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/journal/application/journal_tab_travel.h"
#include "features/onboarding/domain/library_setup_rules.h"
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/lexicon_donut.h"
#include "features/onboarding/presentation/widgets/library_wall.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "features/onboarding/presentation/widgets/setup_progress_dots.h"
#include "features/onboarding/presentation/widgets/tap_demo_panels.h"
#include "features/onboarding/presentation/widgets/tour_slide_views.h"
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_i_am_slide.h"
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "features/onboarding/presentation/widgets/welcome_orbit.h"
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"
#include "services/assets/asset_source.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/onboarding/welcome_carousel_memory.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/stained_glass_swatch_overlay.h"
#include "shared/widgets/view_factory.h"
#include "utils/bool_notifier.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmapCache>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A function-local static, so the asset roots are set up once and the object outlives every store
// set that points the global instance at it.
FileAssetSource &onboardingBenchAssets()
{
    static FileAssetSource files(FileAssetSource::defaultRoots());
    return files;
}

// The state the widgets share: preferences in memory, plus frames and timers that move only when a
// benchmark advances them. That makes an animation show the same moments on a slow machine as on a
// fast one.
struct OnboardingBenchStores
{
    OnboardingBenchStores() { AssetSource::setInstance(&onboardingBenchAssets()); }
    // The instance is global and is cleared here, not put back to an earlier value. Two of these
    // sets alive at once would leave the second without assets as soon as the first is gone.
    ~OnboardingBenchStores() { AssetSource::setInstance(nullptr); }

    // Must stay ahead of reading, which is built from it and has to be destroyed before it.
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading{prefs};
    WelcomeCarouselMemory memory;
    ManualTickerProvider frames;
    FakeScheduler scheduler;
};

// The carousel as the screen will hold it: the backdrop, the centred column of at most
// 960 px with the page view of the two slides, and the dots.
struct OnboardingBenchCarousel
{
    OnboardingBenchCarousel()
        : controller(0, nullptr)
    {
        window.resize(1400, 900);
        // Created before the column because later siblings stack above earlier ones; made after
        // it, the backdrop would cover the slides and the dots.
        backdrop = new WelcomeBackdrop(&controller,
            {QStringLiteral("welcome"), QStringLiteral("appearance"), QStringLiteral("library_setup")}, &downloadStarted, &window);
        backdrop->setGeometry(window.rect());
        auto *column = new QWidget(&window);
        // The column is centred by hand: (1400 - 960) / 2 leaves 220 px on each side.
        column->setGeometry((1400 - 960) / 2, 0, 960, 900);
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        QList<PageView::PageBuilder> builders;
        builders << [this] { return new WelcomeSlideTransition(&controller, 0, new WelcomeFirstSlide(nullptr, &stores.frames)); };
        builders << [this] {
            return new WelcomeSlideTransition(&controller, 1,
                new WelcomeAppearanceSlide(stores.reading, stores.memory, false, nullptr, &stores.frames, &stores.scheduler));
        };
        // An empty page keeps the count at three, matching the three names given to the backdrop
        // and the three dots.
        builders << [] { return new QWidget; };
        pages = new PageView(builders, 0, column, &stores.frames);
        // The transitions and the backdrop were handed the controller rather than the page view,
        // so the view has to be attached before a position can reach them.
        controller.attach(pages);
        layout->addWidget(pages, 1);
        dots = new SetupProgressDots(3, 0, column);
        layout->addSpacing(24);
        layout->addWidget(dots);
        layout->addSpacing(120);
        // The dots take fractional positions from the same signal, so a half-way swipe moves them
        // too and their painting is part of the measured frame.
        QObject::connect(&controller, &PageController::positionChanged, dots, &SetupProgressDots::setPage);
        window.show();
        // Delivers the pending show and layout events, so the pages have their real sizes before a
        // benchmark sets a position or renders.
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order. The window goes first and takes its child widgets
    // along while the controller, the notifier and the stores they point to are still alive, so
    // these must stay declared ahead of it.
    OnboardingBenchStores stores;
    BoolNotifier downloadStarted;
    PageController controller;
    QWidget window;
    WelcomeBackdrop *backdrop;
    PageView *pages;
    SetupProgressDots *dots;
};

void BM_HalfWaySwipeFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
    OnboardingBenchCarousel carousel;
    QImage canvas(carousel.window.size(), QImage::Format_RGB32);
    // The swipe is put half way and painted once off the clock, so building the second slide and
    // filling caches do not count towards the first timed frame.
    carousel.pages->setPosition(0.5);
    carousel.window.render(&canvas);
    bool flip = false;
    for (auto _ : state) {
        // The finger moves a pixel each frame.
        carousel.pages->setPosition(flip ? 0.5 : 0.5 + 1.0 / 960);
        // Alternating between 0.5 and 0.5 + 1/960 moves the 960 px page view by one pixel each
        // way. Every frame is a real change, yet the swipe never drifts from half way, so all
        // iterations do comparable work.
        flip = !flip;
        carousel.window.render(&canvas);
        // Makes the compiler treat the canvas memory as read, so the painting into it cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
    // The palette is global. Left in place, it would colour whichever benchmark runs next and make
    // results depend on the order.
    AppColors::resetToInitial();
}
BENCHMARK(BM_HalfWaySwipeFrame)->Unit(benchmark::kMillisecond);

void BM_OrbitFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    OnboardingBenchStores stores;
    QWidget host;
    host.resize(960, 640);
    auto *orbit = new WelcomeOrbit(&host, &stores.frames);
    orbit->resize(960, 640);
    host.show();
    QImage canvas(orbit->size(), QImage::Format_ARGB32_Premultiplied);
    orbit->render(&canvas);
    // Taken after the first render, which paints the node pictures. The counter at the end is the
    // difference, so 0 means that every timed frame reused the pictures and anything above it
    // means nodes were painted again.
    const int painted = orbit->nodePicturesPainted();
    for (auto _ : state) {
        // 16 ms is about one frame at 60 Hz. The nodes move only through this call, so without it
        // each pass would paint the same picture.
        stores.frames.advance(std::chrono::milliseconds(16));
        // The orbit is painted over transparency, so an uncleared canvas would pile up the nodes
        // of earlier frames. The fill is part of the measured time.
        canvas.fill(Qt::transparent);
        orbit->render(&canvas);
        benchmark::ClobberMemory();
    }
    state.counters["nodes_repainted"] = double(orbit->nodePicturesPainted() - painted);
}
BENCHMARK(BM_OrbitFrame)->Unit(benchmark::kMillisecond);

void BM_AppearanceFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
    OnboardingBenchStores stores;
    QImage canvas(QSize(680, 820), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        // The overlay pictures, the pixmap cache and the remembered carousel state would all
        // survive from the previous pass. Dropping them off the clock makes every pass a first
        // frame and not just the first one.
        StainedGlassSwatchOverlay::forgetPictures();
        QPixmapCache::clear();
        stores.memory.reset();
        state.ResumeTiming();
        // The slide lives on the stack of the loop body, so a pass covers building, layout,
        // painting and also its destruction.
        WelcomeAppearanceSlide slide(stores.reading, stores.memory, false, nullptr, &stores.frames, &stores.scheduler);
        slide.resize(680, 820);
        slide.show();
        // Runs the events that show has queued, so the render below paints a slide that is laid
        // out. This is wanted in the timing, as a user waits for it too.
        QApplication::processEvents();
        slide.render(&canvas);
        benchmark::ClobberMemory();
    }
    AppColors::resetToInitial();
}
BENCHMARK(BM_AppearanceFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AppearancePick(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    OnboardingBenchStores stores;
    // The theme is stored before the slide is built, so the slide starts with peach selected and
    // the store and the palette agree.
    stores.reading.setThemeId(QStringLiteral("peach"));
    AppColors::applyPalette(BibleThemePalette::byId(stores.reading.themeId()));
    WelcomeAppearanceSlide slide(stores.reading, stores.memory, false, nullptr, &stores.frames, &stores.scheduler);
    slide.resize(680, 820);
    slide.show();
    QApplication::processEvents();
    QImage canvas(slide.size(), QImage::Format_ARGB32_Premultiplied);
    slide.render(&canvas);
    // Starts false so that the first pick is rosette. Picking peach first would repeat the current
    // theme and measure a pick that changes nothing.
    bool flip = false;
    for (auto _ : state) {
        // The root view restyles from the store, then the slide shows its next frame.
        stores.reading.setThemeId(flip ? QStringLiteral("peach") : QStringLiteral("rosette"), QStringLiteral("onboarding"));
        // The palette is looked up from the id just stored, so this line must follow setThemeId.
        // Before it, the slide would be painted in the colours of the previous pick.
        AppColors::applyPalette(BibleThemePalette::byId(stores.reading.themeId()));
        flip = !flip;
        slide.render(&canvas);
        benchmark::ClobberMemory();
    }
    AppColors::resetToInitial();
}
BENCHMARK(BM_AppearancePick)->Unit(benchmark::kMillisecond);

void BM_TeaserScrollFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
    OnboardingBenchStores stores;
    WelcomeAppearanceSlide slide(stores.reading, stores.memory, false, nullptr, &stores.frames, &stores.scheduler);
    slide.resize(680, 820);
    slide.show();
    QApplication::processEvents();
    _ThemePickerGrid *grid = slide.grid();
    // Only the grid is painted here, so the canvas takes its size, which is settled once the
    // events above have run.
    QImage canvas(grid->size(), QImage::Format_ARGB32_Premultiplied);
    grid->render(&canvas);
    // A grid that fits without scrolling has an extent of 0, and the modulo below would then
    // divide by zero. The lower bound of 1 keeps the offset at 0 in that case.
    const int extent = std::max(1, int(grid->maxScrollExtent()));
    int offset = 0;
    for (auto _ : state) {
        // Scrolls 3 px a frame and wraps at the end: with an extent of 100, an offset of 99 goes
        // on to 102 % 100 = 2. The jump back to the top is timed like any other frame.
        offset = (offset + 3) % extent;
        grid->verticalScrollBar()->setValue(offset);
        grid->render(&canvas);
        benchmark::ClobberMemory();
    }
    // Reported so that a reader can tell whether the grid scrolled at all; a value of 1 means the
    // offset never left 0.
    state.counters["extent_px"] = extent;
    AppColors::resetToInitial();
}
BENCHMARK(BM_TeaserScrollFrame)->Unit(benchmark::kMillisecond);

} // namespace

// One frame of the library wall at 1400 × 900: the rows' cached strips shifted and the
// fade applied in one composition.
void BM_LibraryWallFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    OnboardingBenchStores stores;
    LibraryWall wall(0.28, nullptr, &stores.frames);
    // The wall is never shown. It is sized by hand and rendered directly, so no window work enters
    // the frame.
    wall.resize(1400, 900);
    QImage canvas(wall.size(), QImage::Format_ARGB32_Premultiplied);
    // Filled only once, unlike the canvases that are cleared each frame, so every frame is
    // composed over the one before and the time holds no clearing.
    canvas.fill(Qt::black);
    wall.render(&canvas);
    for (auto _ : state) {
        stores.frames.advance(std::chrono::milliseconds(16));
        wall.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LibraryWallFrame)->Unit(benchmark::kMillisecond);

namespace {

Task<std::optional<qint64>> benchEstimate()
{
    // 63 × 1048576 is 66060288, which still fits an int, so the product is exact before it widens
    // to 64 bits.
    co_return 63 * 1048576;
}

Task<std::optional<StudyPack>> benchNoSamples()
{
    // An empty result stands for samples that could not be had; the coroutine waits for nothing.
    co_return std::nullopt;
}

// The welcome screen over in-memory stores, hand-driven frames and no backend.
struct WelcomeBenchScreen
{
    WelcomeBenchScreen()
        : onboarding(stores.prefs, [] {})
    {
        // The dependencies hold plain pointers to members of this object, so it must outlive every
        // screen it makes. The benchmarks declare it before the screen, which is therefore
        // destroyed first.
        deps.onboarding = &onboarding;
        deps.telemetry = &telemetry;
        // The reports are callable but do nothing, so the screen can call them without a backend
        // and without a cost worth measuring.
        deps.reports = WelcomeCarouselReports{[](const QString &, int) {}, [](const QString &) {}, [] {}};
        deps.memory = &stores.memory;
        deps.reading = &stores.reading;
        deps.bulkInstall = &controller;
        deps.fetchSamples = [] { return benchNoSamples(); };
        // Both fetches are coroutines that never wait, so neither disk nor network can sway the
        // figures.
        deps.fetchTotalSize = [] { return benchEstimate(); };
        deps.scheduler = &stores.scheduler;
        deps.ticker = &stores.frames;
        deps.go = [](const QString &) {};
    }

    std::unique_ptr<WelcomeScreen> make(int page)
    {
        // The screen takes no page argument; its start page travels through the carousel memory.
        // It must be set before the screen is constructed, or the screen would open on whatever an
        // earlier one left there.
        stores.memory.setPage(page);
        auto screen = std::make_unique<WelcomeScreen>(deps);
        screen->resize(1400, 900);
        screen->show();
        return screen;
    }

    // Declared first because onboarding is built from its preferences and the dependencies point
    // into it; it is also the last member to be destroyed.
    OnboardingBenchStores stores;
    OnboardingStore onboarding;
    OnboardingTelemetry telemetry;
    LibraryBulkInstallController controller;
    WelcomeScreenDeps deps;
};

} // namespace

// The welcome screen built, laid out and painted once at 1400 × 900.
void BM_WelcomeScreenFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
    WelcomeBenchScreen bench;
    QImage canvas(QSize(1400, 900), QImage::Format_RGB32);
    for (auto _ : state) {
        // A fresh screen in each pass, started at page 0 whatever the previous one remembered.
        auto screen = bench.make(0);
        QApplication::processEvents();
        screen->render(&canvas);
        benchmark::ClobberMemory();
        state.PauseTiming();
        // The screen is taken down off the clock, and the pixmap cache is emptied only afterwards,
        // so nothing the dying screen puts there can carry over into the next first frame.
        screen.reset();
        QPixmapCache::clear();
        state.ResumeTiming();
    }
    AppColors::resetToInitial();
}
BENCHMARK(BM_WelcomeScreenFirstFrame)->Unit(benchmark::kMillisecond);

// A frame of the swipe from "Make it yours" to the library offer, half way.
void BM_WelcomeSwipeToLibraryFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
    WelcomeBenchScreen bench;
    // Opens directly on the second page, so no swipe from the greeting is needed to reach the one
    // being measured.
    auto screen = bench.make(1);
    QApplication::processEvents();
    PageView *pages = screen->carousel()->pages();
    QImage canvas(screen->size(), QImage::Format_RGB32);
    // Position 1.5 has both the appearance and the library page in view. Events and one render
    // follow off the clock, so building the library page is not charged to the first frame.
    pages->setPosition(1.5);
    QApplication::processEvents();
    screen->render(&canvas);
    bool flip = false;
    for (auto _ : state) {
        // The finger moves a pixel each frame; the footer's height follows with it.
        pages->setPosition(flip ? 1.5 : 1.5 + 1.0 / 960);
        flip = !flip;
        // Moving the pages changes the footer's height, and Qt posts the layout for that instead
        // of doing it at once. Sending just these requests, for all receivers, gets the new layout
        // into this frame without running the whole event queue.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        screen->render(&canvas);
        benchmark::ClobberMemory();
    }
    AppColors::resetToInitial();
}
BENCHMARK(BM_WelcomeSwipeToLibraryFrame)->Unit(benchmark::kMillisecond);

// A frame of the download stage half way at 1400 × 900: the wall drifting, the pools, the
// ring turning and the words.
void BM_LibraryDownloadStageFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    OnboardingBenchStores stores;
    LibraryDownloadStage stage([] {}, [] {}, nullptr, &stores.frames);
    stage.resize(1400, 900);
    stage.show();
    LibrarySetupStage half;
    // Half way gives the ring an arc to paint and keeps the stage clear of both its start and its
    // finish.
    half.overallProgress = 0.5;
    stage.setState(half, false);
    // Moves the stage 700 ms on before its first paint, so the timed frames start from one already
    // under way.
    stores.frames.advance(std::chrono::milliseconds(700));
    QApplication::processEvents();
    QImage canvas(stage.size(), QImage::Format_ARGB32_Premultiplied);
    // An opaque ground, laid once; the following frames are painted over each other on it.
    canvas.fill(QColor::fromRgba(0xFF160D06));
    stage.render(&canvas);
    for (auto _ : state) {
        stores.frames.advance(std::chrono::milliseconds(16));
        stage.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LibraryDownloadStageFrame)->Unit(benchmark::kMillisecond);

void installTourViews()
{
    // A static initialiser runs once per process. Every benchmark that needs the views can call
    // this function, also when a filter runs only one of them, and the registration still happens
    // a single time.
    static const bool installed = [] {
        installFeatureViews();
        TourSlideViews::registerBuiltInViews();
        return true;
    }();
    (void)installed;
}

void BM_TourStudiesFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    QImage canvas(QSize(1400, 900), QImage::Format_RGB32);
    // A new screen is built and destroyed within each timed pass. No cache is emptied between
    // passes, so later ones may find pictures that the first had to make, unlike the welcome
    // screen's first frame.
    for (auto _ : state) {
        FeatureTourScreenDeps deps;
        deps.ticker = &stores.frames;
        FeatureTourScreen screen(FeatureTour::studies, deps);
        screen.resize(1400, 900);
        screen.show();
        QApplication::processEvents();
        screen.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TourStudiesFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TourTopicsSwipeFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    FeatureTourScreenDeps deps;
    deps.ticker = &stores.frames;
    FeatureTourScreen screen(FeatureTour::topics, deps);
    screen.resize(1400, 900);
    screen.show();
    QApplication::processEvents();
    QImage canvas(screen.size(), QImage::Format_RGB32);
    // Stands between the first two slides and paints once before the loop, which keeps the second
    // slide's first paint out of the timing.
    screen.carousel()->pages()->setPosition(0.5);
    screen.render(&canvas);
    bool flip = false;
    for (auto _ : state) {
        // The tiny step back and forth forces both transitions to be worked out anew while the
        // swipe stays at the same place.
        screen.carousel()->pages()->setPosition(flip ? 0.5 : 0.5 + 1.0 / 960);
        flip = !flip;
        screen.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TourTopicsSwipeFrame)->Unit(benchmark::kMillisecond);

void BM_DevotionalSetupPageChangeFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
    OnboardingBenchStores stores;
    // The profile store gets preferences in memory and null for its other two dependencies, so
    // answers stay within this benchmark.
    DevotionalProfileStore profiles(DevotionalStoreDeps{&stores.prefs, nullptr, nullptr});
    DevotionalSetupScreenDeps deps;
    deps.store = &profiles;
    deps.stepReached = [](const QString &) {};
    deps.go = [](const QString &) {};
    deps.ticker = &stores.frames;
    DevotionalSetupScreen screen(deps);
    screen.resize(1400, 900);
    screen.show();
    QApplication::processEvents();
    // Gives the first page 900 ms of frames before the change begins, so its own start does not
    // overlap the page change.
    stores.frames.advanceInFrames(std::chrono::milliseconds(900));
    QImage canvas(screen.size(), QImage::Format_RGB32);
    // Part way to the second page: its question is built and entering, the dots moving.
    screen._next();
    // The clock stops 120 ms into the change and is not advanced again. The second page's entrance
    // therefore stays at the same stage in every timed frame.
    stores.frames.advanceInFrames(std::chrono::milliseconds(120));
    QApplication::processEvents();
    screen.render(&canvas);
    bool flip = false;
    for (auto _ : state) {
        // Places the pages by hand, overriding where the running change had brought them, so both
        // are in view for every frame.
        screen.pages()->setPosition(flip ? 0.5 : 0.5 + 1.0 / 960);
        flip = !flip;
        screen.render(&canvas);
        benchmark::ClobberMemory();
    }
    AppColors::resetToInitial();
}
BENCHMARK(BM_DevotionalSetupPageChangeFrame)->Unit(benchmark::kMillisecond);

void BM_IAmFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    IAmGraph graph(nullptr, &stores.frames);
    graph.resize(320, 290);
    graph.show();
    QApplication::processEvents();
    QImage canvas(graph.size(), QImage::Format_ARGB32_Premultiplied);
    // The first render fills what the graph keeps between frames, such as its cards, so the loop
    // measures the moving edges over them.
    graph.render(&canvas);
    for (auto _ : state) {
        stores.frames.advance(std::chrono::milliseconds(16));
        canvas.fill(Qt::transparent);
        graph.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IAmFrame)->Unit(benchmark::kMillisecond);

void BM_ReferenceMapFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    ReferenceMapDemo demo(nullptr, &stores.frames);
    demo.resize(420, 900);
    demo.show();
    QApplication::processEvents();
    // The whole demo is laid out at its size, but only the graph inside it is painted and timed.
    // Its size is read after the events have run, because the layout sets it.
    QWidget *graph = demo.graph();
    QImage canvas(graph->size(), QImage::Format_ARGB32_Premultiplied);
    graph->render(&canvas);
    for (auto _ : state) {
        stores.frames.advance(std::chrono::milliseconds(16));
        canvas.fill(Qt::transparent);
        graph->render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenceMapFrame)->Unit(benchmark::kMillisecond);

void BM_RadarPaint(benchmark::State &state)
{
    installTourViews();
    StatisticsRadarView radar;
    radar.resize(420, 800);
    radar.show();
    QApplication::processEvents();
    // The view round the chart is needed only to give the chart its size and data; it is not
    // painted.
    _RadarChart *chart = radar.chart();
    QImage canvas(chart->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        // A new painter for each pass, which ends with the loop body. The canvas is thus free of
        // an active painter when the next pass clears it.
        QPainter painter(&canvas);
        // Calls the chart's paint routine directly and not through render, so the figure leaves
        // out the widget machinery and holds only the clearing, the painter's set-up and the
        // drawing.
        chart->paintRadar(painter);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RadarPaint)->Unit(benchmark::kMillisecond);

void BM_AnalyzeSlideFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    QImage canvas(QSize(390, 844), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Building, scaling the card, layout, painting and destruction all fall within the pass,
        // with nothing prepared beforehand except the registered views.
        WelcomeAnalyzeSlide slide(nullptr, &stores.frames);
        slide.resize(390, 844);
        slide.show();
        QApplication::processEvents();
        slide.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnalyzeSlideFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyzeHubPulseFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    WelcomeAnalyzeHub hub(QStringLiteral("Exodus 3:14"),
        {QStringLiteral("John 8:58"), QStringLiteral("John 8:12"), QStringLiteral("John 14:6")}, nullptr, &stores.frames);
    // Only the width is imposed; the hub keeps the height it has chosen for itself.
    hub.resize(428, hub.height());
    hub.show();
    QApplication::processEvents();
    QImage canvas(hub.size(), QImage::Format_ARGB32_Premultiplied);
    // No frame is painted ahead of this loop, so the first pass also carries whatever the hub
    // prepares at its first paint.
    for (auto _ : state) {
        stores.frames.advance(std::chrono::milliseconds(16));
        canvas.fill(Qt::transparent);
        hub.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnalyzeHubPulseFrame)->Unit(benchmark::kMillisecond);

// A frame of a shown view: time moves one frame, the view is painted whole.
template<typename View>
void runFrames(benchmark::State &state, View &view, ManualTickerProvider &frames)
{
    // The caller must have shown the view and run its events already, because the canvas takes the
    // view's size here. The render that follows is a warm-up and is not timed.
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&canvas);
    for (auto _ : state) {
        // This must be the same provider the view was built with. With another one the view's time
        // would stand still and the loop would measure a still picture.
        frames.advance(std::chrono::milliseconds(16));
        canvas.fill(Qt::transparent);
        view.render(&canvas);
        benchmark::ClobberMemory();
    }
}

void BM_LibrariesSlideFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    WelcomeLibrariesSlide slide(nullptr, &stores.frames);
    slide.resize(680, 900);
    slide.show();
    QApplication::processEvents();
    runFrames(state, slide, stores.frames);
}
BENCHMARK(BM_LibrariesSlideFrame)->Unit(benchmark::kMillisecond);

void BM_TopicsMarqueesFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    TopicsScaleShowcase showcase(nullptr, &stores.frames);
    showcase.resize(460, 200);
    showcase.show();
    QApplication::processEvents();
    // The second round picks up work that was queued while the first one ran, so the marquees have
    // settled before their first paint.
    QApplication::processEvents();
    runFrames(state, showcase, stores.frames);
}
BENCHMARK(BM_TopicsMarqueesFrame)->Unit(benchmark::kMillisecond);

void BM_JournalTabSwitchFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    JournalEntryPreview preview(nullptr, &stores.frames);
    // Qt answers -1 when a widget's height does not depend on its width, so anything not above
    // zero falls back to 900 px.
    preview.resize(460, preview.heightForWidth(460) > 0 ? preview.heightForWidth(460) : 900);
    preview.show();
    QApplication::processEvents();
    // The preview's height changes during a tab switch, so the canvas has a fixed height of 1200
    // instead of following it, and no frame pays for a new image.
    QImage canvas(QSize(460, 1200), QImage::Format_ARGB32_Premultiplied);
    int tab = 2;
    int frame = 0;
    for (auto _ : state) {
        // A tab change every 15 frames, each frame of its fade and growth painted.
        if (frame++ % 15 == 0) {
            state.PauseTiming();
            // Swaps between tabs 0 and 2, so the first change goes to 0. With 16 ms a frame, 15
            // frames give each switch 240 ms.
            tab = tab == 2 ? 0 : 2;
            preview.tabs().animateTo(tab);
            // Starting the switch and its first layout are off the clock, so the figure is the
            // cost of an animation frame and not of the tab change itself.
            QApplication::processEvents();
            state.ResumeTiming();
        }
        stores.frames.advance(std::chrono::milliseconds(16));
        canvas.fill(Qt::transparent);
        preview.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_JournalTabSwitchFrame)->Unit(benchmark::kMillisecond);

void BM_LexiconDonutPaint(benchmark::State &state)
{
    const DemoLexEntry *entry = demoLexEntry(QStringLiteral("son"));
    QList<Color> colours;
    QList<int> counts;
    // The two lists run in parallel: the colour and the count at one index belong to the same
    // rendering, so both must be filled in the same loop.
    for (const DemoRendering &rendering : entry->renderings) {
        colours << rendering.colour;
        counts << rendering.count;
    }
    LexiconDonut donut(colours, counts, entry->occurrences);
    QImage canvas(QSize(150, 150), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // The donut's painter is used directly at a fixed 150 × 150, so the widget needs neither a
        // size nor to be shown.
        donut.painter().paint(painter, QSizeF(150, 150));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LexiconDonutPaint)->Unit(benchmark::kMillisecond);

void BM_ReaderDemoFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    QImage canvas(QSize(1000, 900), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Built anew in every pass, so the time runs from an empty slide to its painted frame and
        // includes its destruction.
        WelcomeDemoSlide slide(nullptr, &stores.frames);
        slide.resize(1000, 900);
        slide.show();
        QApplication::processEvents();
        slide.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReaderDemoFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ReaderDemoWordTapFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(true);
    installTourViews();
    OnboardingBenchStores stores;
    WelcomeDemoSlide slide(nullptr, &stores.frames);
    slide.resize(1000, 900);
    slide.show();
    QApplication::processEvents();
    QImage canvas(slide.size(), QImage::Format_ARGB32_Premultiplied);
    const QStringList keys = {QStringLiteral("son"), QStringLiteral("world"), QStringLiteral("begotten"), QStringLiteral("life")};
    int frame = 0;
    for (auto _ : state) {
        // A tap every 13 frames (the 200 ms the panel's height takes), each frame painted.
        if (frame % 13 == 0) {
            // Frames 0, 13, 26 and 39 tap son, world, begotten and life, and frame 52 starts again
            // with son. Neighbouring keys differ, so each tap really changes the selection. The
            // clock keeps running here, so one frame in 13 carries the tap as well.
            slide._selectWord(keys.at((frame / 13) % keys.size()));
            QApplication::processEvents();
        }
        ++frame;
        // 13 steps of 16 ms make 208 ms, just past the height animation, so a tap finds the panel
        // at rest.
        stores.frames.advance(std::chrono::milliseconds(16));
        slide.render(&canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReaderDemoWordTapFrame)->Unit(benchmark::kMillisecond);

void BM_HymnsTabUntilScore(benchmark::State &state)
{
    ScopedMotionPolicy motion(false);
    installTourViews();
    OnboardingBenchStores stores;
    // The score player as the app builds it, over a player that loads at once.
    ViewFactory<HymnScorePlayerView>::install([&stores](HymnScorePlayerViewInputs given) -> QWidget * {
        HymnScorePlayerNative::Inputs inputs;
        inputs.svg = given.svg;
        inputs.map = given.map;
        inputs.sources = given.sources;
        inputs.passes = given.passes;
        inputs.showLyrics = given.showLyrics;
        inputs.lyricsToggle = given.lyricsToggle;
        HymnScorePlayerNative::Deps deps;
        // This backend reports that it has loaded while its source is being set, so no audio
        // decoding enters the time until the score shows.
        deps.makePlayer = [] { return std::make_unique<BenchMediaBackend>(); };
        deps.ticker = &stores.frames;
        return new HymnScorePlayerNative(std::move(inputs), std::move(deps));
    });
    TapDemoVerseTabs tabs(nullptr, &stores.frames);
    tabs.resize(640, 900);
    tabs.show();
    QApplication::processEvents();
    QImage canvas(QSize(640, 900), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        tabs.select(4);
        // Looked up again in each pass, after the tab is selected, because a pointer from an
        // earlier pass may belong to a preview that is gone.
        DemoHymnPreview *preview = tabs.findChild<DemoHymnPreview *>();
        // Loading finishes through the event loop, so events must keep running while waiting. Each
        // round is held to about 5 ms so that the state is checked again soon, and the wait is
        // part of the result.
        while (preview && preview->isLoading()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // One more round after loading ends, so that layout queued by the arriving score is done
        // before the paint.
        QApplication::processEvents();
        tabs.render(&canvas);
        benchmark::ClobberMemory();
        state.PauseTiming();
        // Leaves the tab off the clock; selecting it again while it was still open would have
        // nothing to load.
        tabs.select(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HymnsTabUntilScore)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
