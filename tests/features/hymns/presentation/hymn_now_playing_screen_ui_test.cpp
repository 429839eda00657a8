// The now-playing screen and its pieces: following the loaded hymn, starting another by
// id, closing once when the track goes, the layout by window size, the faces of the
// sheet, the controls and the meta row's references.

#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_controls.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_fill.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_meta_bar.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_transport.h"
#include "features/hymns/presentation/widgets/hymn_playback_slider.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/hymn_scrub_row.h"
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "hymn_now_playing_fixture.h"
#include "recording_navigator.h"
#include "services/bible/bible_reference_parser.h"
#include "shared/navigation/bible_route.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "ui_test_support.h"

#include <QLabel>

using namespace std::chrono_literals;

namespace {

// Adds the screen and its outside effects to the shared rig. Every effect is logged or counted, so
// a test can tell "once" from "at least once". The screen is a member of the derived struct and is
// therefore destroyed before the stores in the base that it points to.
struct ScreenRig : NowPlayingRig
{
    QStringList launched;
    bool launchPlays = true;
    QStringList readers;
    int unavailable = 0;
    int closed = 0;
    std::unique_ptr<HymnNowPlayingScreen> screen;

    static Task<bool> launch(ScreenRig *rig, QString id)
    {
        rig->launched << id;
        // A launch that works loads the track into the store, which is how the screen learns of
        // it. With launchPlays false the store stays untouched and the task answers false, which
        // sends the screen on to readInstead.
        if (rig->launchPlays) {
            rig->store.setCurrentTrack(nowPlayingHymn(id));
        }
        co_return rig->launchPlays;
    }
    static Task<bool> noReader(ScreenRig *rig, QString id)
    {
        rig->readers << id;
        // Answers false every time, so a hymn that cannot play ends at the unavailable notice.
        co_return false;
    }

    // Opens the screen at the given size and lets it settle, so a test can check the result right
    // after the call. The stores, scores and launchPlays must be set up before, because the screen
    // already acts on them here.
    void open(std::optional<QString> play, QSize size = QSize(420, 860))
    {
        HymnNowPlayingScreen::Deps deps;
        deps.store = &store;
        deps.preferences = &preferences;
        deps.sidebar = &sidebar;
        deps.ticker = &frames;
        deps.sync = syncDeps();
        // The lambda only forwards to the static coroutine, which holds the rig and the id in its
        // own frame. The second argument is dropped.
        deps.launch = [this](QString id, std::optional<QString>) { return launch(this, std::move(id)); };
        deps.readInstead = [this](QString id) { return noReader(this, std::move(id)); };
        deps.unavailable = [this](QWidget *) { ++unavailable; };
        // Claims that there is a page to go back to, so closing goes through pop, where it is
        // counted.
        deps.nav.canPop = [] { return true; };
        deps.nav.pop = [this] { ++closed; };
        screen = std::make_unique<HymnNowPlayingScreen>(std::move(play), std::nullopt, std::move(deps));
        screen->resize(size);
        screen->show();
        settle();
    }

    // Several frames, because the screen defers its steps: a launch waits for the first frame, the
    // score follows the launch, and closing waits for another frame.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpFrame();
        }
    }
};

} // namespace

TEST(HymnNowPlayingScreen, PlayOfTheLoadedTrackStartsNothingAndLoadsItsScoreOnce)
{
    ScreenRig rig;
    rig.scores[QStringLiteral("amazing")] = nowPlayingSampleBundle();
    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("amazing")));
    rig.open(QStringLiteral("amazing"));

    EXPECT_TRUE(rig.launched.isEmpty());
    // The log keeps repeats, so a single entry proves a single load.
    EXPECT_EQ(rig.asked, QStringList{"amazing"});
    ASSERT_NE(rig.screen->sheet(), nullptr);
    EXPECT_FALSE(rig.screen->loadingScore());
    // Position reports do not load it again.
    rig.store.setPosition(2s);
    rig.store.setPlaying(true);
    rig.settle();
    EXPECT_EQ(rig.asked, QStringList{"amazing"});
}

