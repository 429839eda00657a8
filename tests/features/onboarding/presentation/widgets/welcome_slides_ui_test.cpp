/*
 * Checks the welcome carousel's moving parts and its appearance slide by stepping animation frames
 * and timers by hand. One rig joins a page controller, a page view, slide transitions and a
 * backdrop, so that a mouse drag sets a fractional page position from which slide deltas and
 * backdrop darkness follow. The other rig rebuilds the appearance slide over one set of
 * preferences and one carousel memory, which shows what outlives a slide. Motion policy and
 * palette are shared state: tests scope the policy before building widgets, and the appearance rig
 * sets the palette and puts it back.
 */
#include "constants/bible_theme_palettes.h"
#include "features/onboarding/presentation/widgets/setup_progress_circle.h"
#include "features/onboarding/presentation/widgets/setup_progress_dots.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_orbit.h"
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "services/onboarding/welcome_carousel_memory.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/social_links_bar.h"
#include "shared/widgets/transform_effect.h"
#include "utils/bool_notifier.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include "recording_preference_store.h"
#include "ui_test_support.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The position in this list is the page number. The backdrop takes its darkness from the page's
// key: dark on the first, light on the second, and on the third dependent on the download.
const QList<QString> kSlidesKeys = {QStringLiteral("welcome"), QStringLiteral("appearance"), QStringLiteral("library_setup")};

// Three plain slides in a page view, each in its transition, over the backdrop.
struct CarouselRig
{
    explicit CarouselRig(int initialPage = 0)
        : controller(initialPage, nullptr)
    {
        window.resize(800, 600);
        // Created before the page view, so as the older sibling it lies underneath.
        backdrop = new WelcomeBackdrop(&controller, kSlidesKeys, &downloadStarted, &window);
        backdrop->setGeometry(window.rect());
        QList<PageView::PageBuilder> builders;
        for (int i = 0; i < 3; ++i) {
            builders << [this, i] {
                auto *slide = new WelcomeSlideTransition(&controller, i, new QWidget);
                // An entry stays null until the page view builds that page, which is why tests
                // assert it before use.
                transitions[i] = slide;
                return slide;
            };
        }
        pages = new PageView(builders, initialPage, &window, &frames);
        controller.attach(pages);
    }
    void show()
    {
        pages->setGeometry(window.rect());
        window.show();
        TestSupport::pumpFrame();
    }
    // Presses and moves in ten equal steps but does not release, so the finger stays down and the
    // caller sends the release. For example, 600 to 280 moves 32 px a step.
    void drag(double fromX, double toX)
    {
        TestSupport::sendMouse(pages, QEvent::MouseButtonPress, QPointF(fromX, 300));
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            TestSupport::sendMouse(pages, QEvent::MouseMove, QPointF(fromX + (toX - fromX) * i / steps, 300), Qt::LeftButton);
        }
    }

    ManualTickerProvider frames;
    BoolNotifier downloadStarted;
    PageController controller;
    // Declared after the controller, the notifier and the frames, so the window goes first and
    // takes with it the children that point to them.
    QWidget window;
    WelcomeBackdrop *backdrop;
    PageView *pages;
    WelcomeSlideTransition *transitions[3] = {};
};

struct AppearanceRig
{
    AppearanceRig()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
        // Records each pick with its source in one string, such as "sepia/onboarding".
        reading.setThemePickListener([this](const QString &id, const QString &via) { picks << (id + QLatin1Char('/') + via); });
    }
    ~AppearanceRig()
    {
        // The slide works on members of this rig, so it must go before they do.
        delete slide;
        AppColors::resetToInitial();
    }

    WelcomeAppearanceSlide *build(bool active)
    {
        // Replaces the last slide but keeps `reading` and `memory`, so the new one starts from
        // what the old one left there.
        delete slide;
        slide = new WelcomeAppearanceSlide(reading, memory, active, nullptr, &frames, &scheduler);
        slide->resize(420, 760);
        slide->show();
        TestSupport::pumpFrame();
        return slide;
    }
    QPointF cellCentre(const QString &id) const
    {
        // Cells follow the order of the palette list, so an index there is also a cell index. An
        // unknown id gives the null point.
        const QList<BibleThemePalette> &all = BibleThemePalette::all();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].id == id) {
                return slide->grid()->visibleCellRect(i).center();
            }
        }
        return {};
    }

    RecordingPreferenceStore prefs;
    ReadingPreferencesStore reading{prefs};
    WelcomeCarouselMemory memory;
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    QStringList picks;
    WelcomeAppearanceSlide *slide = nullptr;
};

} // namespace

