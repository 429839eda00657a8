// The weighed pair of passages on its hot paths, John 3:14-15 against Numbers 21:8-9 as the
// generated text reads them: a weighing of four dimensions streamed from the emulator in
// 300 deltas 2 ms apart into the view (each event-loop turn that rebuilt it timed, and how
// many rebuilds a stream took), one frame of the header's two-node edge, and the first
// frame of the view over the finished weighing kept on the device by an earlier run.

#include "bench_analysis_replies.h"
#include "bench_analysis_view.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/reference_weight.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Two-word phrases of `text`, every third pair of words, as the weighing tints them.
Json pairBenchHighlights(const QString &text, int count)
{
    // Splitting on runs of white space leaves no empty words, so pairs are made of real words. The
    // pairs start at words 0, 3, 6 and so on, and the loop ends at `count` pairs or when a pair
    // would run past the end: eight pairs need 23 words, and a shorter text gives fewer.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    static const char *const dimensions[] = {"typology", "verbal", "theme", "doctrine"};
    Json highlights = Json::array();
    for (int i = 0; i + 1 < words.size() && int(highlights.size()) < count; i += 3) {
        // The dimension is picked from the size before the new entry is added, so the first pair
        // is typology, the fourth doctrine and the fifth typology again.
        highlights.push_back(
            {{"text", (words[i] + QLatin1Char(' ') + words[i + 1]).toStdString()}, {"dimension", dimensions[highlights.size() % 4]}});
    }
    return highlights;
}

// Prepares one weighing from end to end: the constructor fills the arguments, builds the reply
// from the verses themselves and hands it to the emulator, and view() makes views that ask for it.
// The views get pointers to this object's members, so the rig has to outlive each of them.
struct PairBenchRig : BenchAnalysisRig
{
    PairBenchRig()
    {
        args.type = ReferenceType::typology;
        args.sourceBookId = QStringLiteral("john");
        args.sourceChapter = 3;
        args.sourceVerse = 14;
        args.sourceVerseEnd = 15;
        args.sourceRef = QStringLiteral("John 3:14-15");
        args.targetBookId = QStringLiteral("numbers");
        args.targetChapter = 21;
        args.targetVerse = 8;
        args.targetVerseEnd = 9;
        args.targetRef = QStringLiteral("Numbers 21:8-9");
        args.translationId = QStringLiteral("kjv");
        // The translation is resolved first and both passages are read in it, since the highlights
        // below are phrases cut from that very text.
        const QString translation = resolveAnalysisTranslation(args.translationId);
        const QString source = BenchSupport::runToEnd(text.getVerseRange(QStringLiteral("john"), 3, 14, 15, translation));
        const QString target = BenchSupport::runToEnd(text.getVerseRange(QStringLiteral("numbers"), 21, 8, 9, translation));
        Json dimensions = Json::array();
        static const char *const keys[] = {"typology", "verbal", "theme", "doctrine"};
        // The shares add up to 100 and run parallel to the keys above, so both arrays have to keep
        // the same order and length.
        static const int percents[] = {45, 25, 20, 10};
        for (int i = 0; i < 4; ++i) {
            dimensions.push_back({{"key", keys[i]}, {"percent", percents[i]}, {"note", streamBenchProse(40 + i, 200)}});
        }
        Json evidence = Json::object();
        for (const char *key : {"lexical", "structural", "intertextual", "theological"}) {
            // The length of the key gives each entry a different first argument: 7, 10, 12 and 11.
            evidence[key] = streamBenchProse(int(std::string(key).size()), 160);
        }
        const Json output{{"summary", streamBenchProse(7, 400)}, {"dimensions", dimensions},
            {"source_highlights", pairBenchHighlights(source, 8)}, {"target_highlights", pairBenchHighlights(target, 8)},
            {"evidence", evidence}};
        // The returned count is kept because the stream benchmark passes it on with the rig.
        deltas = backend.streamEveryGeneration(output, 300, 2);
    }

    std::unique_ptr<ReferenceWeightView> view()
    {
        ReferenceWeightView::Deps deps;
        deps.load.service = AnalysisServiceDeps{&prefs, backend.ai.get()};
        deps.load.text = &text;
        deps.load.activity = &activity;
        // The hooks that would reach outside the view do nothing here, so their work cannot enter
        // the timings.
        deps.load.prefetchVoices = [](QList<ConsensusPassage>) {};
        deps.load.reviewMoment = [] {};
        deps.ticker = &frames;
        // An empty widget takes the place of the voices section. It is created with the given
        // parent, which then owns it.
        deps.voices = [](QList<ConsensusPassage>, QWidget *parent) { return new QWidget(parent); };
        return std::make_unique<ReferenceWeightView>(
            args, [] {}, QStringLiteral("rw:bench"), std::move(deps));
    }

    ReferenceWeightArgs args;
    int deltas = 0;
};

void BM_ReferenceWeightStream300Deltas(benchmark::State &state)
{
    // Checked before the rig is made, because the rig's constructor already reads verses.
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    PairBenchRig rig;
    benchAnalysisStream(state, rig, rig.deltas, [&rig] { return rig.view(); });
}
// The pass count is fixed at three because a pass is long: 300 deltas 2 ms apart take at least 600
// ms.
BENCHMARK(BM_ReferenceWeightStream300Deltas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReferenceWeightEdgeFrame(benchmark::State &state)
{
    // Stays in force until the function returns, so it already holds when the graph is created and
    // still does for the last frame.
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    RwTwoNodeGraph graph(QStringLiteral("John 3:14-15"), QStringLiteral("Numbers 21:8-9"), AppColors::primary(), nullptr, &frames);
    graph.resize(420, graph.sizeHint().height());
    graph.show();
    // Handles the events posted by show(), so that work is not charged to the first frame.
    QCoreApplication::processEvents();
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes frame;
    for (auto _ : state) {
        // Advancing the ticker and clearing the image stay off the frame timer, so the reported
        // frame is the rendering alone. The clearing is still needed, as translucent strokes would
        // otherwise build up from frame to frame.
        frames.advance(16ms);
        image.fill(Qt::transparent);
        frame.start();
        graph.render(&image);
        frame.stop();
    }
    // Where the flow stood after the last frame, which shows in the report whether the ticks moved
    // it.
    state.counters["flow"] = graph.flow();
    frame.report(state, "frame");
}
BENCHMARK(BM_ReferenceWeightEdgeFrame)->Unit(benchmark::kMicrosecond);

void BM_ReferenceWeightResultFirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    PairBenchRig rig;
    // Only the factory is passed, as no delta count is needed for a weighing that is already
    // finished.
    benchAnalysisKeptFirstFrame(state, [&rig] { return rig.view(); });
}
BENCHMARK(BM_ReferenceWeightResultFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
