// What the reader does to guide the eye and the hand: the wash over a link's verse, the
// first-run coachmark over Genesis 1:1 (put away by a click on its card or Esc too), and
// press highlights that wait 110 ms.

#include "reader_screen_fixture.h"

#include "features/bible/application/bible_coachmark_flag.h"
#include "features/bible/application/reading_surface/verse_landing_flash_controller.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_word_verse_coachmark.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "shared/state/reader_pinch_signal.h"
#include "utils/curves.h"

#include <QCoreApplication>
#include <QDir>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

class ReaderGuidanceTest : public ::testing::Test
{
protected:
    ReaderGuidanceTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
    }

    // The window shares the fixture's stores, so preferences such as the coachmark's seen flag
    // outlive it and affect the next window of the same test.
    std::unique_ptr<ReaderWindow> open(const QString &location)
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames);
        window->settle();
        return window;
    }

    // Searches built rows alone, so a verse the list has not built gives null. It matches the
    // verse number without looking at the chapter. The row belongs to the list, so callers should
    // look it up again after a scroll or rebuild.
    static VerseTileRow *tile(ReaderWindow &window, int verse)
    {
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<VerseTileRow *>(slot.row); row && row->verse() == verse) {
                return row;
            }
        }
        return nullptr;
    }

    // Runs the jump to the route's verse to its end.
    void land(ReaderWindow &)
    {
        // Six rounds of 100 ms make 600 ms of ticker time, with two window frames after each round
        // so that layout keeps up with the scroll.
        for (int i = 0; i < 6; ++i) {
            frames.advanceInFrames(100ms);
            ReaderWindow::pumpFrames(2);
        }
    }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

TEST_F(ReaderGuidanceTest, ALinksVerseIsWashedOncePerFlashValue)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv&flash=5");
    const VerseLandingFlashController *flash = window->state().landingFlash();
    ASSERT_TRUE(flash);
    // The wash starts when the jump arrives, not at a fixed time. Steps of 16 ms stop the wait
    // close to its start, which leaves the wash still holding for the colour checks below.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        frames.advanceInFrames(16ms);
        ReaderWindow::pumpFrames(1);
        return flash->playing();
    })) << "the jump reached verse 16";
    EXPECT_TRUE(flash->isFor(VerseLandingFlashController::verseId("john", 3, 16)));
    frames.advanceInFrames(300ms);
    ReaderWindow::pumpFrames(2);
    ASSERT_TRUE(tile(*window, 16));
    const QColor wash = tile(*window, 16)->content().landing.colour();
    // Colour channels may be held in 8 bits, where 0.28 becomes 71 of 255, or about 0.278. The
    // tolerance of 0.01 allows for that.
    EXPECT_NEAR(wash.alphaF(), 0.28, 0.01) << "the accent at 0.28 while the wash holds";
    EXPECT_EQ(tile(*window, 15)->content().landing.colour().alpha(), 0);
    // With the 300 ms above this makes about 2.8 s, longer than the wash lasts.
    frames.advanceInFrames(2500ms);
    EXPECT_FALSE(flash->playing());

    // The same route built again does not flash again.
    stores.reading.setFontSize(stores.reading.fontSize() + 1);
    // The larger font makes the reader build again with flash=5 still in the route. land() then
    // gives a mistaken second jump time to finish, and armed() shows that no wash is waiting to
    // start either.
    window->settle();
    land(*window);
    EXPECT_FALSE(flash->playing());
    EXPECT_FALSE(flash->armed());

    // A new value flashes again, even at the verse already shown.
    router.go("/bible?book=john&chapter=3&verse=16&translation=kjv&flash=6");
    // The flash number is the one part of the route that has changed, from 5 to 6.
    window->settle();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        frames.advanceInFrames(16ms);
        ReaderWindow::pumpFrames(1);
        return flash->playing();
    }));
}

