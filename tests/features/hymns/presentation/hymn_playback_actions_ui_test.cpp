// What a tap on a hymn does, and the "Play" pill of the hymns a passage brings up, with
// the app-wide player scripted and the catalogue on the local backend.

#include "features/hymns/presentation/hymn_playback_actions.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_score_cache.h"
#include "services/hymns/hymn_score_loader.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/hymns/recent_hymns_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/hymn_instrument_play_button.h"
#include "shared/widgets/snack_host.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <QTest>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Runs a tap on a hymn and a click on the instrument pill against one HymnAudioPlaybackStore, then
// reads the store, the router and the snack host to see which of them reacted. The fixture builds
// the client, the stores and the window once for each test, and hands them over as raw pointers in
// deps. Time comes from the scheduler, so waits are advanced by hand. The score loader defined
// here finishes with an empty pointer, so playback runs without a score map.
Task<std::shared_ptr<const HymnScoreMap>> noActionMap()
{
    co_return std::shared_ptr<const HymnScoreMap>();
}

class HymnPlaybackActionsTest : public BackendTest
{
protected:
    HymnPlaybackActionsTest()
        : connectivity(new FakeConnectivitySource())
        , downloads(&prefs)
        , recent(&prefs)
        , storage(HymnStorageDeps{&prefs, nullptr, nullptr})
    {
        // The client comes first: each BackendReader below takes client.get(), and one built
        // earlier would keep the pointer from before this assignment.
        client = makeClient(secrets);
        library = std::make_unique<HymnDataService>(HymnDataDeps{BackendReader{client.get(), &scheduler}, &storage, &downloads});
        deps.router = &router;
        deps.launch = HymnLaunchDeps{BackendReader{client.get(), &scheduler}, &downloads, &recent, library.get()};
        deps.scores.backend = BackendReader{client.get(), &scheduler};
        deps.scores.connectivity = &connectivity;
        deps.scores.downloads = &downloads;
        deps.scores.library = library.get();
        deps.scores.assets = &assets;
        deps.scores.recentMaps = &recentMaps;
        HymnAudioStoreDeps storeDeps;
        storeDeps.focus = &focus;
        storeDeps.prefs = &prefs;
        // Gives the empty map for whatever id is asked, so no test here depends on score data.
        storeDeps.loadScoreMap = [](QString) { return noActionMap(); };
        storeDeps.recordDelight = [](AppReviewTrigger) {};
        store = std::make_unique<HymnAudioPlaybackStore>(storeDeps);
        window.resize(400, 600);
        window.show();
        // Puts the snack's timer on the test scheduler; without this, advancing the scheduler
        // would not move the 4 seconds checked below.
        SnackHost::of(&window).setScheduler(&scheduler);
    }

    // Sets only the id and a title. In the first test the audio address therefore comes from the
    // seeded catalogue row that has the same id.
    static Hymn hymn(const QString &id)
    {
        Hymn h;
        h.id = id;
        h.title = QStringLiteral("Rock of Ages");
        return h;
    }

    ConnectivityService connectivity;
    // Declared ahead of the stores that take its address, so it is built before them and destroyed
    // after them.
    MemoryPreferenceStore prefs;
    DownloadedHymnsStore downloads;
    RecentHymnsStore recent;
    HymnStorageService storage;
    std::unique_ptr<HymnDataService> library;
    FakeAssetSource assets;
    RecentHymnScoreMaps recentMaps;
    HymnAudioFocus focus;
    // Holds pointers to focus and prefs, so it stays below both and is destroyed before them.
    std::unique_ptr<HymnAudioPlaybackStore> store;
    // Starts on the list, so an unchanged location means that a tap did not navigate.
    StackRouter router{QStringLiteral("/hymns")};
    QWidget window;
    HymnPlaybackActionDeps deps;
};

} // namespace

TEST_F(HymnPlaybackActionsTest, ALoadedHymnPausesAndResumesInsteadOfStartingAgain)
{
    emulator.seed(QStringLiteral("hymn_catalog"), Json::array({Json{{"id", "rock"}, {"audio_url_piano", "https://cdn/rock.mp3"}}}));
    runTask(playOrToggleHymn(&window, hymn(QStringLiteral("rock")), store.get(), {}, deps));
    ASSERT_TRUE(store->isCurrentTrack(QStringLiteral("rock")));
    // Moves off zero by hand, so that a restart would show as a different position at the end.
    store->setPosition(30s);
    // Counted after the first start, which may read the catalogue. The equal count at the end then
    // shows that neither the pause nor the resume asked again.
    const int reads = emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/hymn_catalog"));

    runTask(playOrToggleHymn(&window, hymn(QStringLiteral("rock")), store.get(), {}, deps));
    EXPECT_FALSE(store->isPlaying());
    runTask(playOrToggleHymn(&window, hymn(QStringLiteral("rock")), store.get(), {}, deps));
    EXPECT_TRUE(store->isPlaying());
    EXPECT_EQ(store->rawPosition(), 30s) << "resumed, not restarted";
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/hymn_catalog")), reads);
    EXPECT_EQ(router.location(), "/hymns");
}

