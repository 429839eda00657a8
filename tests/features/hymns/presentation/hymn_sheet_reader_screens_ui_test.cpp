// The hymn sheet reader and the score demo: the reader's header, note and faces by what
// is saved; the demo's autoplay, full screen over the sidebar and zoom, and its close.

#include "fake_media_backend.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "hymn_now_playing_fixture.h"
#include "services/assets/asset_source.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/page_header.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// Opens the sheet reader and the score demo as whole screens on the shared now-playing rig and
// reads what they show. The reader gets a prepared bundle and a fixed network type, and its
// header, note and faces follow from those two. The demo runs on the generated assets with a fake
// media backend, while the router, the pop counter and the sidebar record how it is left. Both
// load after they are shown, so the helpers pump events or wait before they hand over.
Task<HymnScoreBundle> readerBundle(HymnScoreBundle bundle)
{
    co_return bundle;
}

std::unique_ptr<HymnSheetReaderScreen> openReader(
    NowPlayingRig &rig, HymnScoreBundle bundle, std::optional<QString> title, NetworkType network = NetworkType::wifi)
{
    HymnSheetReaderScreen::Deps deps;
    // The bundle is copied into the lambda and again into the coroutine's parameter, so each load
    // has its own copy, whatever id it is called with.
    deps.loadScore = [bundle](QString) { return readerBundle(bundle); };
    deps.networkType = [network] { return network; };
    deps.preferences = &rig.preferences;
    deps.ticker = &rig.frames;
    auto screen = std::make_unique<HymnSheetReaderScreen>(QStringLiteral("x"), std::move(title), deps);
    screen->resize(420, 860);
    screen->show();
    // Lets the load finish; the tests read sheet() and emptyLabel() right after this helper
    // returns.
    TestSupport::pumpEvents();
    return screen;
}

// The screen is the last member, so it is destroyed before the router, assets and temporary folder
// here and before the preferences and sidebar of the base.
struct DemoRig : NowPlayingRig
{
    FileAssetSource assets{QStringList{TestSupport::generatedAssetRoot()}};
    QTemporaryDir audio;
    FakeMediaBackend *backend = nullptr;
    StackRouter router{QStringLiteral("/hymns/score-demo")};
    int pops = 0;
    bool canPop = false;
    std::unique_ptr<HymnScoreDemoScreen> screen;

    void open(bool autoplay)
    {
        HymnScoreDemoScreen::Deps deps;
        deps.assets = &assets;
        deps.sidebar = &sidebar;
        deps.preferences = &preferences;
        deps.nav.router = &router;
        // Reads the member at each call, so a test can change canPop at any time before the close.
        deps.nav.canPop = [this] { return canPop; };
        deps.nav.pop = [this] { ++pops; };
        deps.player.makePlayer = [this] {
            auto made = std::make_unique<FakeMediaBackend>();
            made->autoLoad = std::chrono::milliseconds(3 * 27429);
            backend = made.get();
            return made;
        };
        deps.player.ticker = &frames;
        deps.player.session = HymnScorePlayerDeps{&focus, &prefs, &assets, audio.path()};
        screen = std::make_unique<HymnScoreDemoScreen>(autoplay, deps);
        screen->resize(1000, 800);
        screen->show();
        // Waits for success or failure, so a load that fails ends the wait early. An ASSERT leaves
        // only this method, not the test that called it, so the autoplay test checks the player
        // again.
        ASSERT_TRUE(TestSupport::waitFor([&] { return screen->player() != nullptr || screen->failureLabel() != nullptr; }));
        TestSupport::pumpEvents();
    }
};

} // namespace

TEST(HymnSheetReaderScreen, HeadsHymnWithoutATitleAndSaysWhyThereIsNoSound)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    NowPlayingRig rig;
    auto online = openReader(rig, nowPlayingSampleBundle(), std::nullopt);
    EXPECT_EQ(online->header()->title(), "Hymn");
    EXPECT_EQ(online->noteLabel()->text(), HymnSheetReaderScreen::kUnavailableNote);
    ASSERT_NE(online->sheet(), nullptr);
    EXPECT_EQ(online->sheet()->offeredFaces(), (QList<HymnSheetView>{HymnSheetView::Sheet, HymnSheetView::Notes, HymnSheetView::Lyrics}));
    EXPECT_EQ(online->sheet()->header()->verseLabelWidget()->text(), "Verse 1 of 3");

    // The same bundle offline changes the note: the reason given for the silence depends on the
    // network, not on what is saved.
    auto offline = openReader(rig, nowPlayingSampleBundle(), QStringLiteral("'Tis Midnight"), NetworkType::offline);
    EXPECT_EQ(offline->header()->title(), "'Tis Midnight");
    EXPECT_EQ(offline->noteLabel()->text(), HymnSheetReaderScreen::kOfflineNote);
    // Gives the page time to be drawn before the grab; no check depends on it.
    TestSupport::pumpEventsFor(300ms);
    TestSupport::saveGrab(TestSupport::renderWidget(offline.get(), 1.0), QStringLiteral("hymn-sheet-reader"));
}

