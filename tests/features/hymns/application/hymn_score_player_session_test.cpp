// The in-place score player's own playback: nothing without sources, the listened total,
// the passes, instrument switches, the audio focus, the end of a recording, and the
// small rules of its controls.

#include "fake_media_backend.h"
#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/application/hymn_score_player_session.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/hymns/hymn_score_map.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A pass of 10 s sung `passes` times (none: the map leaves it to the recording's length).
std::shared_ptr<const HymnScoreMap> passMap(std::optional<int> passes)
{
    // One pass is 10 s with a single system and two cursor columns, at the start and at half of
    // the pass. At three passes this matches the 30 s the fake recording reports, so positions in
    // the tests divide evenly.
    Json map{{"format", "hymn-scoremap-v1"}, {"w", 800}, {"h", 400}, {"durationMs", 10000},
        {"systems", Json::parse(R"([{"y": 10, "h": 100}])")},
        {"cursor", Json::parse(R"([{"f": 0, "x": 100, "sys": 0}, {"f": 0.5, "x": 400, "sys": 0}])")}};
    if (passes) {
        map["audioPasses"] = *passes;
    }
    return HymnScoreMap::parse(toJsonBytes(map));
}

// The tests expect Piano, the entry listed first, to be loaded at the start, so the order of the
// two entries matters.
const HymnInstruments kBoth{{"Piano", "https://host/piano.mp3"}, {"Organ", "https://host/organ.mp3"}};

// Wires a session to a fake player, a focus and a preference store. Members are destroyed in
// reverse order, so the session, declared last, goes first, while the focus and preferences it
// points at are still alive.
struct PlayerRig
{
    HymnAudioFocus focus;
    MemoryPreferenceStore prefs;
    // Not owned: it points into the player that was moved into the session, so it dangles once the
    // session is reset.
    FakeMediaBackend *backend = nullptr;
    QList<double> listened;
    std::unique_ptr<HymnScorePlayerSession> session;

    explicit PlayerRig(HymnInstruments sources = kBoth, std::shared_ptr<const HymnScoreMap> map = passMap(3), int passes = 1, bool autoplay = false)
    {
        auto player = std::make_unique<FakeMediaBackend>();
        backend = player.get();
        // Set before the session exists, because the session hands its first source to the player
        // while it is being constructed.
        backend->autoLoad = 30s;
        HymnScorePlayerSession::Inputs inputs;
        inputs.map = std::move(map);
        inputs.sources = std::move(sources);
        inputs.passes = passes;
        inputs.autoplay = autoplay;
        // The callback captures the rig's address, so a rig has to stay where it was built.
        inputs.onListened = [this](double share) { listened.append(share); };
        session = std::make_unique<HymnScorePlayerSession>(std::move(player), std::move(inputs), HymnScorePlayerDeps{&focus, &prefs, nullptr, {}});
    }
};

} // namespace

TEST(HymnScorePlayerSession, WithoutSourcesItNeitherPlaysNorTakesTheFocus)
{
    PlayerRig rig(HymnInstruments{});
    EXPECT_FALSE(rig.session->hasAudio());
    // The focus knows its owners by address; a session without audio never enters itself, so
    // nothing can be stopped on its behalf.
    EXPECT_FALSE(rig.focus.isRegistered(rig.session.get()));
    EXPECT_TRUE(rig.backend->sources.isEmpty());
    rig.session->togglePlay();
    rig.session->seek(5s);
    EXPECT_EQ(rig.backend->plays, 0);
    EXPECT_DOUBLE_EQ(rig.session->progress().value(), 0.0);
    EXPECT_EQ(rig.session->pass(), 1);
    EXPECT_EQ(rig.session->instrument(), std::nullopt);
}

TEST(HymnScorePlayerSession, PlaysTheFirstSourceAndFollowsItThroughThePasses)
{
    PlayerRig rig(kBoth, passMap(3), 1, true);
    EXPECT_EQ(rig.backend->sources, QStringList{"https://host/piano.mp3"});
    EXPECT_EQ(rig.session->instrument(), "Piano");
    EXPECT_TRUE(rig.session->isPlaying()) << "autoplay";
    EXPECT_EQ(rig.session->duration(), 30s);
    EXPECT_EQ(rig.session->passes(), 3) << "passes 1 lets the map decide";

    // A 30 s recording sung three times has 10 s passes, so 15 s lies halfway through the second:
    // pass 2, progress 0.5.
    rig.backend->reach(15s);
    EXPECT_EQ(rig.session->pass(), 2);
    EXPECT_NEAR(rig.session->progress().value(), 0.5, 1e-9);

    // Passes given by the host win; no map: one pass and no cursor.
    EXPECT_EQ(PlayerRig(kBoth, passMap(3), 2).session->passes(), 2);
    // Without a map there is nothing to place a cursor by, so even 15 s into the recording
    // progress stays at 0 and the pass at 1.
    PlayerRig bare(kBoth, nullptr);
    EXPECT_EQ(bare.session->passes(), 1);
    bare.backend->reach(15s);
    EXPECT_DOUBLE_EQ(bare.session->progress().value(), 0.0);
    EXPECT_EQ(bare.session->pass(), 1);

    // A later map counts at once.
    bare.session->setMap(passMap(3));
    // The position is still 15 s; the pass is worked out from it with the new map, without waiting
    // for another report from the player.
    EXPECT_EQ(bare.session->pass(), 2);
}