TEST_F(ReaderGuidanceTest, TheCoachmarkShowsOnGenesisOneUntilAVerseIsUsed)
{
    REQUIRE_GENERATED_TEXT();
    {
        // A route with a verse never shows it.
        auto window = open("/bible?book=genesis&chapter=1&verse=3&translation=kjv");
        // Gives a coachmark time to appear, so that its absence means something. The visit must
        // also leave the seen flag unset, since the window opened next expects to show it.
        land(*window);
        EXPECT_FALSE(window->state().coachmark());
    }
    auto window = open("/bible?book=genesis&chapter=1&translation=kjv");
    ASSERT_TRUE(TestSupport::waitFor([&] {
        ReaderWindow::pumpFrames(1);
        return window->state().coachmark() != nullptr;
    }));
    BibleWordVerseCoachmark *coachmark = window->state().coachmark();
    const QRectF spot = coachmark->spot();
    EXPECT_GE(spot.height(), 24.0);
    // The spot is in the screen's coordinates, so the list's top is mapped to the screen before
    // the two are compared.
    EXPECT_GE(spot.top(), window->list().mapTo(window->screen, QPoint(0, 0)).y());
    EXPECT_LT(spot.top(), window->screen->height() * 0.55);
    // Being shown does not count as seen. The flag is set when a verse is used or the coachmark is
    // dismissed.
    EXPECT_FALSE(BibleCoachmarkFlag::isSeen(stores.prefs));
    QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/reader-shots"));
    window->navigator.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/reader-shots/coachmark-genesis1.png"));

    // Using the first verse puts it away for good.
    std::optional<RowSlot> first;
    for (const RowSlot &slot : window->list().builtRows()) {
        if (auto *row = dynamic_cast<VerseTileRow *>(slot.row); row && row->verse() == 1) {
            first = slot;
        }
    }
    ASSERT_TRUE(first);
    // Called on the row itself, so this tap does not pass through the overlay. The point is
    // relative to the row: half the list's width and half the slot's height give its middle.
    first->row->tap(QPointF(window->list().width() / 2.0, first->height / 2.0));
    ASSERT_TRUE(TestSupport::waitFor([&] {
        ReaderWindow::pumpFrames(1);
        return !window->state().coachmark();
    }));
    EXPECT_TRUE(BibleCoachmarkFlag::isSeen(stores.prefs));
}

TEST_F(ReaderGuidanceTest, TheCoachmarkLetsATapInTheSpotThroughButNoScrollAndNothingOutside)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=genesis&chapter=1&translation=kjv");
    ASSERT_TRUE(TestSupport::waitFor([&] {
        ReaderWindow::pumpFrames(1);
        return window->state().coachmark() != nullptr;
    }));
    BibleWordVerseCoachmark *coachmark = window->state().coachmark();
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "coachmark_genesis1_overlay");
    QWidget *viewport = window->list().viewport();
    // Converted from the screen's coordinates to the viewport's, because the events below are sent
    // to the viewport directly.
    const QPointF inSpot = viewport->mapFrom(window->screen, coachmark->spot().center().toPoint());
    const double pixels = window->list().pixels();

    // A wheel and a drag inside the spot move nothing.
    QWheelEvent wheel(
        inSpot, viewport->mapToGlobal(inSpot), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, inSpot);
    // Six moves of 20 pixels drag 120 pixels upwards, too far for the release to count as a tap.
    // That is why the sources must still be closed afterwards.
    for (int step = 1; step <= 6; ++step) {
        TestSupport::sendMouse(viewport, QEvent::MouseMove, inSpot - QPointF(0, 20.0 * step), Qt::LeftButton);
    }
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, inSpot - QPointF(0, 120));
    ReaderWindow::pumpFrames(3);
    EXPECT_EQ(window->list().pixels(), pixels);
    EXPECT_FALSE(window->state().sourcesSheetOpen());

    // Outside the spot a press lands on the coachmark and does nothing.
    const QPoint outside = coachmark->cardBox().bottomLeft().toPoint() + QPoint(20, 40);
    // childAt() names the widget a press would reach. Here, 20 right of and 40 below the card's
    // lower left corner, it is the coachmark; in the spot it must be something else, or the verse
    // could not be tapped.
    EXPECT_EQ(window->screen->childAt(outside), coachmark);
    TestSupport::click(window->screen, QPointF(outside));
    ReaderWindow::pumpFrames(3);
    EXPECT_FALSE(window->state().sourcesSheetOpen());
    EXPECT_TRUE(window->state().coachmark());

    // A tap in the spot reaches the verse: its sources open and the coachmark goes.
    EXPECT_NE(window->screen->childAt(coachmark->spot().center().toPoint()), coachmark);
    TestSupport::click(window->screen, coachmark->spot().center());
    ASSERT_TRUE(TestSupport::waitFor([&] {
        ReaderWindow::pumpFrames(1);
        return !window->state().coachmark();
    }));
    // Either outcome proves that the tap got through: the sources sheet opened, or a word was
    // selected.
    EXPECT_TRUE(window->state().sourcesSheetOpen() || window->state().wordStudy().selection().hasActiveWordSelection());
}

