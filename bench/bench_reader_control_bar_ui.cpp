// The reader control bar on glass over a 1400-pixel-wide page of text: one repaint of the
// whole bar while its backdrop is fresh, one backdrop capture with its blur, and the bar
// rebuilds caused by position reports within one verse (the counter "rebuilds").

#include "bench_widget_main.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_glass.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

using namespace std::chrono_literals;

namespace {

// Lines of verse text, as dense as the reader's.
class BenchPage final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills the whole page with an opaque colour first, then draws a line every 29 pixels from 24
    // down. At a height of 900 that makes 31 lines, the last at 894, so there is text behind the
    // bar at the bottom too.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font = painter.font();
        font.setPixelSize(18);
        painter.setFont(font);
        for (int y = 24; y < height(); y += 29) {
            painter.drawText(24, y,
                QStringLiteral("16 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
                               "should not perish, but have everlasting life."));
        }
    }
};

// Builds the same timing for any chapter: 36 verses that start 10 s apart and end 300 ms before
// the next one starts. Verse 16 gets 15 x 10000 = 150000 to 160000 - 300 = 159700. The last ends
// at 359700, just inside the 360 s duration that BarRig sets.
Task<std::optional<QString>> timing(QString, QString, int)
{
    QString verses;
    for (int v = 1; v <= 36; ++v) {
        // The first argument puts a comma before every verse but the first, which keeps the array
        // valid JSON.
        verses += QStringLiteral("%1{\"v\":%2,\"startMs\":%3,\"endMs\":%4}")
                      .arg(v > 1 ? "," : "")
                      .arg(v)
                      .arg((v - 1) * 10000)
                      .arg(v * 10000 - 300);
    }
    co_return QStringLiteral("{\"format\":\"bible-verse-timing-v1\",\"verses\":[") + verses + QStringLiteral("]}");
}

struct BarRig
{
    BarRig()
    {
        host.resize(1400, 900);
        // Created before the bar, so the bar, a later child of the same host, lies on top of it.
        page = new BenchPage(&host);
        page->setGeometry(host.rect());
        BibleReaderControlBarDeps deps;
        deps.audio = &audio;
        deps.listen = &listen;
        deps.cursor = &cursor;
        deps.ticker = &ticker;
        deps.desktopShell = [] { return true; };
        bar = new BibleReaderControlBar(deps, &host);
        // The glass is taken from the page alone. The page is the bar's sibling, so the bar does
        // not become part of its own backdrop.
        bar->setBackdropSource(page);
        BibleReaderControls controls;
        controls.translationId = QStringLiteral("kjv");
        controls.bookId = QStringLiteral("john");
        controls.previous = [] {};
        controls.next = [] {};
        controls.insights = [](std::optional<QRectF>) {};
        bar->setControls(controls);
        bar->setListenOffered(true);
        // Placed after the controls and the listen offer are set, as both can change the size
        // hint. The bar sits along the bottom edge: a hint of 80 would put its top at 820 in the
        // 900-pixel host.
        bar->setGeometry(0, host.height() - bar->sizeHint().height(), host.width(), bar->sizeHint().height());
        host.show();
        audio.setCurrentTrack(HymnTrack::bibleChapter("bible:kjv:john", "John", "KJV", "john", {"/audio/3.mp3"}, 3));
        audio.setPlaying(true);
        audio.setDuration(360000ms);
        // 155 s lies in verse 16 of the fake timing, the verse that BM_PositionReportsWithinAVerse
        // stays in.
        audio.setPosition(155000ms);
        ticker.advanceInFrames(300ms);
        // Handling one event can post others, so several rounds are run to let the fetched timing
        // and the layout settle before a benchmark reads its starting counts.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
    }

    static BibleAudioCursorDeps cursorDeps()
    {
        BibleAudioCursorDeps deps;
        deps.fetchRaw = timing;
        // Refuses estimated times, which leaves the fake timing as the source of the verse limits.
        deps.mayEstimate = [](const QString &) { return false; };
        return deps;
    }

    QWidget host;
    BenchPage *page = nullptr;
    ManualTickerProvider ticker;
    HymnAudioPlaybackStore audio;
    // Has to be declared after audio, because it is built from it and members are initialised in
    // the order of their declaration.
    BibleAudioCursorController cursor{audio, cursorDeps()};
    BibleListenStore listen;
    BibleReaderControlBar *bar = nullptr;
};

void BM_BarRepaintWithGlass(benchmark::State &state)
{
    BarRig rig;
    // The image is sized in device pixels and then told its ratio, so the bar still paints in its
    // own units: at a ratio of 2 the 1400-wide bar fills 2800 pixels.
    QImage target(rig.bar->size() * rig.bar->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(rig.bar->devicePixelRatioF());
    // An untimed first paint makes the backdrop, and the count is read after it. The "captures"
    // counter thus shows only captures made during the timed repaints; 0 means that all of them
    // reused the first.
    rig.bar->render(&target);
    const int captures = rig.bar->backdrop()->captureCount();
    for (auto _ : state) {
        // Clears the last pass, which would otherwise show through wherever the bar is translucent
        // and build up from one repaint to the next.
        target.fill(Qt::transparent);
        rig.bar->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["captures"] = rig.bar->backdrop()->captureCount() - captures;
}
BENCHMARK(BM_BarRepaintWithGlass)->Unit(benchmark::kMicrosecond);

void BM_BackdropCaptureAndBlur(benchmark::State &state)
{
    BarRig rig;
    ReaderGlassBackdrop *backdrop = rig.bar->backdrop();
    for (auto _ : state) {
        // Marks the backdrop as out of date, so that prepare() has a capture and blur to do in
        // each pass and does not find the last one still fresh.
        backdrop->invalidate();
        backdrop->prepare();
        benchmark::DoNotOptimize(backdrop->image().constBits());
    }
}
BENCHMARK(BM_BackdropCaptureAndBlur)->Unit(benchmark::kMicrosecond);

void BM_PositionReportsWithinAVerse(benchmark::State &state)
{
    BarRig rig;
    // Read once the rig has settled, so the rebuilds from setting up the bar are left out of the
    // difference.
    const int before = rig.bar->rebuildCount();
    std::int64_t reports = 0;
    for (auto _ : state) {
        // Verse 16 runs from 150 s to 159.7 s.
        for (int ms = 150100; ms < 159600; ms += 100) {
            // Goes from 150.1 s to 159.5 s in steps of 0.1 s, which is 95 reports a pass. The jump
            // back at the start of the next pass also stays within the verse, so no report crosses
            // a verse limit.
            rig.audio.setPosition(std::chrono::milliseconds(ms));
            ++reports;
        }
    }
    state.counters["reports"] = double(reports);
    // Like "reports", this is a total over all passes, so the two can be compared directly: it
    // tells how many of those reports made the bar rebuild.
    state.counters["rebuilds"] = rig.bar->rebuildCount() - before;
}
BENCHMARK(BM_PositionReportsWithinAVerse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
