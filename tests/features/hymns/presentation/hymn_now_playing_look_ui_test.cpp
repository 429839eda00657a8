// Pictures of the now-playing views on generated hymns, as a user meets them: the desktop
// panel playing the sample (then its notes face, then stopped), "/now-playing" for
// "Amazing Grace" in its second stanza, the score demo, the sheet reader of a hymn
// without recordings and the toaster over the bottom bar of a phone-sized window. Under
// xvfb-run with QT_QPA_PLATFORM=xcb each is also grabbed from the screen.

#include "app/shell/desktop_shell.h"
#include "app/shell/tab_scaffold.h"
#include "fake_media_backend.h"
#include "features/audio/presentation/widgets/desktop_now_playing_panel.h"
#include "features/audio/presentation/widgets/hymn_audio_toaster.h"
#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_fill.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "hymn_now_playing_fixture.h"
#include "routes/app_shell_fixture.h"
#include "services/assets/asset_source.h"
#include "services/hymns/hymn_score_loader.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// A file that cannot be opened gives empty bytes, which lets the tests below skip a hymn that was
// not generated.
QByteArray lookPackFile(const QString &hymnId, const char *name)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/hymns/") + hymnId + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The catalogue row's words of a generated hymn.
QString lookLyrics(const QString &hymnId)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/seed/hymn_catalog.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const Json seed = Json::parse(file.readAll().toStdString());
    for (const Json &row : seed["tables"]["hymn_catalog"]) {
        // The first row with this id wins. A row without an id compares as an empty string, and a
        // hymn without a matching row ends with empty words.
        if (row.value("id", std::string()) == hymnId.toStdString()) {
            return QString::fromStdString(row.value("lyrics", std::string()));
        }
    }
    return QString();
}

HymnScoreBundle lookBundle(const QString &hymnId)
{
    HymnScoreBundle bundle;
    bundle.svg = QString::fromUtf8(lookPackFile(hymnId, "score.svg"));
    // Callers test this map and skip when it is null, so it doubles as the sign that the hymn's
    // score is there.
    bundle.map = HymnScoreMap::parse(lookPackFile(hymnId, "score.map.json"));
    bundle.lyrics = lookLyrics(hymnId);
    return bundle;
}

bool lookWaitForPage(HymnNowPlayingSheet *sheet)
{
    // The score view exists only while the score is the shown face. On another face this returns
    // false at once instead of waiting, so the Sheet face has to be chosen or preferred before the
    // call.
    if (!sheet || !sheet->fill()->scoreContent() || !sheet->fill()->scoreContent()->scoreView()) {
        return false;
    }
    HymnScoreView *view = sheet->fill()->scoreContent()->scoreView();
    const bool ready = TestSupport::waitFor([&] { return view->pageReady(); });
    // A ready page may still have to be painted, so events run a little longer before the caller
    // takes its picture. The result was taken before this pause and is not changed by it.
    TestSupport::pumpEventsFor(200ms);
    return ready;
}

void lookSave(QWidget *widget, const QString &name)
{
    // Both grabs share one name: the first is rendered off screen at scale 1, the second is taken
    // from the screen.
    TestSupport::saveGrab(TestSupport::renderWidget(widget, 1.0), name);
    TestSupport::saveScreenGrab(widget, name);
}

// Wraps a map that is already loaded as a finished task, the form in which the store expects its
// verse plan.
Task<std::shared_ptr<const HymnScoreMap>> lookPlanOf(std::shared_ptr<const HymnScoreMap> map)
{
    co_return map;
}

} // namespace

