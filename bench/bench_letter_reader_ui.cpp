// The letter reader over a 300-paragraph letter in twelve sections, its data in memory:
// the first painted frame at 1400 × 900 and at 420 × 860, a new reading size laid out
// again, building the anchors of 300 paragraphs, a scroll frame with the rail, and a tick
// of the player's position (same track and clip), which must rebuild nothing.

#include "bench_widget_main.h"

#include "features/letters/presentation/screens/reader/letter_reader_screen.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QPainter>

#include <functional>

namespace {

LetterBody benchReaderBody(bool labelled)
{
    LetterBody body;
    body.id = QStringLiteral("bench");
    body.title = QStringLiteral("Bench letter");
    body.author = QStringLiteral("Clement of Rome");
    for (int i = 0; i < 12; ++i) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(i);
        if (labelled) {
            section.label = QStringLiteral("Chapter %1").arg(i + 1);
        }
        for (int j = 0; j < 25; ++j) {
            section.paragraphs << QStringLiteral(
                "Owing, dear brethren, to the sudden and successive calamitous events which have happened to ourselves, we feel that "
                "we have been somewhat tardy in turning our attention to the points respecting which you consulted us (%1.%2).")
                                      .arg(i)
                                      .arg(j);
        }
        body.sections << section;
    }
    return body;
}

struct BenchReaderData
{
    LetterLibrary library;
    LetterBody body;
};

QCoro::Task<LetterLibrary> benchReaderCatalog(BenchReaderData *data)
{
    co_return LetterLibrary(data->library);
}

QCoro::Task<> benchReaderNothing()
{
    co_return;
}

QCoro::Task<> benchReaderRecord(QString)
{
    co_return;
}

QCoro::Task<std::optional<LetterBody>> benchReaderBodyStep(BenchReaderData *data, Letter)
{
    co_return std::optional<LetterBody>(data->body);
}

QCoro::Task<std::optional<QHash<QString, QStringList>>> benchReaderTopics()
{
    co_return std::nullopt;
}

LetterReaderLoadSteps benchReaderSteps(BenchReaderData &data)
{
    using namespace std::placeholders;
    LetterReaderLoadSteps steps;
    steps.loadCatalog = std::bind(benchReaderCatalog, &data);
    steps.loadCatalogFull = std::bind(benchReaderCatalog, &data);
    steps.recordRecent = benchReaderRecord;
    steps.initializeLinks = benchReaderNothing;
    steps.initializeTags = benchReaderNothing;
    steps.loadBody = std::bind(benchReaderBodyStep, &data, _1);
    steps.topicAssociations = benchReaderTopics;
    return steps;
}

struct BenchReaderRig
{
    BenchReaderRig()
        : reading(prefs)
    {
        Letter letter;
        letter.id = QStringLiteral("bench");
        letter.title = QStringLiteral("Bench letter");
        letter.author = QStringLiteral("Clement of Rome");
        letter.tradition = QStringLiteral("Early Church");
        data.library.letters << letter;
        data.body = benchReaderBody(true);
    }

    std::unique_ptr<LetterReaderScreen> open(QSize size)
    {
        LetterReaderScreen::Deps deps;
        deps.letterId = QStringLiteral("bench");
        deps.steps = benchReaderSteps(data);
        deps.reading = &reading;
        deps.navStore = &nav;
        deps.audio = &audio;
        deps.ticker = &frames;
        auto screen = std::make_unique<LetterReaderScreen>(deps);
        screen->resize(size);
        screen->show();
        return screen;
    }

    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading;
    BottomNavVisibilityStore nav;
    HymnAudioPlaybackStore audio;
    ManualTickerProvider frames;
    BenchReaderData data;
};

void benchReaderFirstFrame(benchmark::State &state, QSize size)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = rig.open(size);
        QCoreApplication::processEvents();
        screen->page()->ensureLayout();
        QPainter painter(&frame);
        screen->render(&painter);
        painter.end();
        state.PauseTiming();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_LetterReaderFirstFrameWide(benchmark::State &state)
{
    benchReaderFirstFrame(state, QSize(1400, 900));
}
BENCHMARK(BM_LetterReaderFirstFrameWide)->Unit(benchmark::kMillisecond);

void BM_LetterReaderFirstFrameNarrow(benchmark::State &state)
{
    benchReaderFirstFrame(state, QSize(420, 860));
}
BENCHMARK(BM_LetterReaderFirstFrameNarrow)->Unit(benchmark::kMillisecond);

void BM_LetterReaderFontSizeChange(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    auto screen = rig.open(QSize(1400, 900));
    QCoreApplication::processEvents();
    screen->page()->ensureLayout();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        rig.reading.setFontSize(large ? 24 : 17);
        screen->page()->ensureLayout();
    }
}
BENCHMARK(BM_LetterReaderFontSizeChange)->Unit(benchmark::kMillisecond);

void BM_LetterReaderBuildAnchors300(benchmark::State &state)
{
    const LetterBody body = benchReaderBody(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildLetterReaderAnchors(body, {}));
    }
}
BENCHMARK(BM_LetterReaderBuildAnchors300)->Unit(benchmark::kMicrosecond);

void BM_LetterReaderScrollFrameWithRail(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    auto screen = rig.open(QSize(1400, 900));
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        screen->page()->ensureLayout();
    }
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    double offset = 0.0;
    const double extent = screen->page()->maxScrollExtent();
    for (auto _ : state) {
        offset = offset + 40.0 > extent ? 0.0 : offset + 40.0;
        screen->page()->jumpTo(offset);
        QPainter painter(&frame);
        screen->render(&painter);
    }
}
BENCHMARK(BM_LetterReaderScrollFrameWithRail)->Unit(benchmark::kMillisecond);

void BM_LetterReaderAudioPositionTick(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchReaderRig rig;
    auto screen = rig.open(QSize(1400, 900));
    QCoreApplication::processEvents();
    screen->page()->ensureLayout();
    HymnTrack track;
    track.id = QStringLiteral("letter:bench");
    track.kind = HymnTrack::kLetter;
    rig.audio.setCurrentTrack(track);
    rig.audio.setQueueIndex(4);
    const int builds = screen->rowBuilds();
    const int follows = screen->narrationFollowCalls();
    qint64 ms = 0;
    for (auto _ : state) {
        ms += 200;
        rig.audio.setPosition(std::chrono::milliseconds(ms));
    }
    state.counters["row_builds"] = double(screen->rowBuilds() - builds);
    state.counters["follow_calls"] = double(screen->narrationFollowCalls() - follows);
}
BENCHMARK(BM_LetterReaderAudioPositionTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