TEST(HymnNowPlayingScreen, FollowsTheSungStanzaOfTheSample)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    ScopedMotionPolicy still(false);
    ScreenRig rig;
    rig.scores[QStringLiteral("tis")] = nowPlayingSampleBundle();
    // Without this preference the notes would be shown and there would be no score view to check.
    rig.preferences.setPreferredSheetView(HymnSheetView::Sheet);
    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("tis")));
    rig.store.setDuration(82287ms);
    // With three passes of 27429 ms, 40000 ms falls between 27429 and 54858 and so in stanza 2.
    // The sync, the header and the score view must all agree on it.
    rig.store.setPosition(40000ms);
    rig.open(std::nullopt, QSize(1400, 900));
    ASSERT_NE(rig.screen->sheet(), nullptr);
    EXPECT_EQ(rig.screen->sync().verse(), 2);
    EXPECT_EQ(rig.screen->sheet()->header()->verseLabelWidget()->text(), "Verse 2 of 3");
    HymnScoreView *view = rig.screen->sheet()->fill()->scoreContent()->scoreView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->inputs().verse, 2);
    // The checks above need only the inputs; the picture needs the finished page.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->pageReady(); }));
    TestSupport::pumpEvents();
    TestSupport::saveGrab(TestSupport::renderWidget(rig.screen.get(), 1.0), QStringLiteral("hymn-now-playing-screen"));
}

TEST(HymnNowPlayingScreen, PlayOfAnotherHymnLaunchesAfterTheFirstFrameThenFollowsIt)
{
    ScreenRig rig;
    rig.scores[QStringLiteral("b")] = nowPlayingSampleBundle();
    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("a")));
    rig.open(QStringLiteral("b"));

    // The store held "a" when the screen opened, and only the launch replaced it with "b". The
    // sheet below is therefore the score of the launched hymn.
    EXPECT_EQ(rig.launched, QStringList{"b"});
    // The old hymn's score was never asked for.
    EXPECT_EQ(rig.asked, QStringList{"b"});
    EXPECT_FALSE(rig.screen->loadingScore());
    EXPECT_NE(rig.screen->sheet(), nullptr);
}

TEST(HymnNowPlayingScreen, AHymnThatCannotPlayNorBeReadSaysSoAndClosesOnce)
{
    ScreenRig rig;
    rig.launchPlays = false;
    // The store is empty and both ways out fail, so the screen goes from launch to reader to
    // notice to closing. open() already ran several frames, which would show up any step taken
    // twice.
    rig.open(QStringLiteral("silent"));

    EXPECT_EQ(rig.launched, QStringList{"silent"});
    EXPECT_EQ(rig.readers, QStringList{"silent"});
    EXPECT_EQ(rig.unavailable, 1);
    EXPECT_EQ(rig.closed, 1);
}

TEST(HymnNowPlayingScreen, StoppingElsewhereLeavesFullScreenThenClosesOnce)
{
    ScreenRig rig;
    rig.scores[QStringLiteral("a")] = nowPlayingSampleBundle();
    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("a")));
    rig.open(std::nullopt, QSize(1400, 900));
    rig.screen->setFullscreen(true);
    rig.settle();
    // Full screen hides the sidebar through a store that outlives the screen, so the flag must be
    // seen set here for its release below to mean anything.
    ASSERT_TRUE(rig.sidebar.forceHidden());

    rig.store.stopAndClear();
    // Checked before any frame runs: full screen and the sidebar are given back during the stop
    // itself, only the closing waits.
    EXPECT_FALSE(rig.screen->fullscreen());
    EXPECT_FALSE(rig.sidebar.forceHidden());
    EXPECT_EQ(rig.closed, 0); // after the frame, never inside the store's notification
    rig.settle();
    EXPECT_EQ(rig.closed, 1);
    // A second stop, after the screen has already asked to close, must not pop another page.
    rig.store.stopAndClear();
    rig.settle();
    EXPECT_EQ(rig.closed, 1);
}

