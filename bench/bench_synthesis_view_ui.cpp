// The multi-reference synthesis view on its hot paths: one frame of the hub's spokes with
// six satellites (and whether a flow tick repaints any card), the loading list updated by
// each preview of a deep synthesis of six references streamed in 600 deltas, the first frame
// of the Synthesis tab over the finished result, and the word map the view builds once per
// result.

#include "bench_analysis_replies.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/application/analysis/multi_reference_weight_load.h"
#include "features/study/application/analysis/multi_reference_weight_service.h"
#include "features/study/presentation/widgets/analysis/mr_hub_graph.h"
#include "features/study/presentation/widgets/analysis/mr_synthesis_bodies.h"
#include "services/ai/partial_json.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The passages of the canned synthesis, made of the phrases it tints so every one is found.
QString synthesisBenchPassage(const Json &phrases)
{
    // Each phrase must hold a string under "text". The phrases are joined by single spaces in
    // their given order, so each stands unbroken in the passage.
    QStringList parts;
    for (const Json &phrase : phrases) {
        parts << QString::fromStdString(phrase["text"].get<std::string>());
    }
    return parts.join(QLatin1Char(' '));
}

MultiRefTexts synthesisBenchTexts(const Json &output)
{
    MultiRefTexts texts;
    const QStringList labels = streamBenchSentLabels();
    // Labels and references are paired by position: labels[0] gets the text made from
    // references[0], so the output needs at least as many references as there are labels.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        texts.append({labels[i], synthesisBenchPassage(output["references"][size_t(i)]["target_highlights"])});
    }
    return texts;
}

// One spoke for each sent label, in the same order as the texts, all in the primary colour.
QList<MrSpoke> synthesisBenchSpokes()
{
    QList<MrSpoke> spokes;
    for (const QString &label : streamBenchSentLabels()) {
        spokes.append({label, AppColors::primary()});
    }
    return spokes;
}

void BM_SynthesisHubSpokesFrameSixSatellites(benchmark::State &state)
{
    ScopedMotionPolicy animated(true);
    // Time moves only when advance() is called, which makes the number of ticks exact. Declared
    // before the graph, the provider is destroyed after it, so the graph's pointer stays valid.
    ManualTickerProvider frames;
    MrHubGraph graph(QStringLiteral("John 3:16"), synthesisBenchSpokes(), 2, {}, nullptr, &frames);
    graph.resize(420, int(mrHubBoxHeight(6)));
    graph.show();
    // Lets the paints caused by showing the graph happen before the counts are taken, so that they
    // are not put down to the ticks.
    QCoreApplication::processEvents();
    // The first satellite and the hub stand for the cards; the spokes layer is counted apart,
    // since it is the part expected to repaint on a flow tick.
    const int cardPaints = graph.satelliteCards().at(0)->paintCount() + graph.hubCard()->paintCount();
    const int layerPaints = graph.spokesLayer()->paintCount();
    for (int i = 0; i < 30; ++i) {
        frames.advance(16ms);
        // Events are processed after each tick because Qt merges pending update requests: 30 ticks
        // in a row could otherwise end in a single paint.
        QCoreApplication::processEvents();
    }
    state.counters["layer_paints_30_ticks"] = graph.spokesLayer()->paintCount() - layerPaints;
    state.counters["card_paints_30_ticks"] = graph.satelliteCards().at(0)->paintCount() + graph.hubCard()->paintCount() - cardPaints;

    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    // A copy of the layer's painter, so moving its flow below leaves the widget as it was and the
    // drawing is timed without the widget's own paint handling.
    MrHubPainter painter = graph.spokesLayer()->painter();
    BenchSupport::PassTimes frame;
    for (auto _ : state) {
        // Moves the flow by a hundredth and wraps it below 1, so about 100 passes go once round
        // and the passes draw different phases.
        painter.flow = std::fmod(painter.flow + 0.01, 1.0);
        image.fill(Qt::transparent);
        // Started after the fill, so the frame counters cover the drawing alone, while the
        // library's own time includes the clearing too.
        frame.start();
        QPainter canvas(&image);
        painter.paint(canvas);
        // Ends the painting inside the timed span, before the image is cleared for the next pass.
        canvas.end();
        frame.stop();
    }
    // These counters are in milliseconds, although the library's time for this benchmark is shown
    // in microseconds.
    frame.report(state, "frame");
}
BENCHMARK(BM_SynthesisHubSpokesFrameSixSatellites)->Unit(benchmark::kMicrosecond);

