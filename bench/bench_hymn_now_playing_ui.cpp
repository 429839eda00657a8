// The now-playing views on the built-in sample hymn: opening "/now-playing" with the score
// already in memory until its first frame is drawn (the screen made, laid out at 1400 × 900
// and painted once), budget 80 ms, and until the engraved page is ready as well; and the
// repaint that one position report causes in the toaster's card and in the desktop
// panel (the slider and the times, over the cached frame), budget 1 ms each.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/audio/presentation/widgets/desktop_now_playing_panel.h"
#include "features/audio/presentation/widgets/hymn_audio_toaster.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_fill.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_transport.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/hymn_scrub_row.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_score_map.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/desktop_sidebar_store.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>

using namespace std::chrono_literals;

namespace {

// Tries the asset roots in order and returns the bytes of the first copy that opens. With no copy
// anywhere the result is empty, which the rig's ready() later turns into a skipped benchmark.
QByteArray nowPlayingBenchSample(const char *name)
{
    for (const QString &root : BenchSupport::generatedAssets().roots()) {
        QFile file(root + QStringLiteral("/assets/hymns/sample/") + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly)) {
            return file.readAll();
        }
    }
    return QByteArray();
}

// Answers with a null map whatever string it is asked for, so the playback store gets no score
// plan and reads no file while a benchmark runs.
Task<std::shared_ptr<const HymnScoreMap>> nowPlayingBenchNoPlan(QString)
{
    co_return std::shared_ptr<const HymnScoreMap>();
}

// Takes the bundle by value so that the coroutine's frame owns its copy; a reference could dangle
// once the calling lambda has returned.
Task<HymnScoreBundle> nowPlayingBenchCached(HymnScoreBundle bundle)
{
    co_return bundle;
}

// The id doubles as hymnId, and uri repeats the address of the Piano entry, so the chosen
// instrument and the loaded recording agree.
HymnTrack nowPlayingBenchTrack()
{
    HymnTrack track;
    track.id = QStringLiteral("tis_midnight-olive_brow");
    track.title = QStringLiteral("'Tis Midnight and On Olive's Brow");
    track.kind = HymnTrack::kHymn;
    track.hymnId = track.id;
    track.author = QStringLiteral("William Bingham Tappan · Meter L.M.");
    track.instruments = HymnInstruments{{"Piano", "https://host/p.mp3"}, {"Organ", "https://host/o.mp3"}};
    track.instrument = QStringLiteral("Piano");
    track.uri = QStringLiteral("https://host/p.mp3");
    return track;
}

// Holds what the screens and panels point to. The store takes the addresses of prefs and focus, so
// both stand before it: they are built first and destroyed last. A view opened from a rig keeps
// pointers into it and has to go before the rig does.
struct NowPlayingBenchRig
{
    MemoryPreferenceStore prefs;
    HymnAudioFocus focus;
    HymnAudioPlaybackStore store{HymnAudioStoreDeps{&prefs, nullptr, &focus, nullptr, nowPlayingBenchNoPlan, {}}};
    HymnPreferencesStore preferences{prefs};
    DesktopSidebarStore sidebar{prefs};
    FakeClock clock;
    ManualTickerProvider frames;
    HymnScoreBundle bundle;

    // Reads and parses the sample here, before a benchmark loop starts, so the file and the parser
    // stay out of the measured time.
    NowPlayingBenchRig()
    {
        bundle.svg = QString::fromUtf8(nowPlayingBenchSample("tismid.svg"));
        bundle.map = HymnScoreMap::parse(nowPlayingBenchSample("tismid.scoremap.json"));
        bundle.lyrics = QStringLiteral("1. 'Tis midnight, and on Olive's brow\n\n2. 'Tis midnight\n\n3. 'Tis midnight");
        // Set before a screen is opened, because the opening benchmarks look for the score inside
        // the sheet's fill.
        preferences.setPreferredSheetView(HymnSheetView::Sheet);
        store.setCurrentTrack(nowPlayingBenchTrack());
        // Longer than the highest position the repaint loops report (79,800 ms), so those reports
        // stay inside the track.
        store.setDuration(82287ms);
    }

    // "/now-playing" following the loaded sample, laid out at 1400 × 900.
    std::unique_ptr<HymnNowPlayingScreen> openScreen()
    {
        HymnNowPlayingScreen::Deps deps;
        deps.store = &store;
        deps.preferences = &preferences;
        deps.sidebar = &sidebar;
        deps.ticker = &frames;
        // Built anew for the screen, with its own copy of the bundle inside.
        deps.sync = syncDeps();
        auto screen = std::make_unique<HymnNowPlayingScreen>(std::nullopt, std::nullopt, std::move(deps));
        screen->resize(1400, 900);
        return screen;
    }

    // Tests the map for null before using it. The svg can be dereferenced because the constructor
    // has already assigned it, if only with an empty text.
    bool ready() const { return bundle.map && bundle.map->isUsable() && !bundle.svg->isEmpty(); }

    // The score goes into the loader by copy, while clock and frames go as pointers into the rig.
    // The views' time therefore moves only when a benchmark moves it.
    HymnScoreSyncDeps syncDeps()
    {
        HymnScoreSyncDeps deps;
        deps.clock = &clock;
        deps.frames = &frames;
        const HymnScoreBundle cached = bundle;
        deps.loadScore = [cached](QString) { return nowPlayingBenchCached(cached); };
        return deps;
    }
};