TEST(HymnNowPlayingScreen, PhoneLandscapeHidesTheMetaBarAndFullScreenMovesTheScrubRowIntoTheHeader)
{
    ScreenRig rig;
    rig.scores[QStringLiteral("a")] = nowPlayingSampleBundle();
    rig.store.setCurrentTrack(nowPlayingHymn(QStringLiteral("a")));
    rig.open(std::nullopt, QSize(420, 860));
    EXPECT_NE(rig.screen->metaBar(), nullptr);
    ASSERT_NE(rig.screen->transport(), nullptr);
    EXPECT_FALSE(rig.screen->transport()->compact());

    // The same two sides swapped, so only the orientation changes. The pieces are asked for again
    // after each resize instead of being kept, because a new layout may drop them.
    rig.screen->resize(860, 420);
    rig.settle();
    EXPECT_EQ(rig.screen->metaBar(), nullptr);
    ASSERT_NE(rig.screen->transport(), nullptr);
    // The transport stays in landscape, with its scrub row, even though the meta bar goes.
    EXPECT_NE(rig.screen->transport()->scrubRow(), nullptr);
    EXPECT_NE(rig.screen->topBar(), nullptr);

    rig.screen->resize(1400, 900);
    rig.screen->setFullscreen(true);
    rig.settle();
    EXPECT_EQ(rig.screen->transport(), nullptr);
    EXPECT_EQ(rig.screen->topBar(), nullptr);
    ASSERT_NE(rig.screen->sheet(), nullptr);
    // The cast gives null when the sheet holds another kind of widget or none, and the next line
    // stops the test in both cases.
    auto *embedded = qobject_cast<HymnNowPlayingTransport *>(rig.screen->sheet()->embeddedTransport());
    ASSERT_NE(embedded, nullptr);
    EXPECT_TRUE(embedded->compact());
}

TEST(HymnNowPlayingSheet, OffersLyricsAndPortraitWithoutAScoreAndNeverThePortraitWithOne)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    NowPlayingRig rig;
    HymnProgressNotifier progress;
    HymnNowPlayingSheet::Inputs inputs;
    // The fields are the page, the map, the words and the portrait; the first two are empty, so
    // only lyrics and portrait can be offered.
    inputs.content = HymnSheetContent{std::nullopt, nullptr, QStringLiteral("1. Words"), QStringLiteral("https://host/a.jpg")};
    inputs.progress = &progress;
    HymnNowPlayingSheet sheet(inputs, HymnNowPlayingSheet::Deps{&rig.preferences, &rig.frames});
    EXPECT_EQ(sheet.offeredFaces(), (QList<HymnSheetView>{HymnSheetView::Lyrics, HymnSheetView::Portrait}));
    ASSERT_NE(sheet.viewSwitch(), nullptr);
    EXPECT_EQ(sheet.shownFace(), HymnSheetView::Lyrics);
    // Choosing on a hymn without a score is not remembered.
    sheet.selectFace(HymnSheetView::Portrait);
    EXPECT_EQ(sheet.fill()->face(), HymnSheetView::Portrait);
    EXPECT_EQ(rig.preferences.preferredSheetView(), std::nullopt);

    const HymnScoreBundle sample = nowPlayingSampleBundle();
    // The portrait is still passed, so its absence from the faces below is due to the score and
    // not to missing data.
    inputs.content = HymnSheetContent{sample.svg, sample.map, sample.lyrics, QStringLiteral("https://host/a.jpg")};
    sheet.setInputs(inputs);
    EXPECT_EQ(sheet.offeredFaces(), (QList<HymnSheetView>{HymnSheetView::Sheet, HymnSheetView::Notes, HymnSheetView::Lyrics}));
    // Another hymn forgets the local choice: notes come first.
    EXPECT_EQ(sheet.shownFace(), HymnSheetView::Notes);
    sheet.selectFace(HymnSheetView::Sheet);
    // With a score the choice is written to the preferences, unlike the portrait choice above,
    // which left them empty.
    EXPECT_EQ(rig.preferences.preferredSheetView(), HymnSheetView::Sheet);
    EXPECT_NE(sheet.fill()->scoreContent(), nullptr);
}

TEST(HymnNowPlayingSheet, WordsWithoutAMapShowTheLyricsAloneWithoutASwitch)
{
    NowPlayingRig rig;
    // The preferred face cannot be offered without a score, so the sheet has to fall back to the
    // words.
    rig.preferences.setPreferredSheetView(HymnSheetView::Sheet);
    HymnProgressNotifier progress;
    HymnNowPlayingSheet::Inputs inputs;
    inputs.content = HymnSheetContent{std::nullopt, nullptr, QStringLiteral("1. Words\n\n2. More"), std::nullopt};
    inputs.progress = &progress;
    HymnNowPlayingSheet sheet(inputs, HymnNowPlayingSheet::Deps{&rig.preferences, &rig.frames});
    // With no portrait either, one face is left and there is nothing to switch between.
    EXPECT_EQ(sheet.viewSwitch(), nullptr);
    EXPECT_EQ(sheet.shownFace(), HymnSheetView::Lyrics);
    EXPECT_NE(sheet.fill()->lyricsView(), nullptr);
}