TEST(WelcomeCarouselPieces, SlidesFollowTheFingerAndThePageChangesHalfWay)
{
    ScopedMotionPolicy motion(true);
    CarouselRig rig;
    // Before layout every slide counts as current and the backdrop uses the initial page.
    EXPECT_FALSE(rig.controller.state().hasPage());
    EXPECT_EQ(rig.backdrop->darkness(), 1);
    rig.show();
    ASSERT_TRUE(rig.transitions[1]);
    EXPECT_DOUBLE_EQ(rig.transitions[0]->delta(), 0);
    EXPECT_DOUBLE_EQ(rig.transitions[1]->delta(), 1);

    QList<int> changes;
    QObject::connect(&rig.controller, &PageController::pageChanged, [&](int page) { changes << page; });
    // 40 % of the way: no page change yet.
    rig.drag(600, 600 - 0.4 * 800);
    // 320 px of an 800 px page is 0.4, short of the half where the page number changes.
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_NEAR(*rig.controller.position(), 0.4, 0.01);
    // Past half way the page is 1 while the finger is still down.
    rig.drag(600, 600 - 0.2 * 800);
    // The second drag starts from 0.4 because nothing was released: 160 px more is 0.2, which
    // makes 0.6.
    EXPECT_NEAR(*rig.controller.position(), 0.6, 0.02);
    EXPECT_EQ(changes, QList<int>{1});
    EXPECT_NEAR(rig.transitions[1]->delta(), 0.4, 0.02);
    TransformEffect *effect = rig.transitions[1]->effect();
    ASSERT_TRUE(effect);
    EXPECT_LT(effect->opacity(), 1);
    // Slide 1 is 1 - 0.6 = 0.4 pages from rest and is shifted back by 0.22 of the page width for
    // each page of distance, here about -70 px.
    EXPECT_NEAR(effect->translation().x(), -0.4 * 0.22 * 800, 4);
    // Darkness blends between the two pages: page 0 is dark and page 1 light, so at 0.6 it is 0.4.
    EXPECT_NEAR(rig.backdrop->darkness(), 0.4, 0.02);
    EXPECT_EQ(SlideDeltaScope::of(rig.transitions[1]->child()), rig.transitions[1]->delta());

    // Let go: it settles on the page.
    TestSupport::sendMouse(rig.pages, QEvent::MouseButtonRelease, QPointF(440, 300));
    rig.frames.advanceInFrames(400ms);
    EXPECT_DOUBLE_EQ(*rig.controller.position(), 1);
    // At rest the slide paints itself.
    EXPECT_FALSE(rig.transitions[1]->effect());
    EXPECT_EQ(rig.backdrop->darkness(), 0);
    EXPECT_EQ(changes, QList<int>{1});

    // A short drag snaps back.
    rig.drag(400, 350);
    TestSupport::sendMouse(rig.pages, QEvent::MouseButtonRelease, QPointF(350, 300));
    rig.frames.advanceInFrames(400ms);
    EXPECT_DOUBLE_EQ(*rig.controller.position(), 1);

    // The library page darkens only once its download started.
    rig.controller.jumpToPage(2);
    EXPECT_EQ(rig.backdrop->darkness(), 0);
    rig.downloadStarted.setValue(true);
    EXPECT_EQ(rig.backdrop->darkness(), 1);
}

TEST(WelcomeCarouselPieces, WithAnimationsOffSlidesShowBareAndNothingTurns)
{
    ScopedMotionPolicy motion(false);
    CarouselRig rig;
    rig.show();
    // 300 px without a release leaves the position between pages, where an effect would be in use
    // if animations were on.
    rig.drag(600, 300);
    ASSERT_TRUE(rig.transitions[1]);
    EXPECT_FALSE(rig.transitions[1]->effect());
    EXPECT_FALSE(rig.transitions[0]->graphicsEffect());
    // The delta is still handed down.
    EXPECT_NE(rig.transitions[1]->delta(), 0);

    ManualTickerProvider frames;
    QWidget host;
    host.resize(390, 520);
    auto *orbit = new WelcomeOrbit(&host, &frames);
    orbit->resize(390, 520);
    host.show();
    // Two seconds of frames would show a turn if one were running. The ring below gets the same
    // time.
    frames.advanceInFrames(2s);
    EXPECT_FALSE(orbit->turning());
    EXPECT_EQ(orbit->turn(), 0);

    SetupProgressCircle ring(false, std::nullopt, nullptr, &frames);
    ring.show();
    frames.advanceInFrames(2s);
    EXPECT_FALSE(ring.spinning());
    EXPECT_EQ(ring.spinTurn(), 0);
}

