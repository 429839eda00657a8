// The interpretive-synthesis board: a frame of the game while a swatch is dragged, the
// streaming board's rebuild per preview, a frame of each flourish at 1400 × 900, and the
// analysis requests that `warm` then `load` of one verse make on the emulator.

#include "bench_ai_backend.h"
#include "bench_support.h"
#include "bench_widget_main.h"
#include "emu_analysis_replies.h"

#include "features/devotional/application/devotional_synthesis_loader.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_game.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"
#include "features/study/application/analysis/interpretive_weight_service.h"
#include "services/preferences/preference_store.h"
#include "shared/state/interpretive_sense_color.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// The phrases in benchHighlights() are found word for word in this text, so a change to the verse
// has to be carried over to them.
const QString kBenchVerse = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in "
                                           "him should not perish, but have everlasting life.");

// The three figures add up to 100. The order matters too: the streaming benchmark takes the first
// one, two or three entries of this list and of benchHighlights() together.
QList<DevotionalSenseItem> benchSenses()
{
    return {{QStringLiteral("literal"), QStringLiteral("Literal"), 48}, {QStringLiteral("typological"), QStringLiteral("Typological"), 32},
        {QStringLiteral("symbolic"), QStringLiteral("Symbolic"), 20}};
}

// Each entry pairs a phrase of kBenchVerse with the id of a sense from benchSenses(), in the same
// order, so that cutting both lists to the same length leaves no highlight without its sense.
QList<ReferenceHighlight> benchHighlights()
{
    return {{QStringLiteral("God so loved the world"), QStringLiteral("literal")},
        {QStringLiteral("his only begotten Son"), QStringLiteral("typological")},
        {QStringLiteral("everlasting life"), QStringLiteral("symbolic")}};
}

// Sends the event straight to `target`, whose handler has run by the time this returns. The held
// buttons are those down after the event: the left one for a press or a move, none for a release.
// A move with no button held would not read as a drag.
void benchMouse(QWidget *target, QEvent::Type type, QPoint local)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// One frame of a drag: the pointer moves, the game repaints what the carried circle left
// and reached.
void BM_SynthesisGameDragFrame(benchmark::State &state)
{
    BenchSupport::target(state, "frame_max_ms", 2);
    QWidget window;
    window.resize(1400, 900);
    auto *column = new QVBoxLayout(&window);
    auto *game = new DevotionalSynthesisGame(benchSenses(), QStringLiteral("John 3:16"), kBenchVerse, benchHighlights(), {}, true, &window);
    column->addWidget(game);
    window.show();
    // Lets the window be shown and laid out first, since the swatch's centre is taken from its
    // geometry just below.
    QCoreApplication::processEvents();
    QWidget *swatch = game->swatchFor(interpretiveSenseColor(QStringLiteral("symbolic")));
    benchMouse(swatch, QEvent::MouseButtonPress, swatch->rect().center());
    // The press and this first move come before the loop, so picking up the swatch is not counted
    // as a frame.
    benchMouse(swatch, QEvent::MouseMove, swatch->rect().center() + QPoint(0, 30));
    BenchSupport::PassTimes passes;
    int step = 0;
    for (auto _ : state) {
        passes.start();
        // Relative to the swatch's centre, x runs from -100 to 99 and y from 40 to 339, each
        // wrapping on its own: step 0 is at (-100, 40) and step 250 at (-50, 290). The path
        // repeats after 600 steps, and now and then a wrap makes one long jump.
        benchMouse(swatch, QEvent::MouseMove, swatch->rect().center() + QPoint((step % 200) - 100, 40 + step % 300));
        // The frame the window paints: only the regions the move left dirty.
        QCoreApplication::processEvents();
        passes.stop();
        ++step;
    }
    // Ends the drag while the window and game still exist, outside the timed passes.
    benchMouse(swatch, QEvent::MouseButtonRelease, swatch->rect().center());
    passes.report(state, "frame");
}
BENCHMARK(BM_SynthesisGameDragFrame)->Unit(benchmark::kMillisecond);

// One preview arriving: the card re-tinted and a row added or kept.
void BM_SynthesisStreamingBoardPreview(benchmark::State &state)
{
    QWidget window;
    window.resize(1400, 900);
    auto *column = new QVBoxLayout(&window);
    ManualTickerProvider ticker;
    SynthesisPreview preview{benchHighlights().mid(0, 1), QStringLiteral("John 3:16"), kBenchVerse, benchSenses().mid(0, 1)};
    auto *board = new DevotionalSynthesisStreamingBoard(preview, &window, &ticker);
    column->addWidget(board);
    window.show();
    QCoreApplication::processEvents();
    BenchSupport::PassTimes passes;
    int n = 0;
    for (auto _ : state) {
        // The count runs 1, 2, 3, 1 and so on. The first pass keeps the single row the board was
        // made with, the next two add one each, and the return to 1 drops two, so the passes mix
        // growing and shrinking boards.
        const int count = 1 + (n++ % 3);
        SynthesisPreview next{benchHighlights().mid(0, count), QStringLiteral("John 3:16"), kBenchVerse, benchSenses().mid(0, count)};
        passes.start();
        board->setPreview(next);
        // The order makes the pass cover the whole rebuild: widgets released with deleteLater()
        // are destroyed, the layout requests are then carried out, and repaint() paints at once
        // instead of queueing an update. Without these calls that work would wait for the event
        // loop, outside the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.repaint();
        passes.stop();
    }
    passes.report(state, "rebuild");
}
BENCHMARK(BM_SynthesisStreamingBoardPreview)->Unit(benchmark::kMillisecond);

