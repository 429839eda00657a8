// Narration in the reader: the listen button of a narrated translation, listening that
// starts the chapter shown, the verse being read marked (its tile, or the opening
// numeral in prose), and the reader following it.

#include "reader_screen_fixture.h"

#include "constants/bible_theme_palettes.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/json.h"

#include <QWheelEvent>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// A chapter narrated at 10 s a verse.
QString tenSecondsAVerse(int count)
{
    // Verse v runs from (v - 1) * 10000 to v * 10000 - 300 ms, so verse 8 spans 70000 to 79700 and
    // 300 ms of silence part it from verse 9. The tests seek to the middle of a span, such as
    // 75000, to stay clear of both edges.
    Json verses = Json::array();
    for (int v = 1; v <= count; ++v) {
        verses.push_back(Json{{"v", v}, {"startMs", (v - 1) * 10000}, {"endMs", v * 10000 - 300}});
    }
    return QString::fromStdString(Json{{"format", "bible-verse-timing-v1"}, {"durationMs", count * 10000}, {"verses", verses}}.dump());
}

// Fixture for the narration tests. A test drives the fake player in stores.audio by hand
// (duration, position, queue index), steps animations through frames, and then reads the outcome
// from the built rows, the cursor and the route. The window is a local of the test body, so it is
// destroyed before the stores, router and ticker it was built on.
class ReaderNarrationTest : public ::testing::Test
{
protected:
    // Motion is switched on here because several tests look at a scroll halfway through its
    // easing; the fixture of the parallel tests passes false.
    ReaderNarrationTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
        // The verse counts fix the durations the tests later hand to the player: 36 verses make
        // 360000 ms for John 3 and 54 make 540000 ms for John 4.
        stores.timings.insert("kjv:john:3", tenSecondsAVerse(36));
        stores.timings.insert("kjv:john:4", tenSecondsAVerse(54));
        // The list becomes the queue of the track. With one entry the narration has no next
        // chapter to run into; tests that need one replace the entry before they start listening.
        stores.chapterAudio.insert("kjv:john:3", {"/audio/kjv/john/3.mp3"});
        stores.chapterAudio.insert("kjv:john:4", {"/audio/kjv/john/4.mp3"});
    }

    std::unique_ptr<ReaderWindow> open(const QString &location, QSize size = QSize(1280, 800))
    {
        // The route is set before the window exists, so the reader builds its first chapter
        // straight from the location instead of navigating to it afterwards.
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size);
        window->settle();
        return window;
    }

    // The reader at John 3 with the fake player narrating it.
    std::unique_ptr<ReaderWindow> listeningToJohn3()
    {
        // Listening begins only once the chapter is shown, since it plays the chapter on screen.
        // The track turns up some event loop turns later, hence the wait, and the duration has to
        // be given by hand after that. The wait uses EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        auto window = open("/bible?book=john&chapter=3&translation=kjv");
        stores.listen.setListening(true);
        EXPECT_TRUE(TestSupport::waitFor([&] { return stores.audio.currentTrack().has_value(); }));
        stores.audio.setDuration(360000ms);
        window->pumpFrames(2);
        return window;
    }

    // Where the tile of `verse` stands in the viewport, when it is on screen.
    static std::optional<double> tileTop(ReaderWindow &window, int verse)
    {
        // Adds the inset of the tile's content to the top of its row, giving the distance from the
        // top of the viewport. A verse that is built but scrolled out of view gives nullopt, so
        // callers check has_value() before they compare positions.
        for (const RowSlot &slot : window.list().rowsInViewport()) {
            if (auto *tile = dynamic_cast<VerseTileRow *>(slot.row); tile && tile->verse() == verse) {
                return slot.top + tile->contentRect().top();
            }
        }
        return std::nullopt;
    }

    // The reader's own layout: chapters read on as prose paragraphs opening with the drop cap.
    void readProse()
    {
        // Both preferences are written before initialize() so that the reading store picks them
        // up, and the whole call has to come before open(), which lays the chapter out.
        stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, false);
        stores.prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, true);
        stores.reading.initialize();
    }

    // Until no chapter of the continuous window is loading.
    static void settleWindow(ReaderWindow &window)
    {
        // One quiet moment is not enough, because a finished chapter can set off the load of the
        // next one. Three quiet rounds in a row are required, and a round that finds a load under
        // way sets the count back to 0. After 60 rounds the helper returns without failing,
        // leaving the verdict to the assertions that follow.
        int quiet = 0;
        for (int round = 0; round < 60 && quiet < 3; ++round) {
            TestSupport::waitFor([&] { return !window.state().appendingContinuous() && !window.state().prependingContinuous(); }, 2000ms);
            window.pumpFrames(2);
            quiet = window.state().appendingContinuous() || window.state().prependingContinuous() ? 0 : quiet + 1;
        }
    }

    // Collects prose rows that are built at this moment. The list builds rows around the viewport,
    // so a verse far away has no row here, and the pointers should be fetched anew after a scroll
    // or a rebuild.
    static QList<ProseBlockRow *> proseRows(ReaderWindow &window)
    {
        QList<ProseBlockRow *> rows;
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<ProseBlockRow *>(slot.row)) {
                rows.append(row);
            }
        }
        return rows;
    }

    // Unlike tileTop, this also finds tiles built outside the viewport, which suits checks of the
    // look rather than of the position. It matches on the verse number alone and returns the first
    // hit, or nullptr.
    static VerseTileRow *tileOf(ReaderWindow &window, int verse)
    {
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *tile = dynamic_cast<VerseTileRow *>(slot.row); tile && tile->verse() == verse) {
                return tile;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the router goes first and the motion policy last,
    // after everything that was created under it.
    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

TEST_F(ReaderNarrationTest, TheListenButtonStartsTheShownChapterOfANarratedTranslation)
{
    REQUIRE_GENERATED_TEXT();
    {
        // The first window lives in its own block so that it is gone before the translation
        // becomes narrated; the second one then sees the new value from its first build.
        auto window = open("/bible?book=john&chapter=3&translation=kjv");
        EXPECT_TRUE(window->state().controlBar()->listenButton()->isHidden()) << "no audio, no button";
    }
    stores.narrated = true;
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    ReaderCircleButton *listen = window->state().controlBar()->listenButton();
    ASSERT_FALSE(listen->isHidden());
    listen->click();
    EXPECT_TRUE(stores.listen.isListening());
    // The listening flag flips with the click, but the track is loaded later, so the flag is
    // checked at once and the track is waited for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.currentTrack().has_value(); }));
    const auto &track = *stores.audio.currentTrack();
    // The id names the translation and the book but not the chapter, which is a field of its own.
    // Narration can therefore pass from one chapter to the next under the same id.
    EXPECT_EQ(track.id, "bible:kjv:john");
    EXPECT_EQ(track.chapter, 3);
    EXPECT_EQ(track.queue, QStringList{"/audio/kjv/john/3.mp3"});

    // Listening off stops the narration after the frame.
    stores.listen.setListening(false);
    EXPECT_TRUE(TestSupport::waitFor([&] { return !stores.audio.currentTrack().has_value(); }));
}

TEST_F(ReaderNarrationTest, TheVerseBeingReadIsFilledWithThePrimaryColour)
{
    REQUIRE_GENERATED_TEXT();
    for (const char *palette : {"light", "dark"}) {
        // The palette is applied before the window opens, so that its rows are built with these
        // colours.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        // The first pass leaves listening on. Without this reset, setListening(true) in the second
        // pass would change nothing and the new window would have no fresh start to react to.
        stores.listen.setListening(false);
        auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(1100, 800));
        // Listening plays the chapter shown; the fake player is then on verse 8.
        stores.listen.setListening(true);
        ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.currentTrack().has_value(); }));
        stores.audio.setDuration(360000ms);
        // 75000 ms lies in verse 8, which spans 70000 to 79700.
        stores.audio.seek(75000ms);
        window->pumpFrames(4);
        EXPECT_EQ(stores.cursor.activeVerse(), 8);
        VerseTileRow *eight = tileOf(*window, 8);
        ASSERT_NE(eight, nullptr);
        EXPECT_EQ(eight->look(), VerseTileLook::audioActive);
        // The neighbour just read must be plain, which shows that the mark moves with the
        // narration and does not pile up on earlier verses.
        ASSERT_NE(tileOf(*window, 7), nullptr);
        EXPECT_EQ(tileOf(*window, 7)->look(), VerseTileLook::plain);
        // The assertions above need no ticker time; these 200 ms are run only for the picture that
        // follows.
        frames.advanceInFrames(200ms);
        window->pumpFrames(2);
        TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator, 1.0), QStringLiteral("reader-narrated-verse8-%1").arg(palette));
    }
    // The palette is shared by the whole process, so it is put back for the tests that run after
    // this one.
    AppColors::resetToInitial();
}