TEST(WelcomeCarouselPieces, OrbitTurnsWhileShownAndPaintsEachNodeOnce)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    QWidget host;
    host.resize(390, 520);
    auto *orbit = new WelcomeOrbit(&host, &frames);
    orbit->resize(390, 520);
    host.show();
    EXPECT_TRUE(orbit->turning());
    EXPECT_DOUBLE_EQ(orbit->scale(), 1);
    EXPECT_TRUE(orbit->showsLabels());
    const QPointF start = orbit->placement(0).point;
    TestSupport::renderWidget(&host);
    const int painted = orbit->nodePicturesPainted();
    // The first paint draws the pictures of the nodes, and this count is the baseline for the
    // paint after 5 s of turning.
    EXPECT_EQ(painted, 20);
    frames.advanceInFrames(5s);
    EXPECT_NE(orbit->placement(0).point, start);
    TestSupport::renderWidget(&host);
    // Frames move and fade the node pictures; none is painted again.
    EXPECT_EQ(orbit->nodePicturesPainted(), painted);
    EXPECT_EQ(orbit->accessibleName(), WelcomeOrbitGeometry::_orbitSummary());
    host.hide();
    // Hiding stops the turning, so a hidden orbit does no work per frame.
    EXPECT_FALSE(orbit->turning());

    // A narrow orbit is scaled down and drops its labels.
    QWidget narrow;
    auto *small = new WelcomeOrbit(&narrow, &frames);
    small->resize(200, 300);
    EXPECT_DOUBLE_EQ(small->scale(), 0.62);
    EXPECT_FALSE(small->showsLabels());
}

TEST(WelcomeCarouselPieces, GreetingScrollsRatherThanSqueezingTheOrbit)
{
    ScopedMotionPolicy motion(false);
    WelcomeFirstSlide slide;
    // Double text in a 360 px window cannot fit. The column keeps its 620 px minimum and scrolls,
    // which leaves the orbit more than 150 px.
    slide.setTextScale(2);
    slide.resize(390, 360);
    slide.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(slide.minimumColumnHeight(), 620);
    EXPECT_GE(slide.column()->height(), 620);
    EXPECT_GT(slide.scroll()->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(slide.orbit()->height(), 150);
    EXPECT_TRUE(slide.links()->websiteLink());
}

TEST(WelcomeCarouselPieces, RingShowsItsPercentageSpinnerAndCheck)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    // With nullopt the progress is unknown: the ring spins and shows no percentage. Setting a
    // number ends the spin.
    SetupProgressCircle ring(false, std::nullopt, nullptr, &frames);
    ring.show();
    EXPECT_TRUE(ring.spinning());
    EXPECT_TRUE(ring.percentText().isEmpty());
    frames.advanceInFrames(300ms);
    EXPECT_GT(ring.spinTurn(), 0);

    ring.setState(false, 0.456);
    EXPECT_FALSE(ring.spinning());
    // 45.6 is rounded to a whole percentage. The text jumps to it while the arc still stands at 0.
    EXPECT_EQ(ring.percentText(), QStringLiteral("46%"));
    // The arc grows from nothing over 320 ms.
    EXPECT_EQ(ring.arcValue(), 0);
    frames.advanceInFrames(400ms);
    EXPECT_NEAR(ring.arcValue(), 0.456, 1e-9);

    ring.setState(true, 1.0);
    // One step that ends inside the change to the check, so the face lies strictly between 0 and
    // 1.
    frames.advance(210ms);
    EXPECT_GT(ring.doneFace(), 0);
    EXPECT_LT(ring.doneFace(), 1);
    frames.advanceInFrames(400ms);
    EXPECT_EQ(ring.doneFace(), 1);
    const QImage done = TestSupport::renderWidget(&ring);
    // The check disc: its orange border at the edge of the ring.
    const QColor edge = done.pixelColor(74, 3);
    EXPECT_GT(edge.red(), 200);
    EXPECT_GT(edge.alpha(), 200);

    // Position 1.5 is midway between dots 1 and 2, so they share the wide size at 16 each while
    // dot 0 stays at 8.
    SetupProgressDots dots(3, 1.5);
    dots.resize(200, 8);
    EXPECT_DOUBLE_EQ(dots.dotRect(0).width(), 8);
    EXPECT_DOUBLE_EQ(dots.dotRect(1).width(), 16);
    EXPECT_DOUBLE_EQ(dots.dotRect(2).width(), 16);
    EXPECT_DOUBLE_EQ(dots.dotRect(1).left() - dots.dotRect(0).right(), 14);
}

