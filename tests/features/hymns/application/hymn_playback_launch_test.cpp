// How a hymn starts in the app-wide player, against the local backend and a temporary
// documents folder: downloaded files before the catalogue's recordings, the instrument
// chosen, the hymns recorded as opened, and the hand-off of a hymn the home-screen
// widget was playing.

#include "features/audio/application/hymn_widget_audio_handoff.h"
#include "features/hymns/application/hymn_playback_launcher.h"
#include "features/hymns/application/hymn_reader_fallback.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_media.h"
#include "services/hymns/hymn_score_loader.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/hymns/recent_hymns_store.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "hymn_test_files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QUrl>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// A ready answer of no map, so starting a hymn in these tests loads no score.
Task<std::shared_ptr<const HymnScoreMap>> noLaunchMap()
{
    co_return std::shared_ptr<const HymnScoreMap>();
}

// The widget's side of the channel: a reply per method, and the calls made.
class ScriptedWidgetChannel final : public HymnWidgetChannel
{
public:
    // The call is noted before the reply, so the list keeps the order in which the methods were
    // asked. Whatever is not getState gets the stop reply.
    Task<std::optional<Json>> invoke(QString method) override
    {
        calls.append(method);
        if (method == QLatin1String("getState")) {
            co_return state;
        }
        co_return stopped;
    }

    // An empty optional stands for a widget that gives no reply.
    std::optional<Json> state;
    std::optional<Json> stopped;
    QStringList calls;
};

// Holds the real stores, the library and the player, wired as the launcher needs them. They keep
// plain pointers to one another, so the order of the members matters: the preferences are declared
// first and therefore destroyed last, after the stores that use them.
class HymnPlaybackLaunchTest : public BackendTest
{
protected:
    HymnPlaybackLaunchTest()
        : downloads(&prefs)
        , recent(&prefs)
        , storage(HymnStorageDeps{&prefs, nullptr, nullptr})
    {
        // The client has to exist before the two backend readers below take its address, and the
        // library before the launch dependencies point to it.
        client = makeClient(secrets);
        library = std::make_unique<HymnDataService>(HymnDataDeps{BackendReader{client.get(), &scheduler}, &storage, &downloads});
        deps.backend = BackendReader{client.get(), &scheduler};
        deps.downloads = &downloads;
        deps.recent = &recent;
        deps.library = library.get();
        HymnAudioStoreDeps storeDeps;
        storeDeps.focus = &focus;
        storeDeps.prefs = &prefs;
        storeDeps.loadScoreMap = [](QString) { return noLaunchMap(); };
        storeDeps.recordDelight = [](AppReviewTrigger) {};
        store = std::make_unique<HymnAudioPlaybackStore>(storeDeps);
    }

    QString documents() const { return paths.root() + QStringLiteral("/documents"); }

    void seedCatalogue(const Json &row) { emulator.seed(QStringLiteral("hymn_catalog"), Json::array({row})); }
    // Counts the reads of the catalogue table, so a test can show that a launch did, or did not,
    // go to the backend.
    int catalogueReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/hymn_catalog")); }

    void installHymnal(const Json &rows) { installHymnTestHymnal(storage, documents(), rows); }

    // The hymn carries no recordings of its own; the launcher has to find them by its id.
    static Hymn grace()
    {
        Hymn hymn;
        hymn.id = QStringLiteral("amazing_grace");
        hymn.title = QStringLiteral("Amazing Grace");
        hymn.author = QStringLiteral("Newton, John (1725-1807)");
        hymn.meter = QStringLiteral("8 6 8 6");
        return hymn;
    }

    // Declared before the stores, which receive its address in the constructor's initializer list.
    MemoryPreferenceStore prefs;
    DownloadedHymnsStore downloads;
    RecentHymnsStore recent;
    HymnStorageService storage;
    std::unique_ptr<HymnDataService> library;
    HymnAudioFocus focus;
    std::unique_ptr<HymnAudioPlaybackStore> store;
    HymnLaunchDeps deps;
};

} // namespace