// A frame of each flourish mid-count, painted at 1400 × 900.
void BM_FlourishFrame(benchmark::State &state)
{
    const bool overlay = state.range(0) == 1;
    QWidget window;
    window.resize(1400, 900);
    ManualTickerProvider ticker;
    QWidget *flourish = nullptr;
    AnimationController *controller = nullptr;
    if (overlay) {
        auto *view = new DevotionalStepFlourishView(6, 7, 1, 2, 3, {}, &window, &ticker);
        flourish = view;
        controller = view->controller();
    } else {
        auto *card = new DevotionalStepFlourishCard(6, 7, 1, 2, 3, {}, &window, &ticker);
        // No layout holds the card, so it is given the window's full width and the height it asks
        // for.
        card->setGeometry(0, 0, 1400, card->sizeHint().height());
        flourish = card;
        controller = card->controller();
    }
    window.show();
    QCoreApplication::processEvents();
    QPixmap frame(window.size());
    BenchSupport::PassTimes passes;
    int n = 0;
    for (auto _ : state) {
        passes.start();
        ticker.advance(std::chrono::milliseconds(16));
        // Time moves only through advance(), 16 ms per pass however long the painting takes. A
        // finished count is started again from 0, so a long run does not end up painting a
        // flourish at rest.
        if (controller->isCompleted()) {
            controller->forward(0);
        }
        window.render(&frame);
        passes.stop();
        ++n;
    }
    benchmark::DoNotOptimize(flourish);
    passes.report(state, "frame");
}
BENCHMARK(BM_FlourishFrame)->Arg(0)->Arg(1)->ArgNames({"overlay"})->Unit(benchmark::kMillisecond);

// The service is a local of this coroutine and lives in its frame until the awaited analysis ends.
// Returning the task of generate() from a plain function would destroy the service while that task
// might still need it.
Task<InterpretiveWeight> benchInterpretiveWeight(InterpretiveWeightDeps deps,
    std::function<void(const InterpretiveWeight &)> onPartial, QString reference, QString text, QString translationId, bool force)
{
    const InterpretiveWeightService service(deps);
    Task<InterpretiveWeight> analysis
        = service.generate(std::move(onPartial), std::move(reference), std::move(text), std::move(translationId), force);
    co_return co_await analysis;
}

// Wraps the loader's shared future in a task that runToEnd() can drive. The future is taken by
// value, so the frame keeps its own handle on the result.
Task<DevotionalSynthesisData> benchAwaitBoard(SharedFuture<DevotionalSynthesisData> future)
{
    co_return co_await future;
}

// `warm` then `load` of one verse over the emulator's canned analysis: the requests it made.
void BM_SynthesisWarmThenLoadRequests(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    BenchAiBackend backend;
    // The local backend's canned reply for the verse, streamed in a few pieces.
    const QString text
        = BenchSupport::runToEnd(BenchSupport::generatedBibles().getVerse(QStringLiteral("john"), 3, 16, QStringLiteral("kjv")));
    backend.streamEveryGeneration(
        EmuAnalysisReplies::interpretiveOutput(Json{{"passage_ref", "John 3:16"}, {"passage_text", ("John 3:16 — " + text).toStdString()}}), 6);
    const int verse = 16;
    int requests = 0;
    int boards = 0;
    for (auto _ : state) {
        // Each pass starts with this memory cleared and with an empty preference store, so that an
        // analysis left by the pass before does not answer in place of a request.
        InterpretiveWeightService::forgetMemoryForTesting();
        MemoryPreferenceStore prefs;
        DevotionalSynthesisLoaderDeps deps;
        deps.bible = &BenchSupport::generatedBibles();
        // `prefs` and `backend` are captured by reference. Both are declared before the loader and
        // so outlive it; moving `prefs` below the loader would break that.
        deps.generate = [&backend, &prefs](std::function<void(const InterpretiveWeight &)> onPartial, QString reference, QString text,
                            QString translationId, bool force) {
            return benchInterpretiveWeight(InterpretiveWeightDeps{&prefs, backend.ai.get()}, std::move(onPartial), std::move(reference),
                std::move(text), std::move(translationId), force);
        };
        DevotionalSynthesisLoader loader(deps);
        // The backend serves all the passes and its count keeps growing, so the pass is measured
        // as a difference: 3 before and 4 after is one request. The count is read before `warm`,
        // which may already send one.
        const int before = backend.emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
        loader.warm(QStringLiteral("john"), 3, false, QStringLiteral("kjv"), verse);
        // `load` follows at once with the same arguments as `warm`. If the two share one analysis,
        // the difference taken below is 1.
        const DevotionalSynthesisData data
            = BenchSupport::runToEnd(benchAwaitBoard(loader.load(QStringLiteral("john"), 3, false, QStringLiteral("kjv"), verse)));
        boards += int(data.senses.size());
        requests = backend.emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")) - before;
    }
    state.counters["analysis_requests"] = requests;
    // The senses are summed over the passes and averaged here, so four boards of three senses give
    // 12 / 4 = 3. `analysis_requests` is the figure of the last pass alone.
    state.counters["board_senses"] = double(boards) / double(state.iterations());
}
// The number of passes is fixed at four instead of being left to the library to choose from the
// timing.
BENCHMARK(BM_SynthesisWarmThenLoadRequests)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