TEST(HymnSheetReaderScreen, WordsWithoutAMapOpenOnTheLyricsAloneAndNothingSavedSaysSo)
{
    NowPlayingRig rig;
    // Words only, with neither map nor page. That leaves one face, so there is no view switch
    // either.
    auto words = openReader(rig, HymnScoreBundle{QStringLiteral("1. Amazing grace"), nullptr, std::nullopt}, std::nullopt);
    ASSERT_NE(words->sheet(), nullptr);
    EXPECT_EQ(words->sheet()->shownFace(), HymnSheetView::Lyrics);
    EXPECT_EQ(words->sheet()->viewSwitch(), nullptr);

    // An empty bundle builds no sheet at all, just the label.
    auto nothing = openReader(rig, HymnScoreBundle{}, std::nullopt);
    EXPECT_EQ(nothing->sheet(), nullptr);
    ASSERT_NE(nothing->emptyLabel(), nullptr);
    EXPECT_EQ(nothing->emptyLabel()->text(), HymnSheetReaderScreen::kNothingSaved);
}

TEST(HymnScoreDemoScreen, AutoplayStartsThePianoOnceLoadedAndOnlyWhenAsked)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    // A new rig for each value, so the run without autoplay cannot inherit a player that is
    // already playing.
    for (const bool autoplay : {true, false}) {
        ScopedMotionPolicy still(false);
        DemoRig rig;
        rig.open(autoplay);
        ASSERT_NE(rig.screen->player(), nullptr) << (rig.screen->failureLabel() ? rig.screen->failureLabel()->text().toStdString() : "");
        ASSERT_NE(rig.backend, nullptr);
        EXPECT_EQ(rig.backend->playing, autoplay);
        if (autoplay) {
            ASSERT_FALSE(rig.backend->sources.isEmpty());
            // Only the end of the address is compared, because the folder in front of it depends
            // on where the assets were generated.
            EXPECT_TRUE(rig.backend->sources.first().endsWith("tismid_piano.mp3")) << rig.backend->sources.first().toStdString();
        }
    }
}

TEST(HymnScoreDemoScreen, LeavingFullScreenSetsALargeZoomBackToOneAndKeepsASmallOne)
{
    ScopedMotionPolicy still(false);
    DemoRig rig;
    rig.open(false);
    rig.screen->toggleFullscreen();
    EXPECT_TRUE(rig.sidebar.forceHidden());
    EXPECT_FALSE(rig.screen->header()->isVisible());
    // Set while in full screen. Leaving brings 2.5 down to 1, the largest zoom outside it, while
    // the 0.8 below is under that limit and stays.
    rig.preferences.setScoreZoom(2.5);
    rig.screen->toggleFullscreen();
    EXPECT_DOUBLE_EQ(rig.preferences.scoreZoom(), 1.0);
    EXPECT_FALSE(rig.sidebar.forceHidden());

    rig.screen->toggleFullscreen();
    rig.preferences.setScoreZoom(0.8);
    rig.screen->toggleFullscreen();
    EXPECT_DOUBLE_EQ(rig.preferences.scoreZoom(), 0.8);
}

TEST(HymnScoreDemoScreen, ClosingInFullScreenBringsTheSidebarBackAndGoesToHymnsWithNothingBehind)
{
    ScopedMotionPolicy still(false);
    DemoRig rig;
    rig.open(false);
    rig.screen->toggleFullscreen();
    ASSERT_TRUE(rig.sidebar.forceHidden());
    rig.screen->closeButton()->click();
    // canPop is false here, so the close button goes to the list instead of popping.
    EXPECT_EQ(rig.router.location(), "/hymns");
    // The sidebar is checked once the screen is gone: its forced hiding must not outlast the
    // screen that asked for it.
    rig.screen.reset();
    EXPECT_FALSE(rig.sidebar.forceHidden());

    DemoRig behind;
    // With a page behind it, the same button pops, and exactly once.
    behind.canPop = true;
    behind.open(false);
    behind.screen->closeButton()->click();
    EXPECT_EQ(behind.pops, 1);
}