// Clicking the card or pressing Esc put the coachmark away and remember it, as using a verse
// does; a press on the scrim beside the card still does nothing.
TEST_F(ReaderGuidanceTest, AClickOnTheCoachmarksCardOrEscDismissesItForGood)
{
    REQUIRE_GENERATED_TEXT();
    for (const bool byEscape : {false, true}) {
        MemoryPreferenceStore &prefs = stores.prefs;
        // Both rounds use the same preferences, and the first ends with the flag set. Without this
        // removal the second round would wait for a coachmark that never comes.
        prefs.remove(QStringLiteral("bible_word_verse_coachmark_seen_v1"));
        auto window = open("/bible?book=genesis&chapter=1&translation=kjv");
        ASSERT_TRUE(TestSupport::waitFor([&] {
            ReaderWindow::pumpFrames(1);
            return window->state().coachmark() != nullptr;
        }));
        BibleWordVerseCoachmark *coachmark = window->state().coachmark();
        ASSERT_FALSE(BibleCoachmarkFlag::isSeen(prefs));
        // Halfway between the screen's left edge and the card, at the card's middle height: a card
        // starting at 300 gives x = 150.
        const QPointF beside(coachmark->cardBox().left() / 2.0, coachmark->cardBox().center().y());
        TestSupport::click(window->screen, beside);
        ReaderWindow::pumpFrames(2);
        ASSERT_TRUE(window->state().coachmark()) << "the scrim beside the card takes the press and does nothing";

        if (byEscape) {
            // The handler is called directly, without a key event. True means that it found
            // something to close.
            EXPECT_TRUE(window->state().closeOnEscape());
        } else {
            EXPECT_EQ(window->screen->childAt(coachmark->cardBox().center().toPoint()), coachmark);
            TestSupport::click(window->screen, coachmark->cardBox().center());
        }
        ASSERT_TRUE(TestSupport::waitFor([&] {
            ReaderWindow::pumpFrames(1);
            return !window->state().coachmark();
        })) << (byEscape ? "Esc" : "a click on the card");
        EXPECT_TRUE(BibleCoachmarkFlag::isSeen(prefs));
        // The click that dismisses the card must not also act on the verse beneath it.
        EXPECT_FALSE(window->state().sourcesSheetOpen());
        // Closed before the next visit, so that two readers do not follow the same router and
        // preferences at once.
        window.reset();

        // Remembered: the next visit to Genesis 1 shows none.
        auto again = open("/bible?book=genesis&chapter=1&translation=kjv");
        land(*again);
        EXPECT_FALSE(again->state().coachmark());
    }
}