TEST_F(ReaderNarrationTest, TheReaderFollowsTheVerseBeingRead)
{
    REQUIRE_GENERATED_TEXT();
    auto window = listeningToJohn3();
    const double viewport = window->list().viewportHeight();
    // Taken after the start of verse 1 has been pumped, so any growth from here on comes from the
    // seek to verse 8.
    const double before = window->list().pixels();

    stores.audio.seek(75000ms);
    window->pumpFrames(2);
    // A single step to half of the 480 ms easing. The offset must have grown here and grow again
    // by the end; a reader that jumped straight to the verse would fail the second comparison.
    frames.advance(240ms);
    const double midway = window->list().pixels();
    EXPECT_GT(midway, before);
    frames.advanceInFrames(240ms);
    window->pumpFrames(2);
    ASSERT_TRUE(tileTop(*window, 8).has_value());
    // The tile's top, not its centre, is what stands at 30 %: in a viewport 700 px high that is
    // 210 px from the top. The 1.5 px of slack allow for rounding in the layout.
    EXPECT_NEAR(*tileTop(*window, 8), 0.3 * viewport, 1.5) << "verse 8 stands at 30 % of the viewport";
    EXPECT_GT(window->list().pixels(), midway) << "the scroll eases over 480 ms";
}

TEST_F(ReaderNarrationTest, AUserScrollHoldsTheFollowOffForSixSeconds)
{
    REQUIRE_GENERATED_TEXT();
    auto window = listeningToJohn3();
    QWidget *viewport = window->list().viewport();
    const QPointF at(200, 300);
    // An angle delta of -120 is one notch of an ordinary wheel, scrolling down. It is sent to the
    // viewport as a real event so that it takes the path of a user's scroll and not of a scroll
    // made by the program.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    window->pumpFrames(2);
    // Lets the motion of the wheel come to rest; otherwise the offset stored next would still be
    // changing and the later comparison would fail for the wrong reason.
    frames.advanceInFrames(300ms);
    const double userOffset = window->list().pixels();

    // 125000 ms is in verse 13. The 600 ms run below are longer than the 480 ms easing, so a
    // follow that was not held off would show in the offset.
    stores.audio.seek(125000ms);
    window->pumpFrames(2);
    frames.advanceInFrames(600ms);
    EXPECT_DOUBLE_EQ(window->list().pixels(), userOffset) << "within 6 s of the user's scroll";

    // The hold is measured on the stores' clock and not on the animation ticker, so the frames run
    // so far do not count towards it. 6001 ms is just past the limit.
    stores.clock.advance(6001ms);
    // 135000 ms is in verse 14. Moving on to another verse gives the reader a new change to follow
    // once the hold has run out.
    stores.audio.seek(135000ms);
    window->pumpFrames(2);
    frames.advanceInFrames(600ms);
    window->pumpFrames(2);
    ASSERT_TRUE(tileTop(*window, 14).has_value());
    EXPECT_NEAR(*tileTop(*window, 14), 0.3 * window->list().viewportHeight(), 1.5);
}