void BM_SynthesisLoadingBodyPerPreview600Deltas(benchmark::State &state)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    const Json output = streamBenchSynthesisOutput();
    const QString source = synthesisBenchPassage(output["source_highlights"]);
    const MultiRefTexts texts = synthesisBenchTexts(output);
    const QStringList sent = streamBenchSentLabels();
    // The previews the view would be given, decoded once, outside the measured part.
    QList<MultiReferenceWeight> previews;
    // Each parse takes all the text so far, not the new delta alone: the third one reads deltas
    // one to three.
    QString gathered;
    for (const QString &delta : streamBenchDeltas(toJsonString(output), 600)) {
        gathered += delta;
        // Text that does not parse yet gives no preview, and neither does a partial result that
        // fromJson throws on. The previews can therefore be fewer than the 600 deltas, which is
        // why their number is reported.
        if (const std::optional<Json> partial = parsePartialJsonMap(gathered)) {
            try {
                previews.append(
                    MultiReferenceSentLabels::withSentLabels(MultiReferenceWeight::fromJson(filterPartialAnalysis(*partial)), sent));
            } catch (const std::exception &) { }
        }
    }
    BenchSupport::PassTimes perPreview;
    int cards = 0;
    for (auto _ : state) {
        // A new body for each pass, so every pass goes through the same growth from the empty
        // loading list to the last preview.
        MrLoadingBody body(QStringLiteral("John 3:16"), 6, nullptr, &frames);
        body.resize(420, 900);
        body.show();
        // The state before any preview has come. It is left out of the preview counters but is
        // part of the library's time.
        body.update(source, texts, nullptr);
        for (const MultiReferenceWeight &preview : previews) {
            perPreview.start();
            body.update(source, texts, &preview);
            // The size hint is asked for inside the timed span so its cost counts with the update.
            // No events are processed between previews, so painting left to the event loop is not
            // in these figures.
            benchmark::DoNotOptimize(body.sizeHint());
            perPreview.stop();
        }
        cards = int(body.cardIdentities().size());
    }
    state.counters["previews"] = double(previews.size());
    state.counters["cards"] = cards;
    perPreview.report(state, "preview");
}
// Five passes are fixed because one pass already times every preview: 600 previews would give
// 3,000 samples.
BENCHMARK(BM_SynthesisLoadingBodyPerPreview600Deltas)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SynthesisResultBodyFirstFrame(benchmark::State &state)
{
    const Json output = streamBenchSynthesisOutput();
    const MultiReferenceWeight weight
        = MultiReferenceSentLabels::withSentLabels(MultiReferenceWeight::fromJson(output), streamBenchSentLabels());
    const QString source = synthesisBenchPassage(output["source_highlights"]);
    const MultiRefTexts texts = synthesisBenchTexts(output);
    QImage image(420, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes first;
    for (auto _ : state) {
        // Covers building the body, sizing it and drawing it. The body is destroyed after stop(),
        // so only the library's time includes taking it down.
        first.start();
        MrSynthesisBody body(QStringLiteral("John 3:16"), source, weight, texts, 2, [](std::optional<int>) {});
        body.resize(420, 900);
        image.fill(Qt::transparent);
        // render() draws a widget that was never shown, so no window or event loop turn is needed
        // for this frame.
        body.render(&image);
        first.stop();
    }
    first.report(state, "first_frame");
}
BENCHMARK(BM_SynthesisResultBodyFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SynthesisMapBuild(benchmark::State &state)
{
    // What the view does once per result (its tests hold it to once): the word map's layout and graph
    // of the canned synthesis's six references.
    const Json output = streamBenchSynthesisOutput();
    const MultiReferenceWeight weight
        = MultiReferenceSentLabels::withSentLabels(MultiReferenceWeight::fromJson(output), streamBenchSentLabels());
    QList<AnalysisPassageInput> references;
    for (const auto &[label, text] : synthesisBenchTexts(output)) {
        // The references differ in label and text only; all of them carry the same relation and
        // the same place in Romans.
        references.append({label, text, QStringLiteral("Support"), QStringLiteral("romans"), 5, 8});
    }
    const AnalysisPassageInput source{
        QStringLiteral("John 3:16"), synthesisBenchPassage(output["source_highlights"]), QString(), QStringLiteral("john"), 3, 16};
    int nodes = 0;
    for (auto _ : state) {
        // The spec is made anew in each pass, so the figure is for layout and graph together.
        const AnalysisOrbitSpec spec = synthesisOrbitSpec(references, weight, source);
        const std::shared_ptr<const OrbitGraph> graph = buildAnalysisOrbitGraph(spec);
        nodes = int(graph->nodes().size());
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_SynthesisMapBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
