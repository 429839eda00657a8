#include "features/audio/application/media_playback_store.h"

#include "features/audio/application/media_backend.h"

#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A player that loads at the test's word and records what it was told.
class FakeBackend final : public MediaBackend
{
public:
    void setSource(const QString &source) override
    {
        sources.append(source);
        at = 0ms;
        playing = false;
    }
    void play() override
    {
        playing = true;
        Q_EMIT playingChanged(true);
    }
    void pause() override
    {
        playing = false;
        Q_EMIT playingChanged(false);
    }
    void stop() override { pause(); }
    void setPosition(std::chrono::milliseconds position) override
    {
        at = position;
        Q_EMIT positionChanged(position);
    }
    std::chrono::milliseconds position() const override { return at; }
    void setRate(double r) override { rate = r; }

    void load(std::chrono::milliseconds duration)
    {
        Q_EMIT durationChanged(duration);
        Q_EMIT loaded();
    }
    void reach(std::chrono::milliseconds position)
    {
        at = position;
        Q_EMIT positionChanged(position);
    }
    void end() { Q_EMIT ended(); }

    QStringList sources;
    std::chrono::milliseconds at{0};
    bool playing = false;
    double rate = 1.0;
};

HymnAudioPlaybackStore::Track track(const QString &kind, QStringList queue)
{
    HymnAudioPlaybackStore::Track t;
    t.id = kind == "bible" ? QStringLiteral("bible:kjv:john") : QStringLiteral("h1");
    t.kind = kind;
    t.hymnId = QStringLiteral("john");
    t.firstChapter = 3;
    t.queue = std::move(queue);
    return t;
}

} // namespace

TEST(MediaPlaybackStoreTest, AQueuePlaysItemAfterItemAndCountsItsEnd)
{
    FakeBackend backend;
    MediaPlaybackStore store(backend);
    store.play(track("bible", {"/a/3.mp3", "/a/4.mp3"}), 12000ms);
    EXPECT_EQ(backend.sources, QStringList{"/a/3.mp3"});
    EXPECT_EQ(store.position(), 12000ms) << "the start shows before the file has loaded";
    EXPECT_EQ(store.livePosition(), 12000ms);

    // A seek while loading moves the start; the player's own zero does not undo it.
    store.seek(15000ms);
    backend.reach(0ms);
    EXPECT_EQ(store.position(), 15000ms);
    backend.load(60000ms);
    EXPECT_EQ(backend.at, 15000ms);
    EXPECT_TRUE(backend.playing);
    EXPECT_EQ(store.duration(), 60000ms);

    backend.end();
    EXPECT_EQ(store.queueIndex(), 1);
    EXPECT_EQ(backend.sources.last(), "/a/4.mp3");
    EXPECT_EQ(store.duration(), 0ms);
    backend.load(50000ms);
    EXPECT_TRUE(store.isPlaying());
    EXPECT_EQ(store.completions(), 0);

    backend.reach(49900ms);
    backend.end();
    EXPECT_EQ(store.completions(), 1);
    EXPECT_FALSE(store.isPlaying());
    EXPECT_EQ(store.position(), 0ms);
    EXPECT_FALSE(backend.playing);
}

TEST(MediaPlaybackStoreTest, HymnsPlayAtNormalSpeedWhateverIsStored)
{
    FakeBackend backend;
    MediaPlaybackStore store(backend);
    store.setSpeed(1.5);
    store.play(track("bible", {"/a/3.mp3"}));
    EXPECT_EQ(backend.rate, 1.5);
    store.play(track("hymn", {"/h/1.mp3"}));
    EXPECT_EQ(backend.rate, 1.0);
    store.setSpeed(4.0);
    EXPECT_EQ(store.speed(), 3.0);
    EXPECT_EQ(backend.rate, 1.0);
}

TEST(MediaPlaybackStoreTest, TransportWithoutATrackDoesNothing)
{
    FakeBackend backend;
    MediaPlaybackStore store(backend);
    QSignalSpy changed(&store, &HymnAudioPlaybackStore::changed);
    store.resume();
    store.seek(5000ms);
    store.seekBy(10s);
    store.seekToQueueIndex(1);
    store.togglePlayPause();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(backend.playing);

    store.play(track("bible", {"/a/3.mp3", "/a/4.mp3"}));
    backend.load(30000ms);
    store.seekBy(40s);
    EXPECT_EQ(store.position(), 30000ms) << "clamped to the duration";
    store.seekBy(-45s);
    EXPECT_EQ(store.position(), 0ms);
    store.seekToQueueIndex(1);
    EXPECT_EQ(backend.sources.last(), "/a/4.mp3");
    EXPECT_EQ(store.queueIndex(), 1);
    store.stopAndClear();
    EXPECT_FALSE(store.currentTrack().has_value());
    EXPECT_EQ(store.duration(), 0ms);
}

// A player that fails, whenever it fails, stops and says why: the words go to the views
// that tell the user, not only to the log.
TEST(MediaPlaybackStoreTest, AFailureStopsAndIsReportedWithThePlayersWords)
{
    const struct
    {
        const char *when;
        std::function<void(FakeBackend &)> before;
        QString message;
    } cases[] = {
        {"while loading", [](FakeBackend &) {}, QStringLiteral("no audio output device")},
        {"after loading", [](FakeBackend &backend) { backend.load(60000ms); }, QStringLiteral("Resource not found")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        FakeBackend backend;
        MediaPlaybackStore store(backend);
        QSignalSpy failures(&store, &HymnAudioPlaybackStore::playbackFailed);
        store.play(track("bible", {"/a/3.mp3"}));
        c.before(backend);
        Q_EMIT backend.failed(c.message);
        EXPECT_FALSE(store.isPlaying());
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures.at(0).at(0).toString(), c.message);
    }
}
