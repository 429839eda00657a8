// Keeping a pinned creed tab's place and arriving at a linked section, over the generated
// Westminster documents, with a fake scheduler for the hold, throttle and highlight timers.

#include "features/confessions/application/confession_reading_places.h"
#include "features/confessions/presentation/screens/confession_reader_pinned.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "shared/providers/app_stores.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/shell_window.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include "confession_reader_screen_fixture.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Opens reader screens whose timers run on a fake scheduler and whose frames come from a manual
// ticker, then compares the scroll position with the place kept in a store. The store belongs to
// the fixture and outlives each screen, so closing one screen and opening another shows what was
// remembered. Documents still load on the real event loop. A test therefore opens, settles and
// pumps before it measures, and after that moves the fake clock itself to end a hold, a throttle
// or a highlight.
const QString kWcf = QStringLiteral("westminster-confession");

// The base fixture's `open` copies the scheduler, ticker and store pointers into the screen's
// dependencies, so they must be set before a screen is opened.
struct ReaderPlaceFixture : ReaderScreenFixture
{
    void SetUp() override
    {
        ReaderScreenFixture::SetUp();
        // A skip in the base `SetUp` returns only from that function, so this one has to stop for
        // itself.
        if (IsSkipped())
            return;
        scheduler = &fake;
        ticker = &frames;
        storeOverride = &placesStore;
        // The store is initialised before any screen can ask it for a place.
        runTask(placesStore.initialize());
    }

    // Lets queued frames and the arrival's animation run.
    void pump(int turns = 8)
    {
        // Each turn delivers queued events and then one frame of 16 ms, since a frame may queue
        // events and an event may ask for a frame. Eight turns make 128 ms of animation. The fake
        // scheduler doesn't move, so no hold runs out here.
        for (int i = 0; i < turns; ++i) {
            QCoreApplication::processEvents();
            frames.advance(16ms);
        }
        QCoreApplication::processEvents();
    }

    // `settle` waits for the document and `pump` lets the page arrive at its place. The caller
    // owns the screen, and destroying it is how these tests leave the tab.
    std::unique_ptr<ConfessionReaderScreen> openPinned(QSize size = QSize(900, 800))
    {
        ConfessionReaderRequest r;
        r.documentId = kWcf;
        r.pinned = true;
        auto screen = open(std::move(r), size);
        settle(*screen);
        pump();
        return screen;
    }

    // Puts the top of the view `fraction` into the section, as a scroll would.
    static void scrollInto(ConfessionReaderState &state, const QString &sectionId, double fraction)
    {
        // The span is in the scroll view's own pixels and holds for the present layout only. With
        // a top of 5000 and a height of 200, a fraction of 0.3 jumps to 5060.
        const auto span = state._sectionSpan(sectionId);
        ASSERT_TRUE(span) << sectionId.toStdString();
        state.scrollView()->jumpTo(span->top + fraction * span->height);
    }