TEST_F(ReaderNarrationTest, ATapSeeksTheNarrationToTheVerse)
{
    REQUIRE_GENERATED_TEXT();
    auto window = listeningToJohn3();
    BibleScreenState &state = window->state();

    // Verse 12 of the chapter playing: at once, and no sheet opens.
    EXPECT_TRUE(state.seekAudioToVerse("john", 3, "kjv", 12));
    // The seek lands on the start of the verse: (12 - 1) * 10000 = 110000 ms.
    EXPECT_EQ(stores.audio.position(), 110000ms);
    EXPECT_FALSE(state.sourcesSheetOpen());

    // Another book, or another translation, is not a seek.
    EXPECT_FALSE(state.seekAudioToVerse("romans", 8, "kjv", 1));
    EXPECT_FALSE(state.seekAudioToVerse("john", 4, "web", 2));

    // Another chapter of the same book: listening asks for it and the seek completes once
    // the player reports that chapter with a duration.
    EXPECT_TRUE(state.seekAudioToVerse("john", 4, "kjv", 2));
    EXPECT_EQ(stores.listen.requestedChapter(), 4);
    ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.currentTrack() && stores.audio.currentTrack()->chapter == 4; }));
    EXPECT_EQ(stores.audio.position(), 0ms) << "no duration yet";
    stores.audio.setDuration(540000ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.position() == 10000ms; }));

    // Nothing narrated: taps act normally.
    stores.listen.setListening(false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stores.audio.currentTrack().has_value(); }));
    EXPECT_FALSE(state.seekAudioToVerse("john", 4, "kjv", 3));
}

