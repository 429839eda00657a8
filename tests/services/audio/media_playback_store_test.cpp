/*
 * Drives a MediaPlaybackStore with a fake player and checks what reaches the player, the media
 * session, the audio focus, the preferences and the log. Every test works on a StoreRig, which
 * owns the store and all it depends on. A load has two halves: playTrack sets the track at once
 * and hands back a task, and that task finishes after the fake reports the file as loaded, refuses
 * it, or the track is replaced. Tests therefore keep the task, act on the backend while it is
 * open, and only then run it to its end. Steps after that go through the backend's own reports,
 * such as reach and end, and are read back from the store.
 */
#include "services/audio/media_playback_store.h"

#include "fake_media_backend.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/audio/media_session.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/log.h"

#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The media controls as the store tells them.
class RecordingMediaSession final : public MediaSession
{
public:
    // Appends to the history only when the value differs from the current one, so a repeated
    // announcement of the same item counts once. An empty item clears the current value but leaves
    // the history, and the same item set after such a clear is appended again.
    void setItem(const std::optional<MediaItemInfo> &item) override
    {
        if (item != current) {
            current = item;
            if (item) {
                shown.append(*item);
            }
        }
    }
    void setPlaying(bool p) override { playing = p; }

    // Empty until the first item is set and again after the store unloads its track.
    std::optional<MediaItemInfo> current;
    QList<MediaItemInfo> shown;
    bool playing = false;
};

// Finishes at once with a null pointer, which is how the rig answers each request for a score map.
Task<std::shared_ptr<const HymnScoreMap>> noStoreMap()
{
    co_return std::shared_ptr<const HymnScoreMap>();
}

// The id doubles as title and hymn id, which lets a test recognise a track by one string.
HymnTrack storeHymn(const QString &id, const QString &uri, HymnInstruments instruments = {})
{
    HymnTrack track;
    track.id = id;
    track.title = id;
    track.uri = uri;
    track.kind = HymnTrack::kHymn;
    track.hymnId = id;
    track.instruments = std::move(instruments);
    // Read from the track, because the parameter has been moved from by this point.
    track.instrument = track.instruments.firstLabel();
    return track;
}

// The chapter is the number of the first queue entry and the others count on from it: a queue of
// three with chapter 5 is announced as 5, 6 and 7.
HymnTrack storeChapter(QStringList queue, int chapter = 3)
{
    return HymnTrack::bibleChapter(
        QStringLiteral("bible:kjv:john"), QStringLiteral("John"), QStringLiteral("KJV"), QStringLiteral("john"), std::move(queue), chapter);
}

// A store over the fake player, its own focus, preferences and review moments, and no
// score maps.
struct StoreRig
{
    // The store is declared last and so is destroyed first, while the backend, session, focus and
    // preferences it points to still exist. Keep it last when adding members.
    FakeMediaBackend backend;
    RecordingMediaSession session;
    HymnAudioFocus focus;
    MemoryPreferenceStore prefs;
    QList<AppReviewTrigger> delights;
    std::unique_ptr<MediaPlaybackStore> store;

    StoreRig()
    {
        HymnAudioStoreDeps deps;
        deps.prefs = &prefs;
        deps.focus = &focus;
        deps.loadScoreMap = [](QString) { return noStoreMap(); };
        // The callback holds the address of this rig, so a rig has to stay where it was built.
        deps.recordDelight = [this](AppReviewTrigger trigger) { delights.append(trigger); };
        store = std::make_unique<MediaPlaybackStore>(backend, deps, &session);
    }

    // Plays a track through to the loaded state. The order matters: the task waits for the load,
    // so running it before backend.load would wait for a report that nobody sends. A given start
    // position is passed on and sought once the file is there.
    void playLoaded(HymnTrack track, std::chrono::milliseconds duration = 60s, std::optional<std::chrono::milliseconds> at = {})
    {
        auto playing = store->playTrack(std::move(track), at);
        backend.load(duration);
        TestSupport::runTask(std::move(playing));
    }
};

} // namespace