// A preferred instrument is used only if the hymn has a recording for it; otherwise the first in
// catalogue order plays. Organ is asked for in the second case, but its column is empty, so
// Acappella starts.
TEST_F(HymnPlaybackLaunchTest, CatalogueRecordingsPlayWithThePreferredInstrumentOrTheFirst)
{
    // The choir column is the one labelled Acappella. It comes first in the labels although the
    // row names piano before it, and the empty and null columns give no instrument.
    seedCatalogue(Json{{"id", "amazing_grace"}, {"title", "Amazing Grace"}, {"audio_url_piano", "https://cdn/p.mp3"},
        {"audio_url_choir", "https://cdn/c.mp3"}, {"audio_url_organ", ""}, {"audio_url_piano_choir", nullptr}});
    const struct
    {
        std::optional<QString> preferred;
        QString plays;
    } cases[] = {
        {std::nullopt, "Acappella"},
        {QStringLiteral("Organ"), "Acappella"},
        {QStringLiteral("Piano"), "Piano"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preferred.value_or("none").toStdString());
        // Clears the track of the previous case, so the checks below can pass only on what this
        // launch started.
        store->stopAndClear();
        EXPECT_TRUE(runTask(HymnPlaybackLauncher::play(grace(), store.get(), {QStringLiteral("reformed")}, c.preferred, deps)));
        ASSERT_TRUE(store->track().has_value());
        const HymnTrack &track = *store->track();
        EXPECT_EQ(track.instrument, c.plays);
        EXPECT_EQ(track.instruments.labels(), (QStringList{"Acappella", "Piano"})) << "catalogue order, empty columns left out";
        // The address played must be the chosen instrument's own, not merely one of the hymn's.
        EXPECT_EQ(track.uri, *track.instruments.sourceFor(c.plays));
        EXPECT_TRUE(store->isPlaying());
    }
    // The player still holds the last case, so the subtitle below starts with Piano.
    const HymnTrack &track = *store->track();
    EXPECT_EQ(track.id, "amazing_grace");
    EXPECT_EQ(track.hymnId, "amazing_grace");
    EXPECT_EQ(track.title, "Amazing Grace");
    EXPECT_EQ(track.author, "Newton, John (1725-1807) · Meter 8 6 8 6");
    // The subtitle is the instrument followed by the author line, which itself joins author and
    // meter.
    EXPECT_EQ(track.displaySubtitle(), "Piano · Newton, John (1725-1807) · Meter 8 6 8 6");
    EXPECT_EQ(track.artwork, hymnPictureUrl(grace().author, {QStringLiteral("reformed")}));
    EXPECT_EQ(track.kind, "hymn");
    // Three launches of one hymn leave a single entry. The test waits for it, so it does not
    // depend on the entry being there as soon as play returns.
    EXPECT_TRUE(TestSupport::waitFor([&] { return recent.ids() == QStringList{"amazing_grace"}; }));
}

// A record of downloads is not enough: each file is looked for on disk. The catalogue is asked
// only when none of them is left.
TEST_F(HymnPlaybackLaunchTest, DownloadedFilesStillOnDiskComeBeforeTheCatalogue)
{
    seedCatalogue(Json{{"id", "amazing_grace"}, {"audio_url_piano", "https://cdn/p.mp3"}});
    const QString organ = documents() + QStringLiteral("/hymn_downloads/amazing_grace/organ.mp3");
    const QString piano = documents() + QStringLiteral("/hymn_downloads/amazing_grace/piano.mp3");
    // Only the organ file is written, while the record below lists the piano as well.
    hymnTestWriteFile(organ, "ID3");
    runTask(downloads.put(Json{{"id", "amazing_grace"}, {"instruments", Json{{"Piano", ss(piano)}, {"Organ", ss(organ)}}}}));

    // Piano is preferred, but its file is missing, so the organ plays from disk rather than the
    // piano from the catalogue.
    EXPECT_TRUE(runTask(HymnPlaybackLauncher::play(grace(), store.get(), {}, QStringLiteral("Piano"), deps)));
    EXPECT_EQ(store->track()->instruments.labels(), QStringList{"Organ"}) << "the deleted piano file is left out";
    EXPECT_EQ(store->track()->uri, QUrl::fromLocalFile(organ).toString());
    // One file on disk is enough to leave the backend alone.
    EXPECT_EQ(catalogueReads(), 0);

    // Every file gone: the catalogue's recordings.
    QFile::remove(organ);
    store->stopAndClear();
    EXPECT_TRUE(runTask(HymnPlaybackLauncher::play(grace(), store.get(), {}, std::nullopt, deps)));
    EXPECT_EQ(store->track()->uri, "https://cdn/p.mp3");
    EXPECT_EQ(catalogueReads(), 1);
}

