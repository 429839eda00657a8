/*
 * Plays hymns on the audio store with a fake timer and checks how a recording that sings one verse
 * is repeated for all of them. The store asks for the hymn's score map when a track is played and,
 * once the length is known too, turns both into a verse plan. From then on position and length are
 * those of the whole hymn, while the raw position is the player's own. The jump to the next verse
 * comes from the timer when there is a loop point and from the completion of the recording when
 * there is none.
 */
#include "services/hymns/hymn_verse_looper.h"

#include "services/audio/hymn_audio_focus.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_score_map.h"
#include "services/preferences/preference_store.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/scheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The map is taken by value, so the coroutine holds its own reference for as long as it runs.
Task<std::shared_ptr<const HymnScoreMap>> servedLooperMap(std::shared_ptr<const HymnScoreMap> map)
{
    co_return map;
}

// Suspends until the test fulfils the promise, which lets a map arrive after later events.
Task<std::shared_ptr<const HymnScoreMap>> awaitedLooperMap(SharedFuture<std::shared_ptr<const HymnScoreMap>> map)
{
    co_return co_await map;
}

// A one-pass map of `verses` stanzas timed for a recording of `timedMs`, looping at `loopMs`.
std::shared_ptr<const HymnScoreMap> looperMap(int verses, qint64 timedMs, std::optional<qint64> loopMs = {})
{
    // Systems and cursor can stay empty: the verse plan needs only the verse count, the pass count
    // and the timings.
    Json map = Json::parse(R"({"format": "hymn-scoremap-v1", "w": 100, "h": 100, "audioPasses": 1, "systems": [], "cursor": []})");
    map["verseCount"] = verses;
    map["passMs"] = loopMs.value_or(timedMs);
    map["timedFor"] = Json::array({timedMs});
    if (loopMs) {
        map["loopMs"] = *loopMs;
    }
    return HymnScoreMap::parse(QByteArray::fromStdString(map.dump()));
}

// The scriptable store with a fake timer and a score map served for every hymn.
struct LooperRig
{
    // The store keeps pointers to the members above it and the map loader captures the rig itself.
    // The store is therefore declared last, to be destroyed first, and a rig must stay where it
    // was built.
    FakeScheduler scheduler;
    HymnAudioFocus focus;
    MemoryPreferenceStore prefs;
    std::shared_ptr<const HymnScoreMap> map;
    std::unique_ptr<HymnAudioPlaybackStore> store;

    explicit LooperRig(std::shared_ptr<const HymnScoreMap> served)
        : map(std::move(served))
    {
        HymnAudioStoreDeps deps;
        deps.scheduler = &scheduler;
        deps.focus = &focus;
        deps.prefs = &prefs;
        deps.recordDelight = [](AppReviewTrigger) {};
        deps.loadScoreMap = [this](QString) { return servedLooperMap(map); };
        store = std::make_unique<HymnAudioPlaybackStore>(deps);
    }

    // The length follows the track, as a player reports it only after loading.
    void playHymn(std::chrono::milliseconds duration)
    {
        HymnTrack track;
        track.id = QStringLiteral("h1");
        track.uri = QStringLiteral("/h/1.mp3");
        track.kind = HymnTrack::kHymn;
        track.hymnId = QStringLiteral("h1");
        store->play(track);
        store->setDuration(duration);
    }
};

} // namespace

TEST(HymnVerseLooperTest, WithoutAPlanTheRecordingIsAllThereIs)
{
    LooperRig rig(nullptr);
    rig.playHymn(60s);
    rig.store->setPosition(20s);
    EXPECT_EQ(rig.store->position(), 20s);
    EXPECT_EQ(rig.store->duration(), 60s);
    EXPECT_EQ(rig.store->verses(), 1);
    rig.store->seek(70s);
    EXPECT_EQ(rig.store->rawPosition(), 70s) << "raw seeks, unclamped";
    rig.store->markCompleted();
    EXPECT_EQ(rig.store->completions(), 1);
    EXPECT_FALSE(rig.store->isPlaying());
}

TEST(HymnVerseLooperTest, ARecordingWithoutALoopPointPlaysOncePerVerseThroughItsEnd)
{
    LooperRig rig(looperMap(3, 60000));
    rig.playHymn(60s);
    EXPECT_EQ(rig.store->duration(), 180s);
    EXPECT_EQ(rig.store->verses(), 3);
    EXPECT_FALSE(rig.scheduler.pendingCount() > 0) << "no loop point: completion jumps";
    for (int verse = 1; verse <= 3; ++verse) {
        SCOPED_TRACE(verse);
        EXPECT_EQ(rig.store->verse(), verse);
        rig.store->setPosition(59s);
        // Earlier verses are added to the player's position: 59 s in the second verse is 119 s in
        // the hymn.
        EXPECT_EQ(rig.store->position(), 59s + 60s * (verse - 1));
        rig.store->markCompleted();
    }
    EXPECT_EQ(rig.store->completions(), 1) << "only the third completion ends";
    EXPECT_EQ(rig.store->verse(), 1);
    EXPECT_FALSE(rig.store->isPlaying());
    EXPECT_EQ(rig.store->rawPosition(), 0s);
}