TEST_F(ReaderNarrationTest, TheOpeningNumeralIsFilledOnlyWhileItsVerseIsRead)
{
    REQUIRE_GENERATED_TEXT();
    readProse();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    settleWindow(*window);
    // The result has three states: filled, plain, or nullopt when no built row holds the drop cap
    // of chapter 3. Since nullopt equals neither true nor false, a missing row fails the test
    // instead of passing as plain. The chapter is checked because the continuous reader may hold
    // the opening of a neighbouring chapter too.
    const auto numeralFilled = [&]() -> std::optional<bool> {
        for (ProseBlockRow *row : proseRows(*window)) {
            if (row->content().dropCap && row->content().chapter == 3) {
                return row->content().audioColour == toQColor(AppColors::primary());
            }
        }
        return std::nullopt;
    };
    ASSERT_EQ(numeralFilled(), false);
    // Counted after the window has settled, so rebuilds caused by neighbouring chapters loading
    // are not charged to the narration.
    const int rebuilds = window->state().listRebuilds();

    stores.listen.setListening(true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.currentTrack().has_value(); }));
    stores.audio.setDuration(360000ms);
    // 5000 ms is in verse 1, whose number the drop cap stands for; 15000 ms further down is in
    // verse 2.
    stores.audio.seek(5000ms);
    window->pumpFrames(2);
    EXPECT_EQ(stores.cursor.activeVerse(), 1);
    EXPECT_EQ(numeralFilled(), true);

    stores.audio.seek(15000ms);
    window->pumpFrames(2);
    EXPECT_EQ(stores.cursor.activeVerse(), 2);
    EXPECT_EQ(numeralFilled(), false) << "verse 2 is read: the numeral is plain again";
    EXPECT_EQ(window->state().listRebuilds(), rebuilds) << "the look changes on the built row";
}