// A launch that finds no recording returns false, leaves the player empty and adds nothing to the
// recent hymns.
TEST_F(HymnPlaybackLaunchTest, AHymnWithoutARecordingStartsNothing)
{
    seedCatalogue(Json{{"id", "amazing_grace"}, {"audio_url_piano", ""}});
    EXPECT_FALSE(runTask(HymnPlaybackLauncher::play(grace(), store.get(), {}, std::nullopt, deps)));
    EXPECT_FALSE(store->track().has_value());
    EXPECT_TRUE(recent.ids().isEmpty());

    // Without a backend nothing is asked.
    emulator.clearRequestLog();
    // A copy, so the fixture's own dependencies keep their backend for the launches by id below.
    HymnLaunchDeps offline = deps;
    offline.backend = BackendReader{};
    if (!offline.backend.isConfigured()) {
        EXPECT_FALSE(runTask(HymnPlaybackLauncher::play(grace(), store.get(), {}, std::nullopt, offline)));
        EXPECT_EQ(catalogueReads(), 0);
    }

    // By id: only hymns of the installed library.
    EXPECT_FALSE(runTask(HymnPlaybackLauncher::playById(QStringLiteral("amazing_grace"), std::nullopt, store.get(), deps)));
    installHymnal(Json::array({Json{{"id", "amazing_grace"}, {"title", "Amazing Grace"}, {"hymnal_short_code", "oh"}}}));
    seedCatalogue(Json{{"id", "amazing_grace"}, {"audio_url_organ", "https://cdn/o.mp3"}});
    // The lookup above ran before the hymnal was there, so the library has to drop what it holds
    // before the same id is asked for again.
    library->invalidate();
    // Piano is asked for, but only the organ has an address, so the launch falls back to it
    // instead of failing.
    EXPECT_TRUE(runTask(HymnPlaybackLauncher::playById(QStringLiteral("amazing_grace"), QStringLiteral("Piano"), store.get(), deps)));
    EXPECT_EQ(store->track()->instrument, "Organ");
}

TEST_F(HymnPlaybackLaunchTest, TheSheetReaderIsOfferedForAScoreOrWordsAndNotForAMapAlone)
{
    // The id is encoded as one path segment: an unescaped slash would split the route in two. In
    // the title an unescaped ampersand would end the query value early.
    EXPECT_EQ(hymnReaderRoute(QStringLiteral("a b/c")), "/hymns/read/a%20b%2Fc");
    EXPECT_EQ(
        hymnReaderRoute(QStringLiteral("h1"), QStringLiteral("Rock of Ages & more")), "/hymns/read/h1?title=Rock%20of%20Ages%20%26%20more");

    const auto map = HymnScoreMap::parse(QByteArray(R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "systems": [], "cursor": []})"));
    // A bundle is words, map and page, in that order. Either words or a page is enough to open the
    // reader; the map never decides, and words made of spaces, a line break and a tab count as
    // none.
    const struct
    {
        const char *name;
        HymnScoreBundle bundle;
        bool reads;
    } cases[] = {
        {"nothing", {}, false},
        {"a map alone", {std::nullopt, map, std::nullopt}, false},
        {"blank words", {QStringLiteral(" \n\t"), map, std::nullopt}, false},
        {"words", {QStringLiteral("Rock of ages"), nullptr, std::nullopt}, true},
        {"a score", {std::nullopt, nullptr, QStringLiteral("<svg/>")}, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hymnHasSomethingToRead(c.bundle), c.reads) << c.name;
    }
}