TEST(WelcomeAppearanceSlide, APickRestylesThePreviewAndStoresItFromOnboarding)
{
    ScopedMotionPolicy motion(true);
    AppearanceRig rig;
    rig.build(true);
    EXPECT_EQ(rig.slide->previewCard()->paletteId(), QStringLiteral("peach"));
    EXPECT_EQ(rig.slide->previewCard()->caption(), QStringLiteral("JOHN 3:16  ·  Peach"));
    EXPECT_EQ(rig.slide->grid()->selectedId(), QStringLiteral("peach"));

    // The cell rectangle is in viewport coordinates, so the tap goes to the viewport and not to
    // the grid.
    TestSupport::tapAt(rig.slide->grid()->viewport(), rig.cellCentre(QStringLiteral("sepia")));
    EXPECT_EQ(rig.reading.themeId(), QStringLiteral("sepia"));
    EXPECT_EQ(rig.picks, QStringList{QStringLiteral("sepia/onboarding")});
    // At once, without waiting for the fade.
    EXPECT_EQ(rig.slide->previewCard()->paletteId(), QStringLiteral("sepia"));
    EXPECT_EQ(rig.slide->grid()->selectedId(), QStringLiteral("sepia"));

    // Tapping the selected swatch again changes nothing.
    TestSupport::tapAt(rig.slide->grid()->viewport(), rig.cellCentre(QStringLiteral("sepia")));
    EXPECT_EQ(rig.picks.size(), 1);
}

TEST(WelcomeAppearanceSlide, AnUnknownThemePreviewsDarkAndSelectsNothing)
{
    ScopedMotionPolicy motion(false);
    AppearanceRig rig;
    // Written under the store's key first, because `initialize()` is what loads it into `reading`.
    rig.prefs.setValue(ReadingPreferencesStore::kThemeIdKey, QStringLiteral("retired-theme"));
    rig.reading.initialize();
    rig.build(false);
    EXPECT_EQ(rig.slide->previewCard()->paletteId(), QStringLiteral("dark"));
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        // The dark fallback belongs to the preview alone. The loop goes through the whole list, so
        // no swatch may appear selected.
        EXPECT_NE(rig.slide->grid()->selectedId(), palette.id);
    }
}

TEST(WelcomeAppearanceSlide, TheGridKeepsItsOffsetAndTeasesOnceWhenActive)
{
    ScopedMotionPolicy motion(true);
    AppearanceRig rig;
    // Built while not current: no teaser until it becomes current.
    rig.build(false);
    _ThemePickerGrid *grid = rig.slide->grid();
    // Without room to scroll, the offsets checked below could not move.
    ASSERT_GT(grid->maxScrollExtent(), 8);
    // Far longer than the 550 ms after which an active slide starts its teaser.
    rig.scheduler.advance(2s);
    EXPECT_EQ(grid->offset(), 0);
    EXPECT_FALSE(rig.memory.themeTeaserPlayed());

    rig.slide->setActive(true);
    rig.scheduler.advance(550ms);
    EXPECT_EQ(grid->teaser().phase(), ThemeTeaser::Phase::Out);
    // The way out is still under way after 1200 ms and has reached the end after 2500 ms in all.
    rig.frames.advanceInFrames(1200ms);
    EXPECT_GT(grid->offset(), 0);
    rig.frames.advanceInFrames(1300ms);
    EXPECT_EQ(grid->offset(), grid->maxScrollExtent());
    // The memory follows the teaser's own scrolling as well as the user's.
    EXPECT_EQ(rig.memory.themePickerOffset(), grid->maxScrollExtent());
    // The scheduler ends the pause at the far end, then the frames bring the grid back to the
    // start.
    rig.scheduler.advance(500ms);
    rig.frames.advanceInFrames(2000ms);
    EXPECT_EQ(grid->offset(), 0);

    // The user scrolls part way; a rebuilt slide opens there and does not tease again.
    grid->verticalScrollBar()->setValue(120);
    EXPECT_EQ(rig.memory.themePickerOffset(), 120);
    rig.build(true);
    EXPECT_EQ(rig.slide->grid()->offset(), 120);
    // Long enough for a second teaser to start and move the grid. The offset of 120 shows that the
    // memory of the first one prevents it.
    rig.scheduler.advance(5s);
    rig.frames.advanceInFrames(3s);
    EXPECT_EQ(rig.slide->grid()->offset(), 120);

    // An offset beyond the grid's end is clamped by the scroll.
    rig.memory.setThemePickerOffset(1e6);
    rig.build(false);
    EXPECT_EQ(rig.slide->grid()->offset(), rig.slide->grid()->maxScrollExtent());
}