TEST(HymnScorePlayerSession, OnlySmallStepsForwardCountAsListening)
{
    PlayerRig rig;
    // Steps of 1000, 1000 and 500 ms from the start, 2500 ms in all.
    for (const auto at : {1000ms, 2000ms, 2500ms}) {
        rig.backend->reach(at);
    }
    // The seek adds nothing but moves the point the next step is measured from, so the following
    // report at 10 s adds 1 s and not 7.5 s.
    rig.session->seek(9s); // a seek
    rig.backend->reach(10s);
    // Adds nothing, yet 8 s becomes the new starting point: 9.5 s is then a step of exactly 1500
    // ms, and 11.001 s one of 1501 ms.
    rig.backend->reach(8s); // backwards
    rig.backend->reach(9500ms); // exactly 1.5 s counts
    rig.backend->reach(11001ms); // just over does not
    EXPECT_EQ(rig.session->position(), 11001ms);
    EXPECT_EQ(rig.session->listenedMs(), 2500 + 1000 + 1500);
    // One call for each step that counted: three before the seek, one after it and the one of 1.5
    // s. Refused steps report nothing.
    EXPECT_EQ(rig.listened.size(), 5);
    // The share is the listened total over the recording's length, not the position, which is
    // already at 11 s here.
    EXPECT_DOUBLE_EQ(rig.listened.last(), 5000.0 / 30000);
    EXPECT_EQ(rig.backend->seeks, QList<std::chrono::milliseconds>({9s}));
}

TEST(HymnScorePlayerSession, SwitchingInstrumentsKeepsThePlaceAndThePlayingState)
{
    PlayerRig rig;
    // Moves the position without starting playback, so the first switch below happens while
    // paused.
    rig.backend->reach(12s);
    rig.session->setRate(0.75);

    // Paused: the organ loads at the same place and stays paused.
    rig.session->selectInstrument(QStringLiteral("Organ"));
    EXPECT_EQ(rig.session->instrument(), "Organ");
    EXPECT_EQ(rig.backend->sources.last(), "https://host/organ.mp3");
    EXPECT_EQ(rig.backend->at, 12s);
    // The rate was set before the switch and has to hold for the newly loaded recording too.
    EXPECT_DOUBLE_EQ(rig.backend->rate, 0.75);
    EXPECT_FALSE(rig.backend->playing);
    // Choosing an instrument also stores its label as the preference.
    EXPECT_EQ(rig.prefs.getString(QStringLiteral("hymn_preferred_instrument")), "Organ");

    // Playing: it goes on playing from the same place.
    rig.session->togglePlay();
    rig.backend->reach(14s);
    rig.session->selectInstrument(QStringLiteral("Piano"));
    EXPECT_EQ(rig.backend->at, 14s);
    EXPECT_TRUE(rig.session->isPlaying());

    // The current label, or one without a source, does nothing.
    const int loads = rig.backend->sources.size();
    rig.session->selectInstrument(QStringLiteral("Piano"));
    rig.session->selectInstrument(QStringLiteral("Acappella"));
    // The number of loads is unchanged, so choosing the current label does not even reload the
    // same source.
    EXPECT_EQ(rig.backend->sources.size(), loads);
    EXPECT_EQ(rig.session->instrument(), "Piano");
}

TEST(HymnScorePlayerSession, ShareTheAudioFocusAndLeaveItWhenDestroyed)
{
    PlayerRig rig;
    int appStops = 0;
    int app = 0;
    // Stands in for another owner of the sound. Only the address of the variable serves as its
    // key; its value is never read.
    rig.focus.registerOwner(&app, [&appStops] { ++appStops; });
    rig.session->togglePlay();
    EXPECT_EQ(appStops, 1) << "playing here stops the app's sound";

    rig.focus.claim(&app);
    EXPECT_FALSE(rig.session->isPlaying()) << "the app's sound pauses it";

    // Kept as a bare key, because the session can no longer be asked for its address after the
    // reset. It is compared, never dereferenced.
    const void *owner = rig.session.get();
    rig.session.reset();
    EXPECT_FALSE(rig.focus.isRegistered(owner));
    // If the destroyed session were still registered, this claim would run its stop callback on
    // freed memory.
    rig.focus.claim(&app); // calls into nothing
}