    // One notch of a common mouse wheel is 120, and a negative value scrolls down. `sendEvent`
    // returns after the view has handled the event, so its effect can be checked at once.
    static void wheel(ReaderScrollView *view, int delta = -120)
    {
        const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
        QWheelEvent event(
            at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    // Reads the place held in memory, which may not have been written to the preferences yet.
    std::optional<ConfessionReadingPlace> saved() { return placesStore.places().placeFor(kWcf); }

    FakeScheduler fake;
    ManualTickerProvider frames;
    // Takes the address of `fake`, so it must be declared after it; it is then also destroyed
    // first.
    ConfessionReaderStore placesStore{ConfessionReaderStoreDeps{.prefs = &prefs, .scheduler = &fake}};
};

TEST_F(ReaderPlaceFixture, APlaceComesBackInTheSameSectionAtTheSameShareAfterTheLayoutChanged)
{
    {
        auto screen = openPinned(QSize(900, 800));
        ASSERT_TRUE(screen->state().placeState().settled);
        scrollInto(screen->state(), QStringLiteral("wcf-10.3"), 0.3);
        const auto place = saved();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->anchor, QStringLiteral("wcf-10.3"));
        // A place is a section and a share of its height, not just an offset, which is what lets
        // it survive a new width.
        EXPECT_NEAR(place->fraction, 0.3, 0.01);
    }
    // Narrower: every section above is taller, so the raw offset no longer points there.
    auto screen = openPinned(QSize(620, 800));
    ConfessionReaderState &state = screen->state();
    // Measured again at the new width. If the section went from top 5000 and height 200 to top
    // 7000 and height 300, the place at 0.3 would move from 5060 to 7090.
    const auto span = state._sectionSpan(QStringLiteral("wcf-10.3"));
    ASSERT_TRUE(span);
    EXPECT_NEAR(state.scrollView()->pixels(), span->top + 0.3 * span->height, 1.0);
    EXPECT_TRUE(state.placeState().holdTimer.has_value());
    // Counts how often the place was put back: at least once, because sections above it changed
    // the layout after it was first set.
    EXPECT_GE(state.placeReseats(), 1);

    // While held, a narrower window puts the place back, and the hold goes on.
    screen->resize(540, 800);
    // The new width must be laid out before the frames run, or the span below would still describe
    // the old one.
    state.scrollView()->ensureLayout();
    pump();
    const auto narrower = state._sectionSpan(QStringLiteral("wcf-10.3"));
    ASSERT_TRUE(narrower);
    EXPECT_NEAR(state.scrollView()->pixels(), narrower->top + 0.3 * narrower->height, 1.0);
    EXPECT_TRUE(state.placeState().pendingPlace);

    // The hold ends after four seconds.
    fake.advance(4001ms);
    // The fake clock has stood still since the screen opened, so this one step covers the whole
    // hold.
    EXPECT_FALSE(state.placeState().pendingPlace);
}

TEST_F(ReaderPlaceFixture, ChangingTheViewDuringTheHoldEndsItAndTheNextBuildRemembersTheNewPlace)
{
    {
        auto screen = openPinned();
        scrollInto(screen->state(), QStringLiteral("wcf-10.3"), 0.3);
    }
    auto screen = openPinned();
    ConfessionReaderState &state = screen->state();
    ASSERT_TRUE(state.placeState().pendingPlace);
    // A change of view is the user's own act, so it must end the hold and drop its timer, or the
    // old place would be put back over the new view.
    state.setViewMode(ConfessionViewMode::sections);
    pump();
    EXPECT_FALSE(state.placeState().pendingPlace);
    EXPECT_FALSE(state.placeState().holdTimer);
    ASSERT_TRUE(saved());
    // The place now says it was taken in the card view, not in the full text.
    EXPECT_FALSE(saved()->full);
}

TEST_F(ReaderPlaceFixture, ASearchSuspendsRememberingAndClearingItResumes)
{
    auto screen = openPinned();
    ConfessionReaderState &state = screen->state();
    scrollInto(state, QStringLiteral("wcf-3.1"), 0.5);
    const auto before = saved();
    ASSERT_TRUE(before);

    state.setQuery(QStringLiteral("grace"));
    pump();
    state.scrollView()->jumpTo(state.scrollView()->pixels() + 300);
    // The jump of 300 pixels is in the filtered list, where an offset says nothing about the whole
    // document, so the place must stay as it was.
    EXPECT_EQ(saved(), before);

    state.setQuery(QString());
    pump();
    scrollInto(state, QStringLiteral("wcf-7.2"), 0.25);
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->anchor, QStringLiteral("wcf-7.2"));
}