TEST(HymnNowPlayingLook, TheDesktopPanelPlaysTheSampleSwitchesToNotesAndStops)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    // Declared before the widgets and so destroyed after them, which keeps the motion setting in
    // force for their whole life.
    ScopedMotionPolicy still(false);
    TestShellStores shell;
    StackRouter router{QStringLiteral("/hymns")};
    HymnTrack sample = nowPlayingHymn(kSampleHymnId);
    sample.title = QStringLiteral("'Tis Midnight and On Olive's Brow");
    sample.author = QStringLiteral("William Bingham Tappan · Meter L.M.");
    TabScaffold scaffold(shell.stores(), router, new QLabel(QStringLiteral("Hymns")));
    // At this size the scaffold builds the desktop shell, which the test needs for its side panel;
    // the toaster test below uses a phone-sized window instead.
    scaffold.resize(1400, 900);
    scaffold.show();
    settleShell(shell.frames);
    shell.audio.setCurrentTrack(sample);
    shell.audio.setDuration(82287ms);
    // 82287 ms is three passes of 27429 ms. 35000 ms lies between 27429 and 54858, so the second
    // stanza is being sung, which is the verse expected below.
    shell.audio.setPosition(35000ms);
    settleShell(shell.frames);
    ASSERT_NE(scaffold.desktopShell(), nullptr);
    DesktopNowPlayingPanel *panel = scaffold.desktopShell()->nowPlayingPanel();
    ASSERT_NE(panel, nullptr);
    // The panel exists before its sheet does, because the sheet has to wait for the score to load.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->sheet() != nullptr; }));
    // Without a preferred face the notes come first; the user picks the score.
    panel->sheet()->selectFace(HymnSheetView::Sheet);
    ASSERT_TRUE(lookWaitForPage(panel->sheet()));
    EXPECT_EQ(panel->sheet()->fill()->scoreContent()->scoreView()->inputs().verse, 2);
    lookSave(&scaffold, QStringLiteral("look-desktop-panel-sample"));

    panel->sheet()->selectFace(HymnSheetView::Notes);
    TestSupport::pumpEventsFor(200ms);
    // The roll is looked up again through the sheet, since the face was just changed and the score
    // view used above belongs to the other one.
    EXPECT_NE(panel->sheet()->fill()->noteRoll(), nullptr);
    lookSave(&scaffold, QStringLiteral("look-desktop-panel-notes"));

    // The shell drops the panel once the track is gone, so the panel pointer must not be used
    // after this click has settled.
    panel->stopButton()->click();
    settleShell(shell.frames);
    EXPECT_FALSE(shell.audio.track().has_value());
    EXPECT_EQ(scaffold.desktopShell()->nowPlayingPanel(), nullptr);
    lookSave(&scaffold, QStringLiteral("look-desktop-panel-stopped"));
    shell.audio.stopAndClear();
}

TEST(HymnNowPlayingLook, NowPlayingAmazingGraceInItsSecondStanza)
{
    ScopedMotionPolicy still(false);
    const QString id = QStringLiteral("amazing_grace-new_britain");
    const HymnScoreBundle bundle = lookBundle(id);
    if (!bundle.map) {
        // A missing pack skips the test instead of failing it, as the pictures need generated
        // data.
        GTEST_SKIP() << "no generated Amazing Grace";
    }
    MemoryPreferenceStore prefs;
    HymnAudioFocus focus;
    // The store gets the map as its verse plan, so it can work out the stanza from the position by
    // itself. The lambda keeps its own share of the map and makes a new task for each call.
    HymnAudioPlaybackStore store{
        HymnAudioStoreDeps{&prefs, nullptr, &focus, nullptr, [map = bundle.map](QString) { return lookPlanOf(map); }, {}}};
    HymnPreferencesStore preferences{prefs};
    // Set before the screen is built: without a preference the notes would come first, and
    // lookWaitForPage would find no score view.
    preferences.setPreferredSheetView(HymnSheetView::Sheet);
    DesktopSidebarStore sidebar{prefs};
    HymnTrack track = nowPlayingHymn(id);
    track.title = QStringLiteral("Amazing Grace");
    track.author = QStringLiteral("Newton, John (1725-1807) · Meter 8 6 8 6");
    // Runs the start of the track to its end, so the duration and the seek below act on a track
    // that is already loaded.
    TestSupport::runTask(store.playTrack(track));
    store.setDuration(32803ms);
    // The target is 28800 + 9000 = 37800 ms, beyond the 32803 ms set as duration, and the store
    // has to report stanza 2 for it.
    store.seek(28800ms + 9000ms);
    ASSERT_EQ(store.verse(), 2);
    // Paused before the screen opens, so the position stays in stanza 2 while the page is being
    // prepared.
    store.setPlaying(false);

    HymnNowPlayingScreen::Deps deps;
    deps.store = &store;
    deps.preferences = &preferences;
    deps.sidebar = &sidebar;
    deps.sync.loadScore = [bundle](QString) { return nowPlayingAnswerBundle(bundle); };
    // No hymn id is passed, so the screen follows the track already loaded in the store.
    HymnNowPlayingScreen screen(std::nullopt, std::nullopt, std::move(deps));
    screen.resize(1400, 900);
    screen.show();
    TestSupport::pumpEventsFor(100ms);
    ASSERT_TRUE(lookWaitForPage(screen.sheet()));
    EXPECT_EQ(screen.sheet()->fill()->scoreContent()->scoreView()->inputs().verse, 2);
    lookSave(&screen, QStringLiteral("look-now-playing-amazing-grace"));
    // The screen reacts to a stop only after a frame, so events are pumped while the screen and
    // its stores still exist.
    store.stopAndClear();
    TestSupport::pumpEvents();
}

