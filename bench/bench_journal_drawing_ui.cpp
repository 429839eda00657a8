// The journal's sketch pad and new-entry sheet: a drag move repainted over 300 finished
// strokes of 200 points on a 1400 × 900 pad, the capture of a 1400 × 800 canvas at 2.5
// pixels per point with its PNG encoding, and the new-entry sheet's first frame with its
// three rings turning.

#include "bench_support.h"
#include "bench_widget_main.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_drawing_screen.h"
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"
#include "services/preferences/preference_store.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using BenchSupport::PassTimes;

// Qt reports a move with no button of its own but with the left one held, and a release with the
// left button but none held; the two values follow that. sendEvent returns after the handlers have
// run, so the event can live on the stack.
void benchDrawingMouse(QWidget *target, QEvent::Type type, QPointF pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// 300 finished strokes of 200 points each, wandering over the canvas.
void benchFillStrokes(JournalDrawingScreen &screen)
{
    // The strokes are placed by the canvas's present size, so it must be laid out first, and both
    // sides must exceed 80 for the remainders to work. On a canvas 1400 wide, stroke 40 is centred
    // at 40 + 1480 % 1320 = 200.
    const QSize size = screen.canvas()->size();
    for (int s = 0; s < 300; ++s) {
        screen.strokes().setWidth(JournalDrawing::kWidths[std::size_t(s % 3)]);
        screen.strokes().setInk(Color::rgb(JournalDrawing::kInks[std::size_t(s % 5)]));
        const double cx = 40 + (s * 37) % (size.width() - 80);
        const double cy = 40 + (s * 53) % (size.height() - 80);
        screen.strokes().begin(QPointF(cx, cy));
        // begin sets the first point and these 199 calls add the rest, making 200. Points stay
        // within 30 of the centre on each axis, so none comes nearer than 10 to an edge.
        for (int p = 1; p < 200; ++p) {
            screen.strokes().extend(QPointF(cx + 30 * std::sin(p * 0.07 + s), cy + 30 * std::cos(p * 0.05 + s)));
        }
    }
    // The strokes went straight into the model without mouse events, so the canvas has to be told
    // that they changed.
    screen.canvas()->strokesReplaced();
}

void BM_DrawingDragRepaint(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    JournalStore journal(&prefs);
    JournalDrawingScreen screen(JournalDrawingDeps{&journal});
    screen.resize(1400, 900);
    screen.show();
    QCoreApplication::processEvents();
    benchFillStrokes(screen);
    // Paints the 300 finished strokes once before timing, so the first measured move does not
    // carry that cost.
    screen.repaint();
    JournalDrawingCanvas *canvas = screen.canvas();
    // The press opens one stroke that all the timed moves extend; it is released only after the
    // report.
    benchDrawingMouse(canvas, QEvent::MouseButtonPress, QPointF(100, 100));
    double x = 100;
    PassTimes moves;
    for (auto _ : state) {
        // Moves 3 to the right each time, from 103 up to 1201, then starts again at 100. The fixed
        // 400 passes go round once and keep the length of the growing stroke the same in every
        // run.
        x = x > 1200 ? 100 : x + 3;
        moves.start();
        benchDrawingMouse(canvas, QEvent::MouseMove, QPointF(x, 100 + 40 * std::sin(x / 50)));
        // The window paints what the move left dirty.
        QCoreApplication::processEvents();
        moves.stop();
    }
    moves.report(state, "move");
    benchDrawingMouse(canvas, QEvent::MouseButtonRelease, QPointF(x, 100));
}
BENCHMARK(BM_DrawingDragRepaint)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_DrawingCaptureAndEncode(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    JournalStore journal(&prefs);
    JournalDrawingScreen screen(JournalDrawingDeps{&journal});
    screen.resize(1400, 900);
    screen.show();
    QCoreApplication::processEvents();
    // The canvas is resized before it is filled, because the strokes are spread over the size it
    // has at that moment.
    screen.canvas()->setFixedSize(1400, 800);
    QCoreApplication::processEvents();
    benchFillStrokes(screen);
    PassTimes capture;
    PassTimes encode;
    for (auto _ : state) {
        capture.start();
        // At 2.5 pixels per point, the 1400 × 800 canvas gives a picture of 3500 × 2000. Capture
        // and encoding have separate timers, so a slowdown shows in the step that caused it.
        const QImage picture = screen.canvas()->capture(JournalDrawing::kCapturePixelRatio);
        capture.stop();
        encode.start();
        const QByteArray png = encodeJournalDrawingPng(picture);
        encode.stop();
        benchmark::DoNotOptimize(png);
    }
    capture.report(state, "capture");
    encode.report(state, "encode");
}
BENCHMARK(BM_DrawingCaptureAndEncode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NewEntrySheetFirstFrame(benchmark::State &state)
{
    ManualTickerProvider frames;
    for (auto _ : state) {
        _NewJournalEntrySheet sheet(nullptr, &frames);
        sheet.resize(640, sheet.sizeHint().height());
        sheet.show();
        // Moves the rings on by one 16 ms frame before the grab, so the picture shows them turning
        // and not at their start.
        frames.advance(std::chrono::milliseconds(16));
        benchmark::DoNotOptimize(sheet.grab());
        // Hiding the sheet is left out of the time. Its destruction comes after the timer resumes
        // and is counted.
        state.PauseTiming();
        sheet.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewEntrySheetFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
