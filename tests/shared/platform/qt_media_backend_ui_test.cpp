// The real player with clips the test writes itself: a short tone as a WAV file is decoded
// with its length and, where the machine has a sound output, plays to its end; bytes that
// are no audio fail without the store claiming to play.

#include "shared/platform/qt_media_backend.h"

#include "services/audio/media_playback_store.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/hymns/hymn_score_map.h"
#include "test_support.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A mono 16-bit PCM WAV of a 440 Hz tone, `ms` long.
bool writeTone(const QString &path, int ms)
{
    // At 1200 ms this gives 26460 samples and 52920 data bytes. The product is formed in 32 bits
    // before the division, so `ms` has to stay under about 194000.
    constexpr quint32 kRate = 22050;
    const quint32 samples = kRate * quint32(ms) / 1000;
    const quint32 dataBytes = samples * 2;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    // Raw writes put down just the four letters; streaming a C string with << would add a length
    // in front of them.
    out.writeRawData("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's header make 36, then the samples.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // Each value is written at the width of its type, so the casts are part of the layout. In
    // order: chunk length 16, PCM, one channel, sample rate, bytes per second, bytes per frame,
    // bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << kRate << quint32(kRate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < samples; ++i) {
        // A peak of 8000 stays well inside the 16-bit range, and the cast makes each sample
        // exactly the two bytes counted in `dataBytes`.
        out << qint16(std::lround(8000.0 * std::sin(2.0 * M_PI * 440.0 * double(i) / kRate)));
    }
    return out.status() == QDataStream::Ok;
}

// Gives the store a chapter track whose file list holds just this clip; the tests that need no
// score map use it.
HymnAudioPlaybackStore::Track trackOf(const QString &path)
{
    return HymnTrack::bibleChapter(
        QStringLiteral("bible:kjv:john"), QStringLiteral("John"), QStringLiteral("KJV"), QStringLiteral("john"), {path}, 3);
}

} // namespace

TEST(QtMediaBackendTest, AWrittenToneIsDecodedWithItsLengthAndPlaysToItsEndWhereSoundCanBeHeard)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(writeTone(path, 1200));

    QtMediaBackend backend;
    MediaPlaybackStore store(backend);
    // The spy is attached before play() so that an early failure is counted too.
    QSignalSpy failures(&backend, &MediaBackend::failed);
    store.play(trackOf(path));
    // Loading goes on after play() returns, so the length is waited for. Without it the later
    // checks mean nothing, hence the assertion that stops the test.
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.duration() > 0ms; }, 15s)) << "the clip was not decoded";
    // Between 1140 and 1260 ms is accepted, as a decoder need not report the exact length.
    EXPECT_NEAR(double(store.duration().count()), 1200.0, 60.0);

    if (!QtMediaBackend::hasAudioOutput()) {
        // Nothing to play on: the failure is reported and the store does not claim to play.
        ASSERT_TRUE(TestSupport::waitFor([&] { return failures.count() > 0; }, 5s));
        // The length has already arrived here, so the first failure must be about the output and
        // not about the clip.
        EXPECT_EQ(failures.first().first().toString(), QStringLiteral("no audio output device"));
        EXPECT_FALSE(store.isPlaying());
        return;
    }
    // The store's own count of finished tracks is the signal; isPlaying() alone could be false
    // before the sound has begun.
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.completions() == 1; }, 15s)) << "the clip did not play to its end";
    EXPECT_FALSE(store.isPlaying());
    EXPECT_EQ(store.position(), 0ms);
    EXPECT_EQ(failures.count(), 0);
}

// Builds the smallest score map for a recording of one pass and a hymn of two verses, the pairing
// that makes the store repeat the clip. With 1000 it holds "passMs": 1000 and "timedFor": [1000].
// It is a coroutine because the store's loader returns a task.
Task<std::shared_ptr<const HymnScoreMap>> twoVerseToneMap(qint64 timedMs)
{
    const std::string map
        = R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "audioPasses": 1, "verseCount": 2, "systems": [], "cursor": [],
        "passMs": )"
        + std::to_string(timedMs) + R"(, "timedFor": [)" + std::to_string(timedMs) + "]}";
    co_return HymnScoreMap::parse(QByteArray::fromStdString(map));
}