TEST(HymnNowPlayingLook, TheScoreDemo)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    ScopedMotionPolicy still(false);
    MemoryPreferenceStore prefs;
    HymnAudioFocus focus;
    HymnPreferencesStore preferences{prefs};
    DesktopSidebarStore sidebar{prefs};
    // Declared before the screen, so the directory is removed only after the player that was given
    // its path is gone.
    QTemporaryDir audio;
    FileAssetSource assets{QStringList{TestSupport::generatedAssetRoot()}};
    HymnScoreDemoScreen::Deps deps;
    deps.assets = &assets;
    deps.sidebar = &sidebar;
    deps.preferences = &preferences;
    deps.player.makePlayer = [] {
        auto made = std::make_unique<FakeMediaBackend>();
        // The fake reports three passes of 27429 ms, 82287 in all, the same length as the sample
        // track in the panel test. Each call of makePlayer builds a new backend, which the caller
        // then owns.
        made->autoLoad = std::chrono::milliseconds(3 * 27429);
        return made;
    };
    deps.player.session = HymnScorePlayerDeps{&focus, &prefs, &assets, audio.path()};
    HymnScoreDemoScreen screen(false, deps);
    screen.resize(1400, 900);
    screen.show();
    // The demo builds its player only after loading the score, so the player is awaited before its
    // content is touched.
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen.player() != nullptr; }));
    HymnScoreView *view = screen.player()->content()->scoreView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->pageReady(); }));
    TestSupport::pumpEventsFor(200ms);
    lookSave(&screen, QStringLiteral("look-score-demo"));
}

TEST(HymnNowPlayingLook, TheSheetReaderOfAHymnWithoutRecordings)
{
    ScopedMotionPolicy still(false);
    const QString id = QStringLiteral("a_mighty_fortress_is_our_god-ein_feste_burg_rhythmic");
    const HymnScoreBundle bundle = lookBundle(id);
    if (!bundle.map) {
        GTEST_SKIP() << "no generated hymn";
    }
    MemoryPreferenceStore prefs;
    HymnPreferencesStore preferences{prefs};
    // The reader shares the sheet's choice of faces, so the score has to be preferred here too for
    // the page wait to succeed.
    preferences.setPreferredSheetView(HymnSheetView::Sheet);
    HymnSheetReaderScreen::Deps deps;
    deps.loadScore = [bundle](QString) { return nowPlayingAnswerBundle(bundle); };
    // A fixed answer keeps the test independent of the network of the machine it runs on.
    deps.networkType = [] { return NetworkType::wifi; };
    deps.preferences = &preferences;
    HymnSheetReaderScreen screen(id, QStringLiteral("A Mighty Fortress Is Our God"), deps);
    screen.resize(1400, 900);
    screen.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen.sheet() != nullptr; }));
    ASSERT_TRUE(lookWaitForPage(screen.sheet()));
    lookSave(&screen, QStringLiteral("look-sheet-reader"));
}

TEST(HymnNowPlayingLook, TheToasterOverTheBottomBar)
{
    ScopedMotionPolicy still(false);
    TestShellStores shell;
    StackRouter router{QStringLiteral("/hymns")};
    TabScaffold scaffold(shell.stores(), router, new QLabel(QStringLiteral("Hymns")));
    // Narrow enough for the phone layout, where the scaffold has a toaster above the bottom bar.
    scaffold.resize(420, 860);
    scaffold.show();
    settleShell(shell.frames);
    HymnTrack track = nowPlayingHymn(QStringLiteral("amazing_grace-new_britain"));
    track.title = QStringLiteral("Amazing Grace");
    track.author = QStringLiteral("Newton, John (1725-1807) · Meter 8 6 8 6");
    shell.audio.setCurrentTrack(track);
    shell.audio.setDuration(229621ms);
    shell.audio.setPosition(64000ms);
    settleShell(shell.frames);
    ASSERT_NE(scaffold.toaster(), nullptr);
    // The toaster can exist without showing anything, so its card is checked separately before the
    // picture is taken.
    ASSERT_TRUE(scaffold.toaster()->showsCard());
    lookSave(&scaffold, QStringLiteral("look-toaster"));
    shell.audio.stopAndClear();
    // Lets the shell react to the stop before the scaffold and the stores are destroyed.
    settleShell(shell.frames);
}