TEST_F(ReaderNarrationTest, AVerseWhoseRowIsNotBuiltIsReachedByTheEstimateThenEasedIntoPlace)
{
    REQUIRE_GENERATED_TEXT();
    readProse();
    // The fixture knows only John 3 and 4, so the psalm brings its own timing and audio, in place
    // before listening starts: 176 verses make 1760000 ms.
    stores.timings.insert("kjv:psalms:119", tenSecondsAVerse(176));
    stores.chapterAudio.insert("kjv:psalms:119", {"/audio/kjv/psalms/119.mp3"});
    auto window = open("/bible?book=psalms&chapter=119&translation=kjv");
    settleWindow(*window);
    // Looks a verse up by number alone. That is enough for 150, because no other chapter of the
    // Bible has that many verses. It is nullopt while the paragraph holding the verse is not
    // built.
    const auto verseAnchor = [&](int verse) -> std::optional<AnchorKey> {
        for (ProseBlockRow *row : proseRows(*window)) {
            for (const ProseRowVerse &entry : row->content().verses) {
                if (entry.number == verse) {
                    return entry.anchor;
                }
            }
        }
        return std::nullopt;
    };
    // The precondition of the test: with the row already built, the reader could scroll straight
    // to it and the estimate would go untried.
    ASSERT_FALSE(verseAnchor(150).has_value()) << "verse 150 lies far below the built rows";

    stores.listen.setListening(true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.currentTrack().has_value(); }));
    stores.audio.setDuration(1760000ms);
    window->pumpFrames(2);
    frames.advanceInFrames(600ms);
    // 1495000 ms is in verse 150, which spans 1490000 to 1499700.
    stores.audio.seek(1495000ms);
    // Frames and ticker time alternate because the work comes in stages: rows near the estimated
    // place have to be built before the exact place is known and can be eased to.
    for (int i = 0; i < 8; ++i) {
        window->pumpFrames(2);
        frames.advanceInFrames(300ms);
    }
    EXPECT_EQ(stores.cursor.activeVerse(), 150);
    const std::optional<AnchorKey> anchor = verseAnchor(150);
    ASSERT_TRUE(anchor.has_value());
    const std::optional<double> at = window->list().anchorOffset(*anchor);
    ASSERT_TRUE(at.has_value());
    // The anchor's offset is measured from the start of the list's content, so the scroll offset
    // is taken away to get its place in the viewport.
    EXPECT_NEAR(*at - window->list().pixels(), 0.3 * window->list().viewportHeight(), 1.5);
}

TEST_F(ReaderNarrationTest, NarrationGoingOnIntoTheNextChapterTakesTheContinuousReaderAlong)
{
    REQUIRE_GENERATED_TEXT();
    readProse();
    // John 3 and John 4 downloaded: the narration's queue runs on into chapter 4.
    stores.chapterAudio.insert("kjv:john:3", {"/audio/kjv/john/3.mp3", "/audio/kjv/john/4.mp3"});
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    settleWindow(*window);
    stores.listen.setListening(true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.currentTrack().has_value(); }));
    // Guards the setup: with a single entry there would be no index 1 to move to.
    ASSERT_EQ(stores.audio.currentTrack()->queue.size(), 2);
    stores.audio.setDuration(360000ms);
    window->pumpFrames(2);
    // The listen pill's entrance runs on the reader's ticker.
    frames.advanceInFrames(300ms);

    // John 3 ends and the player moves on to the queue's next item by itself.
    stores.audio.setQueueIndex(1);
    stores.audio.setPosition(0ms);
    // The new item needs its own duration, 54 verses of 10 s, just as a player reports one for
    // each file.
    stores.audio.setDuration(540000ms);
    // Frames are pumped inside the condition because the route follows from the reader's own
    // scrolling and building, which would stand still during a plain wait.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window->pumpFrames(1);
        return router.location() == QStringLiteral("/bible?book=john&chapter=4&translation=kjv");
    })) << router.location().toStdString();
    ASSERT_TRUE(stores.cursor.current());
    EXPECT_EQ(stores.cursor.current()->chapter, 4);
    EXPECT_EQ(stores.audio.currentTrack()->id, QStringLiteral("bible:kjv:john")) << "the same track plays on, not restarted";
    EXPECT_EQ(stores.audio.queueIndex(), 1);
    // Arriving in chapter 4 can load further chapters around it. They have to be in place before
    // the seek, or the rows would shift while the verse is being eased.
    settleWindow(*window);

    // Verse 20 of chapter 4 is read: the reader eases it to 30 % of the viewport.
    stores.audio.seek(195000ms);
    // The seek to 195000 ms is in verse 20, from 190000 to 199700. Six rounds give 1800 ms, well
    // over one easing.
    for (int i = 0; i < 6; ++i) {
        window->pumpFrames(2);
        frames.advanceInFrames(300ms);
    }
    EXPECT_EQ(stores.cursor.activeVerse(), 20);
    std::optional<AnchorKey> anchor;
    for (ProseBlockRow *row : proseRows(*window)) {
        // Both chapters have a verse 20 and rows of both may be built, so the number alone could
        // pick the anchor in John 3.
        if (row->content().chapter != 4) {
            continue;
        }
        for (const ProseRowVerse &entry : row->content().verses) {
            if (entry.number == 20) {
                anchor = entry.anchor;
            }
        }
    }
    ASSERT_TRUE(anchor.has_value());
    const std::optional<double> at = window->list().anchorOffset(*anchor);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(*at - window->list().pixels(), 0.3 * window->list().viewportHeight(), 1.5);
}