TEST_F(HymnPlaybackActionsTest, AHymnWithoutAudioOpensItsWordsOrSaysItCannotPlay)
{
    // Words of a downloaded copy: the sheet reader instead.
    runTask(downloads.put(Json{{"id", "words"}, {"lyrics", "Rock of ages, cleft for me"}}));
    // The emulator has no row for this id, so the downloaded copy is what decides, and it has
    // lyrics but no audio.
    runTask(playOrToggleHymn(&window, hymn(QStringLiteral("words")), store.get(), {}, deps));
    EXPECT_FALSE(store->track().has_value());
    // The title travels in the query percent-encoded: each space of "Rock of Ages" becomes %20.
    EXPECT_EQ(router.location(), "/hymns/read/words?title=Rock%20of%20Ages");
    EXPECT_FALSE(SnackHost::of(&window).isShowing());

    // Nothing to read either: the note, for 4 seconds.
    router.go(QStringLiteral("/hymns"));
    // This id is neither in the catalogue nor among the downloads, so there is no sound and no
    // text to fall back on.
    runTask(playOrToggleHymn(&window, hymn(QStringLiteral("bare")), store.get(), {}, deps));
    EXPECT_EQ(router.location(), "/hymns");
    ASSERT_TRUE(SnackHost::of(&window).isShowing());
    EXPECT_EQ(SnackHost::of(&window).currentText(), "Audio for this hymn isn't available yet.");
    // 3900 ms and then 200 ms make 4100 ms, one check on each side of the 4 second limit.
    scheduler.advance(3900ms);
    EXPECT_TRUE(SnackHost::of(&window).isShowing());
    scheduler.advance(200ms);
    EXPECT_TRUE(TestSupport::waitFor([&] { return !SnackHost::of(&window).isShowing(); }));

    // In place of the page that could not play, when asked.
    router.push(QStringLiteral("/now-playing?play=words"));
    // With true the reader takes the place of the page on top: the stack goes from /hymns,
    // /now-playing to /hymns, /hymns/read/words, so the single pop below lands on /hymns. Without
    // a title the address has no query.
    EXPECT_TRUE(runTask(openHymnReaderInstead(&router, QStringLiteral("words"), true, std::nullopt, deps.scores)));
    EXPECT_EQ(router.location(), "/hymns/read/words");
    router.pop();
    EXPECT_EQ(router.location(), "/hymns");
}

TEST_F(HymnPlaybackActionsTest, ThePlayPillPlaysThePianoElseTheOrganAndThenPausesIt)
{
    // The last column is the instrument expected to play, or nullopt where the pill stays hidden.
    // An empty address counts as a missing one: the second row passes over its empty piano for the
    // organ, and the third has nothing left.
    const struct
    {
        const char *name;
        std::optional<QString> piano;
        std::optional<QString> organ;
        std::optional<QString> plays;
    } cases[] = {
        {"both", QStringLiteral("https://cdn/p.mp3"), QStringLiteral("https://cdn/o.mp3"), QStringLiteral("Piano")},
        {"only an organ", QStringLiteral(""), QStringLiteral("https://cdn/o.mp3"), QStringLiteral("Organ")},
        {"none", std::nullopt, QStringLiteral(""), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store and the same hymn id. Without clearing, the first click of a
        // row would meet the paused track of the row before it.
        store->stopAndClear();
        HymnInstrumentPlayButton button(HymnInstrumentPlayButton::Inputs{QStringLiteral("h1"), QStringLiteral("Holy"), c.piano, c.organ,
                                            QStringLiteral("Heber"), std::nullopt},
            *store, &window);
        // Checked ahead of show(), which would otherwise unhide the pill.
        if (!c.plays) {
            EXPECT_TRUE(button.isHidden());
            continue;
        }
        button.show();
        // No layout sizes the pill, so it takes its size hint; mouseClick aims at the centre of
        // the widget.
        button.resize(button.sizeHint());
        EXPECT_EQ(button.toolTip(), "Play hymn");
        QTest::mouseClick(&button, Qt::LeftButton);
        // The pill plays under the hymn's id with "#inst" added, not under the bare id.
        ASSERT_TRUE(store->isCurrentTrack(QStringLiteral("h1#inst")));
        EXPECT_EQ(store->track()->instrument, *c.plays);
        EXPECT_EQ(store->track()->author, "Heber");
        EXPECT_TRUE(button.showsPlaying());
        EXPECT_EQ(button.toolTip(), "Pause");
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_FALSE(store->isPlaying());
        EXPECT_EQ(button.toolTip(), "Play hymn");
    }
}