// The hand-off first asks the widget for its state and goes on only if that names a hymn and says
// playing with a real boolean; the text "yes" does not count. It then stops the widget and starts
// the hymn here. The place and instrument come from the stop reply, or from the earlier state
// where that reply is missing.
TEST_F(HymnPlaybackLaunchTest, TheWidgetsHymnIsTakenOverOnlyWhenItPlays)
{
    // Two hymnals share the hymn h1 with different recordings. The later one is expected to win,
    // so Piano plays p.mp3 and not old-piano.mp3.
    installHymnal(Json::array({Json{{"id", "h1"}, {"title", "Holy, Holy, Holy"}, {"author", "Heber"}, {"hymnal_short_code", "oh"},
                                   {"audio_url_piano", "https://cdn/old-piano.mp3"}},
        Json{{"id", "h1"}, {"title", "Holy, Holy, Holy"}, {"author", "Heber"}, {"hymnal_short_code", "lbw"},
            {"audio_url_piano", "https://cdn/p.mp3"}, {"audio_url_organ", "https://cdn/o.mp3"}}}));
    const struct
    {
        const char *name;
        std::optional<Json> state;
        std::optional<Json> stopped;
        QStringList calls;
        std::optional<QString> instrument;
        std::chrono::milliseconds at;
    } cases[] = {
        {"not playing", Json{{"hymnId", "h1"}, {"playing", false}}, std::nullopt, {"getState"}, std::nullopt, 0ms},
        {"no hymn", Json{{"hymnId", ""}, {"playing", true}}, std::nullopt, {"getState"}, std::nullopt, 0ms},
        {"no reply", std::nullopt, std::nullopt, {"getState"}, std::nullopt, 0ms},
        {"a malformed reply", Json{{"hymnId", "h1"}, {"playing", "yes"}}, std::nullopt, {"getState"}, std::nullopt, 0ms},
        {"from the start", Json{{"hymnId", "h1"}, {"playing", true}, {"positionMs", 0}}, Json::object(), {"getState", "stop"}, "Piano",
            0ms},
        {"the stop's place and instrument", Json{{"hymnId", "h1"}, {"playing", true}, {"positionMs", 1000}, {"instrument", "Piano"}},
            Json{{"positionMs", 42000}, {"instrument", "Organ"}}, {"getState", "stop"}, "Organ", 42000ms},
        {"the state's, an instrument it lacks", Json{{"hymnId", "h1"}, {"playing", true}, {"positionMs", 7000}, {"instrument", "Harp"}},
            std::nullopt, {"getState", "stop"}, "Piano", 7000ms},
        {"an unknown hymn", Json{{"hymnId", "nowhere"}, {"playing", true}}, Json::object(), {"getState", "stop"}, std::nullopt, 0ms},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store->stopAndClear();
        ScriptedWidgetChannel channel;
        channel.state = c.state;
        channel.stopped = c.stopped;
        AppLifecycle lifecycle;
        HymnWidgetAudioHandoff handoff(store.get(), HymnWidgetAudioHandoffDeps{&channel, library.get(), &lifecycle});
        // Run directly, without attaching to the lifecycle, so each case makes exactly one
        // take-over.
        runTask(handoff.takeOver());
        // For an unknown hymn the stop is already sent before the library is asked, so the widget
        // falls silent though nothing starts here.
        EXPECT_EQ(channel.calls, c.calls);
        EXPECT_FALSE(handoff.isBusy());
        // A case without an expected instrument expects an empty player, and the remaining checks
        // are skipped.
        EXPECT_EQ(store->track().has_value(), c.instrument.has_value());
        if (!c.instrument) {
            continue;
        }
        const HymnTrack &track = *store->track();
        // The id has a suffix here, unlike the plain hymn id of a track begun by the launcher.
        EXPECT_EQ(track.id, "h1#inst");
        EXPECT_EQ(track.title, "Holy, Holy, Holy");
        // Harp is not among the recordings, so that case plays the first instrument, Piano.
        EXPECT_EQ(track.instrument, *c.instrument);
        EXPECT_EQ(track.instruments.labels(), (QStringList{"Piano", "Organ"})) << "the last hymnal with recordings";
        EXPECT_EQ(track.uri, c.instrument == "Piano" ? "https://cdn/p.mp3" : "https://cdn/o.mp3");
        EXPECT_EQ(track.author, "Heber");
        EXPECT_EQ(track.artwork, hymnBackgroundUrl(QStringLiteral("Heber"), runTask(library->load()).traditionsFor("h1")));
        // The stop reply is newer than the state: with 1000 ms in the state and 42000 ms in the
        // reply, playback goes on at 42000.
        EXPECT_EQ(store->rawPosition(), c.at);
    }
}

// With no channel, attaching and resuming must both finish at once and leave the player alone. The
// second half uses a channel that holds its answer back, to look at the hand-off while it waits.
TEST_F(HymnPlaybackLaunchTest, TheDesktopHasNoWidgetSoEveryTakeOverEndsAtOnce)
{
    AppLifecycle lifecycle;
    HymnWidgetAudioHandoff handoff(store.get(), HymnWidgetAudioHandoffDeps{nullptr, library.get(), &lifecycle});
    handoff.attach();
    EXPECT_TRUE(handoff.attached());
    EXPECT_FALSE(handoff.isBusy());
    // The state goes to inactive first, so that resumed is a change to react to.
    lifecycle.setState(AppLifecycleState::inactive);
    lifecycle.setState(AppLifecycleState::resumed);
    EXPECT_FALSE(handoff.isBusy());
    EXPECT_FALSE(store->track().has_value());
    handoff.detach();
    EXPECT_FALSE(handoff.attached());

    // Resumes while one take-over waits for the widget make no second one.
    Promise<std::optional<Json>> answer;
    // The call is counted before the wait begins, so a second request would show even while the
    // first has no answer.
    struct SlowChannel final : HymnWidgetChannel
    {
        SharedFuture<std::optional<Json>> reply;
        int calls = 0;
        Task<std::optional<Json>> invoke(QString) override
        {
            ++calls;
            co_return co_await reply;
        }
    } slow;
    // Set before the hand-off attaches, because a call made without a valid future would have
    // nothing to wait for.
    slow.reply = answer.future();
    HymnWidgetAudioHandoff waiting(store.get(), HymnWidgetAudioHandoffDeps{&slow, library.get(), &lifecycle});
    waiting.attach();
    lifecycle.setState(AppLifecycleState::inactive);
    lifecycle.setState(AppLifecycleState::resumed);
    // Attaching and resuming together have asked the widget once, and the busy flag stays up until
    // the answer arrives.
    EXPECT_EQ(slow.calls, 1);
    EXPECT_TRUE(waiting.isBusy());
    // Setting the answer carries the waiting take-over to its end within this call, so the flag
    // can be checked on the next line. As nothing was playing, it ends without a track.
    answer.setValue(Json{{"playing", false}});
    EXPECT_FALSE(waiting.isBusy());
}