TEST_F(ReaderNarrationTest, ListeningToJohn3OnTheGlassBarAndItsSheetAsAReaderSeesThem)
{
    REQUIRE_GENERATED_TEXT();
    stores.narrated = true;
    stores.chapterAudio.insert("kjv:john:3", {"/audio/kjv/john/3.mp3", "/audio/kjv/john/4.mp3"});
    {
        // Wide: the text runs on under the glass.
        auto wide = open("/bible?book=john&chapter=3&translation=kjv", QSize(1400, 900));
        wide->state().controlBar()->listenButton()->click();
        ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.isBibleTrack(); }));
        // 155000 ms is in verse 16, from 150000 to 159700, which is also where the label "John
        // 3:16" awaited further down comes from.
        stores.audio.setPosition(155000ms);
        for (int i = 0; i < 4; ++i) {
            wide->pumpFrames(2);
            frames.advanceInFrames(300ms);
        }
        TestSupport::saveGrab(wide->navigator.grab().toImage(), "reader-john3-bar-wide");
        TestSupport::saveScreenGrab(&wide->navigator, "reader-john3-bar-wide");
        stores.listen.setListening(false);
    }
    // The stores are shared by both windows. The narration of the first must have ended, or the
    // second would open in the middle of it and the picture of the idle bar would be wrong.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stores.audio.track().has_value(); }));
    stores.readingMode.setReadingMode(false);
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(1000, 760));
    BibleReaderControlBar *bar = window->state().controlBar();
    window->pumpFrames(2);
    // Pictures to look at: build/tests/grabs/reader-john3-*.png.
    TestSupport::saveGrab(window->navigator.grab().toImage(), "reader-john3-bar");

    bar->listenButton()->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return stores.audio.isBibleTrack(); }));
    stores.audio.setDuration(360000ms);
    stores.audio.setPosition(155000ms);
    // The label changes through built frames and ticker time together, so each try moves both on a
    // little.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window->pumpFrames(1);
        frames.advanceInFrames(100ms);
        return bar->listenPill()->label() == "John 3:16";
    })) << bar->listenPill()->label().toStdString();
    // Another 1800 ms bring the follow and the pill's entrance to rest before the picture is
    // taken.
    for (int i = 0; i < 6; ++i) {
        window->pumpFrames(2);
        frames.advanceInFrames(300ms);
    }
    TestSupport::saveGrab(window->navigator.grab().toImage(), "reader-john3-listening");
    TestSupport::saveScreenGrab(&window->navigator, "reader-john3-listening");

    bar->listenPill()->labelButton()->click();
    // The sheet opens after the click, not within it, so the ticker is run until the host reports
    // it open, and then 400 ms more for its entrance.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        frames.advanceInFrames(100ms);
        return SheetHost::isSheetOpen(&window->navigator);
    }));
    frames.advanceInFrames(400ms);
    window->pumpFrames(2);
    TestSupport::saveGrab(window->navigator.grab().toImage(), "reader-john3-sheet");
    TestSupport::saveScreenGrab(&window->navigator, "reader-john3-sheet");

    // The queue runs into John 4: the reader follows and the pill names it.
    stores.audio.setQueueIndex(1);
    stores.audio.setPosition(0ms);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window->pumpFrames(1);
        frames.advanceInFrames(50ms);
        return router.location() == QStringLiteral("/bible?book=john&chapter=4&translation=kjv");
    }));
    // Only the beginning is compared, as the verse shown after the chapter depends on how far the
    // narration has been taken in.
    EXPECT_TRUE(bar->listenPill()->label().startsWith("John 4"));
    stores.listen.setListening(false);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window->pumpFrames(1);
        frames.advanceInFrames(100ms);
        return !SheetHost::isSheetOpen(&window->navigator);
    })) << "the sheet closes once no chapter is loaded";
}