TEST(HymnScorePlayerSession, AFinishedRecordingRestsAtItsStartAtTheSameRate)
{
    PlayerRig rig;
    rig.session->setRate(1.5);
    rig.session->togglePlay();
    rig.backend->reach(25s);
    rig.backend->rate = 1.0; // players drop their rate at the end
    rig.backend->end();
    EXPECT_FALSE(rig.session->isPlaying());
    EXPECT_EQ(rig.session->position(), 0ms);
    EXPECT_EQ(rig.session->pass(), 1);
    EXPECT_DOUBLE_EQ(rig.session->progress().value(), 0.0);
    EXPECT_DOUBLE_EQ(rig.backend->rate, 1.5);
    // The next report counts from the start.
    rig.backend->reach(1s);
    // The jump to 25 s was too large to count, and the end put the measuring point back to 0, so
    // only this last second is in the total. Measured from 25 s, it would be a step backwards and
    // add nothing.
    EXPECT_EQ(rig.session->listenedMs(), 1000);
}

TEST(HymnScorePlayerSession, AMissingSourceIsLoggedAndLeavesTheSessionUsable)
{
    // Has to exist before the session, since the missing recording is logged during construction.
    LogCapture log;
    HymnScorePlayerDeps deps;
    MemoryPreferenceStore prefs;
    HymnAudioFocus focus;
    deps.prefs = &prefs;
    deps.focus = &focus;
    auto player = std::make_unique<FakeMediaBackend>();
    FakeMediaBackend &backend = *player;
    HymnScorePlayerSession::Inputs inputs;
    inputs.sources = HymnInstruments{{"Piano", "assets/hymns/none/missing.mp3"}};
    HymnScorePlayerSession session(std::move(player), std::move(inputs), deps);
    EXPECT_TRUE(backend.sources.isEmpty());
    EXPECT_EQ(log.lines(), QStringList{"HymnScorePlayerNative audio: no recording at assets/hymns/none/missing.mp3"});
    session.togglePlay();
    // Says that a source is named, not that it could be loaded.
    EXPECT_TRUE(session.hasAudio());
}

TEST(HymnScorePlayerRules, RatesTimesAndTheSlider)
{
    EXPECT_EQ(HymnScorePlayerRules::speeds(), QList<double>({0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0}));
    EXPECT_EQ(HymnScorePlayerRules::rateLabel(1.0), QStringLiteral("1×"));
    EXPECT_EQ(HymnScorePlayerRules::rateLabel(0.25), QStringLiteral("0.25×"));
    EXPECT_EQ(HymnScorePlayerRules::rateLabel(3.0), QStringLiteral("3×"));
    // Rates are compared with a small tolerance, so a value that comes back slightly rounded still
    // marks its button.
    EXPECT_TRUE(HymnScorePlayerRules::rateSelected(1.0, 1.0000001));
    EXPECT_FALSE(HymnScorePlayerRules::rateSelected(1.0, 1.25));

    struct ClockCase
    {
        qint64 ms;
        const char *label;
    };
    // Part seconds are cut off, not rounded: 187999 ms is 187 s, shown as 3:07. Negative times
    // show as 0:00.
    for (const ClockCase &c : std::vector<ClockCase>{{0, "0:00"}, {187000, "3:07"}, {187999, "3:07"}, {-5000, "0:00"}, {-1, "0:00"}, {600000, "10:00"}}) {
        EXPECT_EQ(HymnScorePlayerRules::clockLabel(c.ms), c.label) << c.ms;
    }
    // A length of 0, before anything is loaded, gives 0 instead of a division by zero. A position
    // past the end is held at 1, where 25000 / 20000 would give 1.25.
    EXPECT_DOUBLE_EQ(HymnScorePlayerRules::sliderValue(5000, 0), 0);
    EXPECT_DOUBLE_EQ(HymnScorePlayerRules::sliderValue(5000, 20000), 0.25);
    EXPECT_DOUBLE_EQ(HymnScorePlayerRules::sliderValue(25000, 20000), 1);
    EXPECT_EQ(HymnScorePlayerRules::toggleLabels(), QList<QString>({"Piano", "Organ"}));
}