TEST(HymnNowPlayingControls, ZeroDurationStillSeeksAndTheToggleNeedsTwoInstruments)
{
    TestSupport::PalettePage page;
    QList<std::chrono::milliseconds> seeks;
    QStringList chosen;
    HymnNowPlayingControls::Actions actions{{}, [&](std::chrono::milliseconds at) { seeks << at; }, [&](const QString &l) { chosen << l; }};
    auto *controls = new HymnNowPlayingControls(HymnNowPlayingControls::State{nowPlayingHymn("a", 1), false, 0ms, 0ms}, actions, &page);
    page.resize(420, 400);
    page.show();
    // The page has no layout, so the controls are sized by hand; the clicks below depend on the
    // slider having a real width.
    controls->resize(380, controls->sizeHint().height());
    // A duration of zero still gives the slider a range of 0 to 1, as a range of 0 to 0 would
    // leave nowhere to seek to.
    EXPECT_EQ(controls->slider()->maximum(), 1);
    EXPECT_FALSE(controls->showsInstrumentToggle());
    EXPECT_EQ(controls->positionLabel()->text(), "00:00");
    // Two pixels from the right end of a 0 to 1 range lands on the maximum, hence the 1 ms
    // expected below.
    TestSupport::sendMouse(controls->slider(), QEvent::MouseButtonPress, QPointF(controls->slider()->width() - 2, 5));
    TestSupport::sendMouse(controls->slider(), QEvent::MouseButtonRelease, QPointF(controls->slider()->width() - 2, 5));
    ASSERT_FALSE(seeks.isEmpty());
    // Only the last seek is compared, because one press and release may report more than one.
    EXPECT_EQ(seeks.last(), 1ms);
    controls->restartButton()->click();
    EXPECT_EQ(seeks.last(), 0ms);

    // The same widget takes a new state: the second recording brings the toggle, 65 s reads 01:05
    // and 200 s reads 03:20.
    controls->setState(HymnNowPlayingControls::State{nowPlayingHymn("a", 2), true, 65s, 200s});
    EXPECT_TRUE(controls->showsInstrumentToggle());
    EXPECT_EQ(controls->instrumentToggle()->labels(), (QStringList{"Piano", "Organ"}));
    EXPECT_EQ(controls->positionLabel()->text(), "01:05");
    EXPECT_EQ(controls->durationLabel()->text(), "03:20");
    // The subtitle puts the chosen instrument in front of the track's author line.
    EXPECT_EQ(controls->subtitleLabel()->text(), "Piano · John Newton · Meter C.M.");
}

TEST(HymnNowPlayingMetaBar, AReferenceWithoutAVerseOpensTheReaderAtVerseOneWithoutFlash)
{
    RecordingNavigator navigator;
    HymnNowPlayingMetaBar::Deps deps;
    deps.navigator = &navigator;
    HymnNowPlayingMetaBar bar(std::nullopt, deps);
    HymnScriptureRef chapter;
    chapter.bookId = QStringLiteral("Psalms");
    // Only the chapter is set. The missing verse has to become verse 1 in the location, but
    // without the flash that a named verse gets.
    chapter.chapterStart = 23;
    bar.openReference(chapter);
    HymnScriptureRef verse = chapter;
    verse.verseStart = 4;
    bar.openReference(verse);
    // The expected book id comes from the parser, so the test does not fix how the id is spelled.
    const QString book = BibleReferenceParser::bookIdFromName(QStringLiteral("Psalms")).value_or(QStringLiteral("psalms"));
    BibleAtOptions still;
    still.flash = false;
    ASSERT_EQ(navigator.locations.size(), 2);
    // Compared in full, so any flash query added to a chapter reference would fail here.
    EXPECT_EQ(navigator.locations[0], bibleAtLocation(book, 23, 1, still));
    // A named verse flashes (the flash query counts up from landing to landing).
    EXPECT_TRUE(navigator.locations[1].startsWith(bibleAtLocation(book, 23, 4, still) + QStringLiteral("&flash=")))
        << navigator.locations[1].toStdString();
}