// Times making the screen, painting it and checking the result; taking the screen down is left
// out.
void BM_NowPlayingOpenToFirstFrame(benchmark::State &state)
{
    NowPlayingBenchRig rig;
    if (!rig.ready()) {
        state.SkipWithError("no generated sample hymn");
        return;
    }
    // One image serves all turns, so its allocation is not measured.
    QImage target(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = rig.openScreen();
        // render() also works on a widget that was never shown: Qt settles its pending resize and
        // layout first, so both count towards the frame.
        screen->render(&target);
        // Without this check a frame that lacks the score would pass as a very quick result.
        if (!screen->sheet() || !screen->sheet()->fill()->scoreContent()) {
            state.SkipWithError("the score did not show");
            return;
        }
        benchmark::DoNotOptimize(target.bits());
        // Destroying the screen and handling the events it leaves behind happen off the clock;
        // otherwise the next turn would pay for them.
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// The fixed count replaces the library's own search for a number of iterations.
BENCHMARK(BM_NowPlayingOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_NowPlayingOpenUntilThePageIsReady(benchmark::State &state)
{
    NowPlayingBenchRig rig;
    if (!rig.ready()) {
        state.SkipWithError("no generated sample hymn");
        return;
    }
    QImage target(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = rig.openScreen();
        screen->show();
        // The sheet is looked up anew each turn: a rebuild replaces it.
        const auto ready = [&screen] {
            // Sheet, content and view may each still be null while the score is loading, so null
            // at one step simply means not ready yet.
            HymnNowPlayingSheet *sheet = screen->sheet();
            HymnScorePlayerContent *content = sheet ? sheet->fill()->scoreContent() : nullptr;
            return content && content->scoreView() && content->scoreView()->pageReady();
        };
        // Bounds the wait at five seconds, so a page that does not arrive cannot hang the run.
        QElapsedTimer limit;
        limit.start();
        while (!ready() && limit.elapsed() < 5000) {
            // The 5 ms is an upper limit: with nothing pending the call returns at once, and the
            // loop polls ready() again without sleeping.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        screen->render(&target);
        benchmark::DoNotOptimize(target.bits());
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NowPlayingOpenUntilThePageIsReady)->Unit(benchmark::kMillisecond)->Iterations(10);

// What a position report repaints: the scrub row (slider and times) of the card, drawn
// with the card's frame beneath it.
void BM_ToasterRepaintOnAPositionReport(benchmark::State &state)
{
    // ready() is not asked here, since the toaster is given the store, the router and the ticker
    // but not the score bundle.
    NowPlayingBenchRig rig;
    StackRouter router;
    HymnAudioToaster toaster(rig.store, router, &rig.frames);
    toaster.resize(420, 300);
    toaster.setBottomPadding(70);
    toaster.show();
    // The card has slid in (its fade is over).
    rig.frames.advanceInFrames(300ms);
    QCoreApplication::processEvents();
    HymnToasterCard *card = toaster.card();
    QWidget *row = card->scrubRow();
    QImage target(card->size(), QImage::Format_ARGB32_Premultiplied);
    qint64 at = 0;
    for (auto _ : state) {
        // Steps 0, 200, 400 up to 79,800 and back to 0, so two reports in a row never carry the
        // same position.
        at = (at + 200) % 80000;
        rig.store.setPosition(std::chrono::milliseconds(at));
        QPainter painter(&target);
        // The region limits painting to the row's rectangle, and the offset puts it at those same
        // coordinates in the image.
        card->render(&painter, row->geometry().topLeft(), QRegion(row->geometry()));
    }
}
BENCHMARK(BM_ToasterRepaintOnAPositionReport)->Unit(benchmark::kMicrosecond);

void BM_DesktopPanelRepaintOnAPositionReport(benchmark::State &state)
{
    NowPlayingBenchRig rig;
    if (!rig.ready()) {
        state.SkipWithError("no generated sample hymn");
        return;
    }
    DesktopNowPlayingPanel::Deps deps;
    deps.sync = rig.syncDeps();
    deps.preferences = &rig.preferences;
    deps.ticker = &rig.frames;
    DesktopNowPlayingPanel panel(rig.store, deps);
    panel.resize(DesktopNowPlayingPanel::kWidth, 900);
    panel.show();
    QCoreApplication::processEvents();
    QWidget *controls = panel.controls();
    // mapTo() gives the controls' corner in the panel's own coordinates, however deep they are
    // nested, which is what render() expects.
    const QRect dirty(controls->mapTo(&panel, QPoint()), controls->size());
    QImage target(panel.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // One full paint fills the caches before the loop. The inner scope ends this painter, as
        // an image accepts only one active painter at a time.
        QPainter warm(&target);
        panel.render(&warm);
    }
    qint64 at = 0;
    for (auto _ : state) {
        at = (at + 200) % 80000;
        rig.store.setPosition(std::chrono::milliseconds(at));
        QPainter painter(&target);
        // Only the controls' rectangle is drawn again; the rest of the image keeps the warm frame.
        panel.render(&painter, dirty.topLeft(), QRegion(dirty));
    }
}
BENCHMARK(BM_DesktopPanelRepaintOnAPositionReport)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