TEST(HymnVerseLooperTest, ALoopPointJumpsBackInEveryVerseButTheLast)
{
    LooperRig rig(looperMap(4, 58000, 50000));
    rig.playHymn(58s);
    // Three verses stop at the loop point and the last plays out: 3 * 50 + 58 = 208.
    EXPECT_EQ(rig.store->duration(), 208s);
    for (int verse = 1; verse <= 3; ++verse) {
        SCOPED_TRACE(verse);
        rig.store->setPosition(10s);
        // From 10 s the loop point is 40 s away, so the jump is due at exactly 40000 ms and not
        // one earlier.
        rig.scheduler.advance(39999ms);
        EXPECT_EQ(rig.store->verse(), verse);
        rig.scheduler.advance(1ms);
        EXPECT_EQ(rig.store->verse(), verse + 1) << "jumped at 50 s";
        EXPECT_EQ(rig.store->rawPosition(), 0s);
        EXPECT_EQ(rig.store->position(), 50s * verse);
    }
    rig.store->setPosition(55s);
    rig.scheduler.advance(10s);
    EXPECT_EQ(rig.store->verse(), 4) << "the last verse plays its ending";
    // The three verses before it count 50 s each, so 150 + 55.
    EXPECT_EQ(rig.store->position(), 205s);
    rig.store->markCompleted();
    EXPECT_EQ(rig.store->completions(), 1);

    // Pausing cancels the timer; playing again aims it from where the player stands.
    rig.store->resume();
    rig.store->setPosition(20s);
    EXPECT_EQ(rig.scheduler.pendingCount(), 1);
    rig.store->pause();
    EXPECT_EQ(rig.scheduler.pendingCount(), 0);
    rig.store->resume();
    EXPECT_EQ(rig.scheduler.pendingCount(), 1);
    // Resumed at 20 s, the timer has 30 s left to the loop point.
    rig.scheduler.advance(30s);
    EXPECT_EQ(rig.store->verse(), 2);
}

TEST(HymnVerseLooperTest, SeeksChooseTheVerseOfAPlaceInTheWholeHymn)
{
    const struct
    {
        std::chrono::milliseconds to;
        int verse;
        std::chrono::milliseconds raw;
    } cases[] = {
        {125s, 3, 25s},
        {0s, 1, 0s},
        {150s, 4, 0s},
        {400s, 4, 250s},
    };
    // 125 s is two loops of 50 s plus 25 s. 150 s falls on a boundary and belongs to the verse
    // that begins there. At 400 s the verse stops at the fourth, and what remains, 400 - 150, is
    // passed on even though the recording has only 58 s.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to.count());
        LooperRig rig(looperMap(4, 58000, 50000));
        rig.playHymn(58s);
        rig.store->seek(c.to);
        EXPECT_EQ(rig.store->verse(), c.verse);
        EXPECT_EQ(rig.store->rawPosition(), c.raw);
    }
}

TEST(HymnVerseLooperTest, PositionsOfThePassBeforeAreDroppedAfterAJump)
{
    HymnVersePasses passes;
    passes.adopt(HymnVersePlan{3, 50000ms});
    ASSERT_TRUE(passes.advance());
    // After a jump the player may still report places from the verse before. They are ignored, but
    // only a limited number of times, so that a real position far into the recording gets through
    // in the end.
    for (int i = 0; i < HymnVersePasses::kMaxStale; ++i) {
        EXPECT_FALSE(passes.accept(50100ms)) << i;
    }
    EXPECT_TRUE(passes.accept(50200ms)) << "at most eight";
    EXPECT_FALSE(passes.jumped());

    ASSERT_TRUE(passes.advance());
    // The limit for "near the start" is 2 s, itself excluded. Once a position has been accepted,
    // later ones pass wherever they are.
    EXPECT_FALSE(passes.accept(2000ms));
    EXPECT_TRUE(passes.accept(1999ms)) << "a position near the start at once";
    EXPECT_TRUE(passes.accept(30000ms));
}

TEST(HymnVerseLooperTest, APlanIsAdoptedOnlyForTheHymnStillLoaded)
{
    LooperRig rig(looperMap(3, 60000));
    // The map is served only when the test says so.
    Promise<std::shared_ptr<const HymnScoreMap>> served;
    HymnAudioStoreDeps deps;
    deps.scheduler = &rig.scheduler;
    deps.focus = &rig.focus;
    deps.prefs = &rig.prefs;
    deps.loadScoreMap = [served](QString) { return awaitedLooperMap(served.future()); };
    HymnAudioPlaybackStore store(deps);
    HymnTrack hymn;
    hymn.id = QStringLiteral("h1");
    hymn.uri = QStringLiteral("/h/1.mp3");
    hymn.kind = HymnTrack::kHymn;
    hymn.hymnId = QStringLiteral("h1");
    store.play(hymn);
    store.play(HymnTrack::bibleChapter("bible:kjv:john", "John", "KJV", "john", {"/a/3.mp3"}, 3));
    // The chapter gets the very length the map is timed for, so only the change of track can keep
    // the plan from being adopted.
    store.setDuration(60s);
    served.setValue(rig.map);
    EXPECT_EQ(store.verses(), 1) << "the map came after the track changed";
    EXPECT_EQ(store.duration(), 60s);
}