TEST_F(ReaderPlaceFixture, AScrollIsMeasuredOncePerThrottleAndOnceAtItsEndAndWrittenOnceLater)
{
    auto screen = openPinned();
    ConfessionReaderState &state = screen->state();
    // Opening the tab may itself have left a write waiting. It is flushed first, so that a pending
    // write seen later comes from the wheel.
    fake.advance(ConfessionReadingPlaces::kFlushDelay + 10ms);
    ASSERT_FALSE(placesStore.places().hasPendingWrite());
    const int before = state.placeMeasures();
    for (int i = 0; i < 10; ++i)
        wheel(state.scrollView());
    // No fake time has passed, so ten wheel events have caused no measurement yet.
    EXPECT_EQ(state.placeMeasures(), before);
    // Once for the throttle; once more where the frame that builds the rows the wheels
    // brought into view moved the place (whether it does depends on the rows' heights).
    fake.advance(121ms);
    const int throttled = state.placeMeasures();
    EXPECT_GE(throttled, before + 1);
    EXPECT_LE(throttled, before + 2);
    // The wheel's end.
    fake.advance(std::chrono::milliseconds(ReaderScrollView::kWheelEndMs));
    EXPECT_EQ(state.placeMeasures(), throttled + 1);
    EXPECT_TRUE(placesStore.places().hasPendingWrite());
    // The measurements before this share one delayed write, which the flush delay now lets
    // through.
    fake.advance(ConfessionReadingPlaces::kFlushDelay);
    EXPECT_FALSE(placesStore.places().hasPendingWrite());
    ASSERT_TRUE(saved());
    EXPECT_NEAR(saved()->pixels, state.scrollView()->pixels(), 0.01);
}

TEST_F(ReaderPlaceFixture, LeavingTheTabWritesThePendingPlaceAtOnce)
{
    auto screen = openPinned();
    scrollInto(screen->state(), QStringLiteral("wcf-12.1"), 0.1);
    // Makes sure something is waiting, as the check after the reset would otherwise pass with
    // nothing written.
    ASSERT_TRUE(placesStore.places().hasPendingWrite());
    screen.reset();
    EXPECT_FALSE(placesStore.places().hasPendingWrite());
    // A second object loaded from the preferences proves that the place was stored and not just
    // kept in memory.
    ConfessionReadingPlaces reread;
    reread.load(prefs, placesStore.places().key());
    ASSERT_TRUE(reread.placeFor(kWcf));
    EXPECT_EQ(reread.placeFor(kWcf)->anchor, QStringLiteral("wcf-12.1"));
}

TEST_F(ReaderPlaceFixture, ALinkedSectionIsSeatedNearTheTopHeldAndLetGoByTheUsersScroll)
{
    auto screen = open(request("westminster-larger-catechism", QStringLiteral("wlc-150")), QSize(900, 800));
    settle(*screen);
    // 40 turns of 16 ms give the arrival's animation 640 ms, more than the default for a page that
    // only restores its place.
    pump(40);
    ConfessionReaderState &state = screen->state();
    ASSERT_TRUE(state.arrivalDone());
    const auto span = state._sectionSpan(QStringLiteral("wlc-150"));
    ASSERT_TRUE(span);
    ReaderScrollView *view = state.scrollView();
    // The expected offset is worked out from the real layout, since section heights depend on the
    // fonts.
    const double seated = confessionSeatOffset(span->top, view->viewportHeight(), {view->minScrollExtent(), view->maxScrollExtent()});
    EXPECT_NEAR(view->pixels(), seated, 1.0);
    EXPECT_EQ(state.heldArrivalSectionId(), QStringLiteral("wlc-150"));

    wheel(view);
    EXPECT_FALSE(state.heldArrivalSectionId());
}

TEST_F(ReaderPlaceFixture, TheArrivalHoldEndsAfterFourSeconds)
{
    auto screen = open(request("westminster-larger-catechism", QStringLiteral("wlc-150")), QSize(900, 800));
    settle(*screen);
    pump(40);
    ASSERT_EQ(screen->state().heldArrivalSectionId(), QStringLiteral("wlc-150"));
    // Nothing scrolls in this test, so time alone must end the hold.
    fake.advance(4001ms);
    EXPECT_FALSE(screen->state().heldArrivalSectionId());
}