// The second track differs in id, title and instruments but has the uri of the first, so treating
// both as the same recording can only rest on the uri.
TEST(MediaPlaybackStoreTest, TheSameSourceKeepsTheLoadedTrackAndOnlySeeksAndPlays)
{
    StoreRig rig;
    rig.playLoaded(storeHymn(QStringLiteral("h1"), QStringLiteral("https://host/h1.mp3"), {{"Piano", "https://host/h1.mp3"}}));
    ASSERT_TRUE(rig.store->isPlaying());
    rig.store->pause();

    HymnTrack other = storeHymn(QStringLiteral("h1#inst"), QStringLiteral("https://host/h1.mp3"));
    other.title = QStringLiteral("Another title");
    // No load is reported here. The task has to finish without one, because the source is already
    // in the player.
    TestSupport::runTask(rig.store->playTrack(other, 20s));
    EXPECT_EQ(rig.store->track()->id, "h1") << "the loaded value stays";
    EXPECT_EQ(rig.store->track()->instruments.labels(), QStringList{"Piano"});
    EXPECT_EQ(rig.backend.sources.size(), 1) << "no second load";
    EXPECT_EQ(rig.backend.seeks.last(), 20s);
    EXPECT_TRUE(rig.store->isPlaying());

    // Without a position it only plays.
    rig.store->pause();
    // Taken afresh, since the seek to 20 s above is already in the list.
    const int seeks = rig.backend.seeks.size();
    TestSupport::runTask(rig.store->playTrack(other));
    EXPECT_EQ(rig.backend.seeks.size(), seeks);
    EXPECT_TRUE(rig.store->isPlaying());
}

// Walks a queue of three both ways: the end of item 0 moves on to item 1 without a call, and item
// 2 is reached by a jump.
TEST(MediaPlaybackStoreTest, AChapterQueueNamesItsItemsAfterTheChaptersAndFollowsThePlayer)
{
    StoreRig rig;
    rig.playLoaded(storeChapter({"/a/5.mp3", "/a/6.mp3", "/a/7.mp3"}, 5));
    EXPECT_EQ(rig.backend.sources, QStringList{"/a/5.mp3"});
    rig.backend.end();
    EXPECT_EQ(rig.store->queueIndex(), 1);
    // The next item loads like the first one, so the test has to report that as well.
    rig.backend.load(50s);
    rig.store->seekToQueueIndex(2);
    EXPECT_EQ(rig.store->queueIndex(), 2);
    rig.backend.load(40s);
    EXPECT_EQ(rig.backend.sources, (QStringList{"/a/5.mp3", "/a/6.mp3", "/a/7.mp3"}));

    QStringList ids;
    QStringList titles;
    // The session's history skips repeats, so exactly three entries also means that no item was
    // announced under a wrong name in between.
    for (const MediaItemInfo &item : rig.session.shown) {
        ids << item.id;
        titles << item.title;
        EXPECT_EQ(item.artist, "KJV") << "the author, not the subtitle";
        EXPECT_TRUE(item.artUri.has_value()) << "the app artwork";
    }
    EXPECT_EQ(ids, (QStringList{"bible:kjv:john:5", "bible:kjv:john:6", "bible:kjv:john:7"}));
    EXPECT_EQ(titles, (QStringList{"John 5", "John 6", "John 7"}));
    EXPECT_TRUE(rig.session.playing);

    rig.store->stopAndClear();
    EXPECT_FALSE(rig.session.current.has_value());
}

// The speed has two sides: the stored one, which setSpeed clamps to 0.5 up to 3.0, and the one in
// effect, which is 1.0 while a hymn is loaded.
TEST(MediaPlaybackStoreTest, SpeedsAreClampedAndHymnsPlayAtNormalSpeed)
{
    StoreRig rig;
    rig.store->setSpeed(4.0);
    EXPECT_EQ(rig.store->speed(), 3.0);
    rig.store->setSpeed(0.2);
    EXPECT_EQ(rig.store->speed(), 0.5);
    // Set with no track loaded, so it has to be kept and handed to the player with the chapter
    // below.
    rig.store->setSpeed(1.5);
    rig.playLoaded(storeChapter({"/a/3.mp3"}));
    EXPECT_EQ(rig.backend.rate, 1.5);

    rig.playLoaded(storeHymn(QStringLiteral("h1"), QStringLiteral("/h/1.mp3")));
    EXPECT_EQ(rig.store->speed(), 1.0);
    EXPECT_EQ(rig.backend.rate, 1.0);
    // While the hymn plays this changes only the stored speed. The chapter below then plays at 2.0
    // and not at the 1.5 from before.
    rig.store->setSpeed(2.0);
    EXPECT_EQ(rig.store->speed(), 1.0) << "a hymn reads 1.0";
    EXPECT_EQ(rig.backend.rate, 1.0);

    rig.playLoaded(storeChapter({"/a/4.mp3"}, 4));
    EXPECT_EQ(rig.store->speed(), 2.0);
    EXPECT_EQ(rig.backend.rate, 2.0) << "the stored speed comes back for the next chapter";
}

