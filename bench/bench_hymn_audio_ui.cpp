// The app-wide player's costs: one position report of a hymn with a verse plan through
// the store and the looper to a listener, and the real player's time from playTrack of a
// local file to its first "playing" report (needs a sound output; skipped without one).

#include "bench_media_backend.h"
#include "bench_widget_main.h"

#include "services/audio/hymn_audio_focus.h"
#include "services/audio/media_backend.h"
#include "services/audio/media_playback_store.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/hymns/hymn_artwork_cache.h"
#include "services/hymns/hymn_score_map.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/qt_media_backend.h"
#include "utils/scheduler.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Measures MediaPlaybackStore from both ends: the cost of one position report, and the delay
// before sound starts. Both benchmarks play a track from benchHymn and answer the score map
// request with benchLoopMap. The first feeds positions by hand through a bench backend and a fake
// scheduler; the second plays a tone written by writeBenchTone on the Qt backend and supplies its
// own iteration times.
Task<std::shared_ptr<const HymnScoreMap>> benchLoopMap()
{
    // The four verses are what the position benchmark checks after play(), and its positions stay
    // below the 50000 ms pass given here.
    co_return HymnScoreMap::parse(QByteArray(R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "audioPasses": 1, "verseCount": 4,
        "passMs": 50000, "loopMs": 50000, "timedFor": [58000], "systems": [], "cursor": []})"));
}

HymnTrack benchHymn(const QString &uri)
{
    HymnTrack track;
    track.id = track.title = QStringLiteral("bench");
    track.hymnId = QStringLiteral("bench");
    track.kind = HymnTrack::kHymn;
    track.uri = uri;
    return track;
}

void BM_PositionReportThroughStoreAndLooper(benchmark::State &state)
{
    BenchMediaBackend backend;
    FakeScheduler scheduler;
    HymnAudioFocus focus;
    MemoryPreferenceStore prefs;
    HymnArtworkCache artwork(HymnArtworkDeps{nullptr, QDir::tempPath() + QStringLiteral("/vellumar-bench-art"), &scheduler});
    HymnAudioStoreDeps deps;
    // deps holds addresses of the locals above, so they must be declared before the store and
    // outlive it.
    deps.prefs = &prefs;
    deps.scheduler = &scheduler;
    deps.focus = &focus;
    deps.artwork = &artwork;
    deps.loadScoreMap = [](QString) { return benchLoopMap(); };
    deps.recordDelight = [](AppReviewTrigger) {};
    MediaPlaybackStore store(backend, deps);
    qint64 seen = 0;
    // The listener reads position and verse on each change, so a report is measured through to a
    // consumer. The sum gives those reads a use.
    QObject::connect(&store, &HymnAudioPlaybackStore::changed, [&] { seen += store.position().count() + store.verse(); });
    store.play(benchHymn(QStringLiteral("/bench/hymn.mp3")));
    // A round of events lets work queued by play() finish before the plan is checked. Without the
    // four-verse plan the loop would time a different path.
    QCoreApplication::processEvents();
    if (store.verses() != 4) {
        state.SkipWithError("no verse plan");
        return;
    }
    qint64 position = 0;
    for (auto _ : state) {
        // Within the first pass: every report re-aims the loop timer.
        position = (position + 250) % 49000;
        backend.report(std::chrono::milliseconds(position));
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_PositionReportThroughStoreAndLooper);

// A mono 16-bit WAV tone, `ms` long.
bool writeBenchTone(const QString &path, int ms)
{
    constexpr quint32 kRate = 22050;
    // For 3000 ms this gives 66150 samples. The product is formed in 32 bits, so ms must stay
    // below about 194000.
    const quint32 samples = kRate * quint32(ms) / 1000;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian by default. The tags use
    // writeRawData because streaming a C string would put a length before it.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus two per
    // sample, 132336 for the 3-second tone.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // The integer types set the field widths: chunk length 16, PCM, one channel, sample rate,
    // 44100 bytes a second, 2 bytes a frame, 16 bits.
    out << quint32(16) << quint16(1) << quint16(1) << kRate << quint32(kRate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << samples * 2;
    for (quint32 i = 0; i < samples; ++i) {
        // A peak of 8000 is about a quarter of the 16-bit range, so the cast cannot overflow.
        out << qint16(std::lround(8000.0 * std::sin(2.0 * M_PI * 440.0 * double(i) / kRate)));
    }
    return out.status() == QDataStream::Ok;
}

// A local 3 s WAV tone on the app's player (Qt's FFmpeg backend unless QT_MEDIA_BACKEND says otherwise).
void BM_PlayTrackOfALocalFileToFirstPlaying(benchmark::State &state)
{
    if (!QtMediaBackend::hasAudioOutput()) {
        state.SkipWithError("no sound output");
        return;
    }
    // Declared first, so the folder is removed after the store and the backend are gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    if (!writeBenchTone(path, 3000)) {
        state.SkipWithError("cannot write the tone");
        return;
    }
    QtMediaBackend backend;
    HymnAudioFocus focus;
    MemoryPreferenceStore prefs;
    HymnArtworkCache artwork(HymnArtworkDeps{nullptr, dir.filePath(QStringLiteral("art")), nullptr});
    HymnAudioStoreDeps deps;
    deps.prefs = &prefs;
    deps.focus = &focus;
    deps.artwork = &artwork;
    deps.loadScoreMap = [](QString) { return benchLoopMap(); };
    deps.recordDelight = [](AppReviewTrigger) {};
    MediaPlaybackStore store(backend, deps);
    const QString uri = QUrl::fromLocalFile(path).toString();
    for (auto _ : state) {
        // The player is cleared before the clock starts, so each iteration begins from a stopped
        // store and the stop is not counted.
        store.stopAndClear();
        QElapsedTimer clock;
        clock.start();
        store.play(benchHymn(uri));
        // Events must be pumped here for the player's reports to arrive; after 10 seconds the
        // attempt counts as failed.
        while (!store.isPlaying() && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!store.isPlaying()) {
            state.SkipWithError("did not play");
            return;
        }
    }
    store.stopAndClear();
}
// With manual time the only figures used are those given to SetIterationTime, in seconds:
// 250,000,000 ns is passed as 0.25.
BENCHMARK(BM_PlayTrackOfALocalFileToFirstPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