// The player ends, rewinds and plays again for the second verse; the end of the second
// ends the hymn at its start.
TEST(QtMediaBackendTest, AOnePassRecordingIsPlayedOncePerVerseWhereSoundCanBeHeard)
{
    if (!QtMediaBackend::hasAudioOutput()) {
        GTEST_SKIP() << "no sound output";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("verse.wav"));
    ASSERT_TRUE(writeTone(path, 1000));
    QtMediaBackend backend;
    HymnAudioStoreDeps deps;
    // The loader answers the same map for whatever hymn it is asked, and its pass length matches
    // the 1000 ms clip written above.
    deps.loadScoreMap = [](QString) { return twoVerseToneMap(1000); };
    deps.recordDelight = [](AppReviewTrigger) {};
    MediaPlaybackStore store(backend, deps);
    HymnTrack track;
    track.id = track.title = QStringLiteral("tone");
    track.hymnId = QStringLiteral("tone");
    track.kind = HymnTrack::kHymn;
    track.uri = QUrl::fromLocalFile(path).toString();
    store.play(track);
    // The score map is loaded by a task, so the verse count is waited for and not read straight
    // after play().
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.verses() == 2; }, 15s)) << "no plan";
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.verse() == 2; }, 10s)) << "the first pass did not end";
    // A verse number of 2 alone would not show that sound goes on; a position past 100 ms shows
    // that the player has really started again.
    EXPECT_TRUE(TestSupport::waitFor([&] { return store.isPlaying() && store.rawPosition() > 100ms; }, 5s))
        << "the second pass did not play";
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.completions() == 1; }, 10s)) << "the second pass did not end";
    // Events run for another 300 ms so that a second end, if one were sent, would arrive before
    // the count is checked.
    TestSupport::pumpEventsFor(300ms);
    EXPECT_EQ(store.completions(), 1) << "one end only";
    EXPECT_EQ(store.verse(), 1);
    EXPECT_FALSE(store.isPlaying());
    EXPECT_EQ(store.rawPosition(), 0ms);
}

TEST(QtMediaBackendTest, AnotherInstrumentGoesOnFromTheSamePlaceWhereSoundCanBeHeard)
{
    if (!QtMediaBackend::hasAudioOutput()) {
        GTEST_SKIP() << "no sound output";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString piano = dir.filePath(QStringLiteral("piano.wav"));
    const QString organ = dir.filePath(QStringLiteral("organ.wav"));
    // Four seconds leave room to play past 1000 ms, change instrument and go on without reaching
    // the end.
    ASSERT_TRUE(writeTone(piano, 4000));
    ASSERT_TRUE(writeTone(organ, 4000));
    QtMediaBackend backend;
    HymnAudioStoreDeps deps;
    deps.loadScoreMap = [](QString) { return twoVerseToneMap(1); };
    MediaPlaybackStore store(backend, deps);
    HymnTrack track;
    track.id = track.title = QStringLiteral("tone");
    track.kind = HymnTrack::kHymn;
    track.instruments
        = HymnInstruments{{kHymnPiano, QUrl::fromLocalFile(piano).toString()}, {kHymnOrgan, QUrl::fromLocalFile(organ).toString()}};
    track.instrument = kHymnPiano;
    // The track starts on the piano's file, so `uri` and `instrument` have to name the same source
    // before play().
    track.uri = *track.instruments.sourceFor(kHymnPiano);
    store.play(track);
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.isPlaying() && store.rawPosition() >= 1000ms; }, 10s));
    // Read after the wait, so it is at least near 1000 ms and can be told apart from a restart at
    // zero.
    const auto before = store.rawPosition();
    TestSupport::runTask(store.selectInstrument(kHymnOrgan));
    // The backend itself is asked here, since the new file has to be loaded and moving before the
    // store's position says anything.
    ASSERT_TRUE(TestSupport::waitFor([&] { return backend.position() > before; }, 5s));
    // 100 ms of slack allows for a seek that lands slightly early: from 1000 ms, anything from 900
    // on passes.
    EXPECT_GE(store.rawPosition(), before - 100ms) << "not from the start";
    EXPECT_TRUE(store.isPlaying());
    EXPECT_EQ(store.track()->instrument, kHymnOrgan);
    store.stopAndClear();
}

TEST(QtMediaBackendTest, BytesThatAreNoAudioFailAndNothingPlays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("broken.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .wav but the content is one repeated byte with no RIFF header, so the
    // content has to decide.
    file.write(QByteArray(4096, '\x5a'));
    file.close();

    QtMediaBackend backend;
    MediaPlaybackStore store(backend);
    QSignalSpy failures(&backend, &MediaBackend::failed);
    store.play(trackOf(path));
    ASSERT_TRUE(TestSupport::waitFor([&] { return failures.count() > 0; }, 15s));
    // On a machine without sound output this still has to be a decoding failure, which keeps the
    // test meaningful there.
    EXPECT_NE(failures.first().first().toString(), QStringLiteral("no audio output device")) << "it never got as far as playing";
    EXPECT_FALSE(store.isPlaying());
    EXPECT_EQ(store.duration(), 0ms);
    EXPECT_EQ(store.completions(), 0);
}