// The target is held between zero and the duration, if one is known: 4 s - 10 s gives 0 s, and 55
// s + 15 s gives 60 s in a 60 s file but 70 s when the length is unknown.
TEST(MediaPlaybackStoreTest, SeekByWorksOnTheRecordingsOwnTimes)
{
    const struct
    {
        const char *name;
        std::optional<std::chrono::milliseconds> duration;
        std::chrono::milliseconds from;
        std::chrono::milliseconds by;
        std::chrono::milliseconds to;
    } cases[] = {
        {"back before the start", 60s, 4s, -10s, 0s},
        {"past the end", 60s, 55s, 15s, 60s},
        {"unknown duration", std::nullopt, 55s, 15s, 70s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StoreRig rig;
        auto playing = rig.store->playTrack(storeChapter({"/a/3.mp3"}));
        // Reports the load alone instead of calling backend.load, which would bring a duration
        // with it. The case without a duration depends on this.
        Q_EMIT rig.backend.loaded();
        TestSupport::runTask(std::move(playing));
        if (c.duration) {
            Q_EMIT rig.backend.durationChanged(*c.duration);
        }
        // Moves the player's own position, from which seekBy then counts.
        rig.backend.reach(c.from);
        rig.store->seekBy(c.by);
        EXPECT_EQ(rig.backend.seeks.last(), c.to);
        EXPECT_EQ(rig.store->rawPosition(), c.to);
    }
}

// Controls without a loaded track do nothing and do not even signal a change. Queue jumps further
// need a kind that allows them and an index inside the queue.
TEST(MediaPlaybackStoreTest, QueueJumpsAndTransportNeedALoadedQueueTrack)
{
    StoreRig rig;
    QSignalSpy changed(rig.store.get(), &HymnAudioPlaybackStore::changed);
    rig.store->resume();
    rig.store->seek(5000ms);
    rig.store->seekBy(10s);
    rig.store->seekToQueueIndex(1);
    rig.store->togglePlayPause();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(rig.backend.playing);

    for (const QString &kind : {HymnTrack::kHymn, HymnTrack::kJournal}) {
        SCOPED_TRACE(kind.toStdString());
        // The kind is part of the uri, so the second round brings a new source and does not merely
        // resume the first one.
        HymnTrack track = storeHymn(QStringLiteral("x-") + kind, QStringLiteral("/x/") + kind + QStringLiteral(".mp3"));
        track.kind = kind;
        // There is a second entry, so the jump to index 1 below is refused because of the kind and
        // not because of the range.
        track.queue = {"/x/1.mp3", "/x/2.mp3"};
        rig.playLoaded(track);
        // Counted after loading, so a jump that loads or seeks would show as a difference.
        const int loads = rig.backend.sources.size();
        const int seeks = rig.backend.seeks.size();
        rig.store->seekToQueueIndex(1);
        EXPECT_EQ(rig.backend.sources.size(), loads);
        EXPECT_EQ(rig.backend.seeks.size(), seeks);
        EXPECT_EQ(rig.store->queueIndex(), 0);
    }

    rig.playLoaded(storeChapter({"/a/3.mp3", "/a/4.mp3"}));
    // A queue of two takes the indexes 0 and 1. The index just past the end and a negative one
    // leave the current item in place.
    rig.store->seekToQueueIndex(2);
    rig.store->seekToQueueIndex(-1);
    EXPECT_EQ(rig.store->queueIndex(), 0) << "outside the queue";
    rig.store->seekToQueueIndex(1);
    EXPECT_EQ(rig.backend.sources.last(), "/a/4.mp3");
    EXPECT_EQ(rig.store->queueIndex(), 1);
}

// Runs each kind to its end. The count, the pause and the return to zero are the same for all of
// them, while only hymns, confessions and letters report a review moment.
TEST(MediaPlaybackStoreTest, APlaybackThatRunsToItsEndIsCountedPausedAtZeroAndReported)
{
    const struct
    {
        QString kind;
        std::optional<AppReviewTrigger> moment;
    } cases[] = {
        {HymnTrack::kHymn, AppReviewTrigger::hymnPlaybackFinished},
        {HymnTrack::kConfession, AppReviewTrigger::confessionNarrationFinished},
        {HymnTrack::kLetter, AppReviewTrigger::letterNarrationFinished},
        {HymnTrack::kBible, std::nullopt},
        {HymnTrack::kJournal, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        StoreRig rig;
        rig.store->setSpeed(1.25);
        HymnTrack track = storeHymn(QStringLiteral("t"), QStringLiteral("/t/1.mp3"));
        track.kind = c.kind;
        // With a queue of one entry the end of the item is the end of the playback. A second entry
        // would make the store move on instead.
        if (track.isQueueKind()) {
            track.queue = {QStringLiteral("/t/1.mp3")};
        }
        rig.playLoaded(track);
        // Just short of the 60 s, so the zeros checked below come from the handling of the end and
        // not from a position that never moved.
        rig.backend.reach(59900ms);
        rig.backend.end();
        EXPECT_EQ(rig.store->completions(), 1);
        EXPECT_FALSE(rig.store->isPlaying());
        EXPECT_FALSE(rig.backend.playing);
        EXPECT_EQ(rig.store->rawPosition(), 0ms);
        EXPECT_EQ(rig.backend.at, 0ms);
        EXPECT_TRUE(rig.store->track().has_value()) << "a finished track stays loaded";
        EXPECT_EQ(rig.delights.isEmpty(), !c.moment.has_value());
        if (c.moment) {
            // Comparing the whole list also shows that the moment was reported once.
            EXPECT_EQ(rig.delights, QList<AppReviewTrigger>{*c.moment});
        }

        // Unloading keeps the count, the speed and the queue item.
        rig.store->stopAndClear();
        EXPECT_FALSE(rig.store->track().has_value());
        EXPECT_EQ(rig.store->completions(), 1);
        // A loaded hymn reads 1.0, so 1.25 here shows that the stored speed outlived both the
        // track and its end.
        EXPECT_EQ(rig.store->speed(), 1.25);
        EXPECT_EQ(rig.store->rawDuration(), 0ms);
    }
}

// The task is held open to look at the store between the call and the load. The wanted start of 12
// s is shown straight away, moved to 15 s by a seek, and reaches the player only after the file
// has loaded.
TEST(MediaPlaybackStoreTest, AQueuePlaysItemAfterItemWithAStartSoughtOnceItLoads)
{
    StoreRig rig;
    auto playing = rig.store->playTrack(storeChapter({"/a/3.mp3", "/a/4.mp3"}), 12000ms);
    EXPECT_EQ(rig.store->position(), 12000ms) << "the start shows before the file has loaded";
    EXPECT_EQ(rig.store->livePosition(), 12000ms);
    // A seek while loading moves the start; the player's own zero does not undo it.
    rig.store->seek(15000ms);
    rig.backend.reach(0ms);
    EXPECT_EQ(rig.store->position(), 15000ms);
    rig.backend.load(60000ms);
    TestSupport::runTask(std::move(playing));
    EXPECT_EQ(rig.backend.at, 15000ms);
    EXPECT_TRUE(rig.backend.playing);
    EXPECT_EQ(rig.store->duration(), 60000ms);

    rig.backend.end();
    EXPECT_EQ(rig.store->queueIndex(), 1);
    EXPECT_EQ(rig.backend.sources.last(), "/a/4.mp3");
    // The length of the first file must not be shown for the second one, whose own length is not
    // known until it loads.
    EXPECT_EQ(rig.store->duration(), 0ms);
    rig.backend.load(50000ms);
    EXPECT_TRUE(rig.store->isPlaying());
    // Moving on to the next item is not a completion; only the end of the last item is.
    EXPECT_EQ(rig.store->completions(), 0);
}

// A switch replaces the source of the loaded hymn and carries over the position and whether it was
// playing. Selecting the current instrument or an unknown label ends before any of this.
TEST(MediaPlaybackStoreTest, InstrumentsSwitchInPlaceAndOnlyARealSwitchIsRemembered)
{
    StoreRig rig;
    const HymnInstruments instruments{{"Piano", "https://host/p.mp3"}, {"Organ", "https://host/o.mp3"}, {"Harp", "https://host/h.mp3"}};
    rig.playLoaded(storeHymn(QStringLiteral("h1"), QStringLiteral("https://host/p.mp3"), instruments));
    // A position other than zero, so that keeping the place can be told from starting again.
    rig.backend.reach(31s);

    // The current one, or one without a source: nothing, and no preference.
    TestSupport::runTask(rig.store->selectInstrument(QStringLiteral("Piano")));
    TestSupport::runTask(rig.store->selectInstrument(QStringLiteral("Acappella")));
    EXPECT_EQ(rig.backend.sources.size(), 1);
    EXPECT_FALSE(rig.prefs.contains(kHymnPreferredInstrumentKey));

    // The label and uri change with the call itself, before the new file has loaded, and the
    // checks before the load rely on this.
    auto switching = rig.store->selectInstrument(QStringLiteral("Organ"));
    EXPECT_EQ(rig.store->track()->instrument, "Organ");
    EXPECT_EQ(rig.store->track()->uri, "https://host/o.mp3");
    EXPECT_EQ(rig.store->rawPosition(), 31s) << "the place stays while the new source loads";
    rig.backend.load(60s);
    TestSupport::runTask(std::move(switching));
    EXPECT_EQ(rig.backend.sources.last(), "https://host/o.mp3");
    EXPECT_EQ(rig.backend.at, 31s);
    EXPECT_TRUE(rig.backend.playing);
    EXPECT_EQ(rig.prefs.getString(kHymnPreferredInstrumentKey), "Organ");

    // Paused, it stays paused; a label of its own plays but is not remembered.
    rig.store->pause();
    auto harp = rig.store->selectInstrument(QStringLiteral("Harp"));
    rig.backend.load(60s);
    TestSupport::runTask(std::move(harp));
    EXPECT_FALSE(rig.backend.playing);
    EXPECT_EQ(rig.store->track()->instrument, "Harp");
    EXPECT_EQ(rig.prefs.getString(kHymnPreferredInstrumentKey), "Organ");

    // A source that fails keeps the new instrument and logs the switch.
    LogCapture log;
    rig.backend.failing = {QStringLiteral("https://host/p.mp3")};
    // No load is reported, because a source listed as failing ends the task by itself.
    TestSupport::runTask(rig.store->selectInstrument(QStringLiteral("Piano")));
    EXPECT_EQ(rig.store->track()->instrument, "Piano");
    EXPECT_EQ(log.lines(), QStringList{"HymnAudioPlaybackStore instrument switch failed: Resource not found"});
}

// A source that cannot be opened unloads the track and says so in one line, without
// the address's query; a failure while playing is for the views to tell.
TEST(MediaPlaybackStoreTest, FailuresUnloadOrStopAndAreLoggedWithoutAddressSecrets)
{
    StoreRig rig;
    // Counts only failures told to the views. Sources that cannot be opened must leave it at zero.
    QSignalSpy failures(rig.store.get(), &HymnAudioPlaybackStore::playbackFailed);
    rig.playLoaded(storeChapter({"/a/3.mp3"}));
    {
        LogCapture log;
        // The failing list holds the full address, as the player gets it. Only the log line is
        // shortened.
        rig.backend.failing = {QStringLiteral("https://host/a.mp3?token=x")};
        TestSupport::runTask(rig.store->playTrack(storeHymn(QStringLiteral("h9"), QStringLiteral("https://host/a.mp3?token=x"))));
        EXPECT_FALSE(rig.store->track().has_value()) << "the chapter was already replaced";
        EXPECT_EQ(
            log.lines(), QStringList{"HymnAudioPlaybackStore setSource failed for hymn h9 -> https://host/a.mp3: Resource not found"});
        EXPECT_EQ(failures.count(), 0);
        EXPECT_FALSE(rig.store->isPlaying());
        // The player's second word on the same bad source is not a playback failure.
        Q_EMIT rig.backend.failed(QStringLiteral("Resource not found"));
        EXPECT_EQ(failures.count(), 0);
        EXPECT_EQ(log.lines().size(), 1);
    }
    {
        LogCapture log;
        rig.backend.failing = {QStringLiteral("https://host/1.mp3?sig=s")};
        // For a queue the log names each entry, although only the first was tried. The query is
        // cut from one address and the user name and password from the other.
        TestSupport::runTask(rig.store->playTrack(HymnTrack::confession(QStringLiteral("confession:wcf"), QStringLiteral("WCF"),
            std::nullopt, std::nullopt, {QStringLiteral("https://host/1.mp3?sig=s"), QStringLiteral("https://user:pw@host/2.mp3")})));
        EXPECT_EQ(log.lines(),
            QStringList{"HymnAudioPlaybackStore setSource failed for confession confession:wcf -> "
                        "[https://host/1.mp3, https://host/2.mp3]: Resource not found"});
    }

    // Lets sources load again, so the next failure comes from a track that is already playing.
    rig.backend.failing.clear();
    rig.playLoaded(storeChapter({"/a/3.mp3"}));
    Q_EMIT rig.backend.failed(QStringLiteral("no audio output device"));
    EXPECT_FALSE(rig.store->isPlaying());
    // Stops the test here if nothing was recorded, as the next line reads the first entry.
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.at(0).at(0).toString(), "no audio output device");
    EXPECT_TRUE(rig.store->track().has_value());
}

TEST(MediaPlaybackStoreTest, ATrackReplacedWhileItLoadsNeverPlays)
{
    StoreRig rig;
    auto first = rig.store->playTrack(storeChapter({"/a/3.mp3"}));
    auto second = rig.store->playTrack(storeHymn(QStringLiteral("h1"), QStringLiteral("/h/1.mp3")));
    // The replaced task has to finish although its file never loaded, otherwise this line would
    // wait for good.
    TestSupport::runTask(std::move(first));
    EXPECT_EQ(rig.store->track()->id, "h1");
    EXPECT_EQ(rig.backend.plays, 0);
    rig.backend.load(60s);
    TestSupport::runTask(std::move(second));
    EXPECT_EQ(rig.backend.plays, 1);

    auto third = rig.store->playTrack(storeChapter({"/a/3.mp3"}));
    // Unloading ends an open load just as a replacement does, and the number of plays stays at 1.
    rig.store->stopAndClear();
    TestSupport::runTask(std::move(third));
    EXPECT_FALSE(rig.store->track().has_value());
    EXPECT_EQ(rig.backend.plays, 1);
}

TEST(MediaPlaybackStoreTest, OnlyOneRegisteredPlayerIsHeard)
{
    StoreRig rig;
    int otherStops = 0;
    int other = 0;
    // Owners are known by address alone, so any variable that lives long enough will do as a key.
    rig.focus.registerOwner(&other, [&] { ++otherStops; });
    rig.playLoaded(storeChapter({"/a/3.mp3"}));
    EXPECT_EQ(otherStops, 1) << "the store starting stops the other player";

    rig.focus.claim(&other);
    EXPECT_FALSE(rig.store->isPlaying()) << "the other starting stops the store";
    EXPECT_FALSE(rig.backend.playing);
    // The claiming player is not told to stop itself, so its count stays where it was.
    EXPECT_EQ(otherStops, 1);

    // Gone owners are not called; the store leaves when it goes.
    rig.focus.unregisterOwner(&other);
    rig.store->resume();
    EXPECT_EQ(otherStops, 1);
    // Kept only as a key to look up. The store behind it is gone after the reset and must not be
    // reached through this pointer.
    const void *store = rig.store.get();
    EXPECT_TRUE(rig.focus.isRegistered(store));
    rig.store.reset();
    EXPECT_FALSE(rig.focus.isRegistered(store));
}