TEST_F(ReaderGuidanceTest, APressLightsUpOnlyAfter110msAndGoesDarkOnAScrollOrASecondFinger)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    VerseTileRow *three = tile(*window, 3);
    ASSERT_TRUE(three);
    bool everPressed = false;

    // A short tap.
    three->setPressed(true);
    // At 80 ms the delay of 110 ms is still running, so the tile stays dark. Letting go has to
    // cancel the delay: the further 200 ms pass the 110 ms mark, and a timer left running would
    // light the tile after the finger had gone.
    stores.scheduler.advance(80ms);
    everPressed = three->look() == VerseTileLook::pressed;
    three->setPressed(false);
    stores.scheduler.advance(200ms);
    EXPECT_FALSE(everPressed || three->look() == VerseTileLook::pressed);

    // A press held past 110 ms, then a scroll.
    three->setPressed(true);
    // The limit is inclusive: at exactly 110 ms the tile is lit and the state names its verse.
    stores.scheduler.advance(110ms);
    EXPECT_EQ(three->look(), VerseTileLook::pressed);
    EXPECT_EQ(window->state().pressed().verse, QStringLiteral("john:3:3"));
    // The highlight must go as soon as the scroll begins, so it is checked before any frame
    // advances. The 200 ms afterwards finish the 100 ms scroll before the press is released.
    window->list().animateTo(window->list().pixels() + 40, 100, Curves::linear());
    EXPECT_FALSE(window->state().pressed().any());
    EXPECT_NE(three->look(), VerseTileLook::pressed);
    frames.advanceInFrames(200ms);
    three->setPressed(false);

    // A press that a second finger joins.
    three = tile(*window, 3);
    // The tile was looked up again because the scroll may have rebuilt the rows.
    ASSERT_TRUE(three);
    three->setPressed(true);
    stores.scheduler.advance(120ms);
    ASSERT_EQ(three->look(), VerseTileLook::pressed);
    // The signal is one instance for the whole process, so this begin needs the matching end
    // below, or later tests would still see two fingers down.
    ReaderPinchSignal::instance().beginMultiTouch();
    EXPECT_FALSE(window->state().pressed().any());
    EXPECT_NE(three->look(), VerseTileLook::pressed);
    ReaderPinchSignal::instance().endMultiTouch();
    three->setPressed(false);
}

TEST_F(ReaderGuidanceTest, TheCoachmarksSpotTakesInTheNumeralAndWholeLinesInProse)
{
    REQUIRE_GENERATED_TEXT();
    // The reader's own layout: prose opening with the drop cap, verse 1 beside it.
    stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, false);
    // The key was written straight to the preference store, so the reading preferences are
    // initialised again to read it.
    stores.reading.initialize();
    for (QSize size : {QSize(1400, 900), QSize(1000, 700), QSize(760, 900)}) {
        SCOPED_TRACE(size.width());
        // Makes each width a first run, whatever the one before left in the shared preferences.
        stores.prefs.remove(BibleCoachmarkFlag::kSeenKey);
        router.go("/bible?book=genesis&chapter=1&translation=kjv");
        ReaderWindow window(text, stores, router, frames, size);
        ASSERT_TRUE(TestSupport::waitFor([&] {
            ReaderWindow::pumpFrames(1);
            return window.state().coachmark() != nullptr;
        }));
        const QRectF spot = window.state().coachmark()->spot();
        ReaderScrollView &list = window.list();
        const double listTop = list.mapTo(window.screen, QPoint(0, 0)).y();
        // Turns a height on the screen into one in the list's content. With the list starting at
        // 60 and scrolled by 25, a spot at 160 lies at 125 in the content.
        const auto pixelsAt = [&](double y) { return y - listTop + list.pixels(); };

        std::optional<QRectF> numeral;
        for (const RowSlot &slot : list.builtRows()) {
            if (auto *prose = dynamic_cast<ProseBlockRow *>(slot.row); prose && !prose->numeralRect().isEmpty()) {
                // The numeral's rectangle is relative to the row's content, so the content's
                // offset, the slot's top and the list's top are added to bring it into the spot's
                // coordinates.
                numeral = prose->numeralRect().translated(prose->contentRect().topLeft() + QPointF(0, slot.top + listTop));
                break;
            }
        }
        ASSERT_TRUE(numeral.has_value());
        EXPECT_LE(spot.top(), numeral->top() + 0.5);
        EXPECT_GE(spot.bottom(), numeral->bottom() - 0.5);
        // Neither edge cuts through a line of text.
        if (const std::optional<double> line = list.lineTopAt(pixelsAt(spot.top()))) {
            // When there is no line at this height the edge lies in open space and cuts nothing.
            // When there is one, its top must coincide with the spot's.
            EXPECT_NEAR(*line, pixelsAt(spot.top()), 0.5) << "the top edge";
        }
        // Probes half a pixel to either side of the bottom edge; the same line on both sides would
        // mean the edge runs through it. With lines starting at 100 and 130, an edge at 130 finds
        // 100 and then 130 and passes, while an edge at 120 finds 100 twice and fails.
        const std::optional<double> last = list.lineTopAt(pixelsAt(spot.bottom()) - 0.5);
        ASSERT_TRUE(last.has_value());
        EXPECT_NE(list.lineTopAt(pixelsAt(spot.bottom()) + 0.5), last) << "the bottom edge";
    }
}