TEST_F(ReaderPlaceFixture, TheLinksWordsAreMarkedForSevenSecondsOrUntilTheUserTypes)
{
    ConfessionReaderRequest linked = request("westminster-shorter-catechism", QStringLiteral("wsc-33"));
    linked.highlightQuery = QStringLiteral("justification");
    {
        auto screen = open(linked);
        settle(*screen);
        EXPECT_EQ(screen->state().arrivalHighlight(), QStringLiteral("justification"));
        fake.advance(6999ms);
        EXPECT_EQ(screen->state().arrivalHighlight(), QStringLiteral("justification"));
        // The count is taken just before the end: 6999 ms and 2 ms more pass the seven seconds,
        // and the page must then be built again to take the marks away.
        const int builds = screen->state().pageBuilds();
        fake.advance(2ms);
        EXPECT_TRUE(screen->state().arrivalHighlight().isEmpty());
        EXPECT_GT(screen->state().pageBuilds(), builds);
    }
    auto screen = open(linked);
    settle(*screen);
    screen->state().setQuery(QStringLiteral("j"));
    EXPECT_TRUE(screen->state().arrivalHighlight().isEmpty());
    // Runs past the seven seconds to show that the timer left from the arrival doesn't bring the
    // words back.
    fake.advance(8000ms);
    EXPECT_TRUE(screen->state().arrivalHighlight().isEmpty());
}

// Compares the exact class name, so subclasses don't count and the widgets' headers aren't needed.
// Hidden widgets are found too. Without an aids widget the list is empty.
QList<QWidget *> aidsOfClass(const QWidget *aids, const char *className)
{
    QList<QWidget *> found;
    if (!aids)
        return found;
    for (QWidget *child : aids->findChildren<QWidget *>()) {
        if (qstrcmp(child->metaObject()->className(), className) == 0)
            found << child;
    }
    return found;
}

TEST_F(ReaderPlaceFixture, TheDesktopShellShowsTheRailWithItsPlayerAndNothingElse)
{
    auto screen = openPinned(QSize(1400, 900));
    QWidget *aids = screen->state().aids();
    ASSERT_NE(aids, nullptr);
    EXPECT_EQ(aidsOfClass(aids, "LetterIndexRail").size(), 1);
    EXPECT_EQ(aidsOfClass(aids, "ConfessionRailPlayer").size(), 1);
    EXPECT_TRUE(aidsOfClass(aids, "LetterQuickScroller").isEmpty());
    EXPECT_EQ(screen->state().listenButton(), nullptr);
    // The pill exists on a pinned tab of any width tested here; on the wide one it is only hidden.
    EXPECT_FALSE(screen->state().hideBarPill()->isVisible());
}

TEST_F(ReaderPlaceFixture, APinnedNarrowTabKeepsItsAidsAboveTheTabBarUntilReadingModeHidesIt)
{
    // These stores belong to the whole process, so both are set to a known state before the screen
    // reads them.
    ReadingModeStore &readingMode = AppStores::instance().readingMode();
    BottomNavVisibilityStore &bottomNav = AppStores::instance().bottomNav();
    readingMode.setReadingMode(false);
    bottomNav.setVisible(true);
    auto screen = openPinned(QSize(390, 844));
    ConfessionReaderState &state = screen->state();
    QWidget *aids = state.aids();
    ASSERT_NE(aids, nullptr);
    EXPECT_EQ(aidsOfClass(aids, "LetterQuickScroller").size(), 1);
    EXPECT_EQ(aidsOfClass(aids, "LetterIndexFab").size(), 1);
    EXPECT_EQ(aidsOfClass(aids, "LetterBackToTopFab").size(), 1);
    ASSERT_NE(state.listenButton(), nullptr);
    EXPECT_EQ(state.listenButton()->x(), 138);
    EXPECT_EQ(state.hideBarPill()->parentWidget(), aids);
    EXPECT_TRUE(state.hideBarPill()->isVisible());

    const int area = aids->parentWidget()->height();
    const int bar = int(std::round(shellContentPadding(screen.get()).bottom()));
    // With a bar of no height the two heights compared below would be equal and the test would
    // prove nothing.
    ASSERT_GT(bar, 0);
    EXPECT_EQ(aids->height(), area - bar);

    readingMode.setReadingMode(true);
    frames.advanceInFrames(300ms);
    // The frames above let the change of height finish. With an area of 700 and a bar of 56 the
    // aids go from 644 to 700, then back to 644.
    EXPECT_EQ(aids->height(), area);
    readingMode.setReadingMode(false);
    frames.advanceInFrames(300ms);
    EXPECT_EQ(aids->height(), area - bar);
}

} // namespace
