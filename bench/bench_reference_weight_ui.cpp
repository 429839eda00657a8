// The weighed pair of passages on its hot paths, John 3:14-15 against Numbers 21:8-9 as the
// generated text reads them: a weighing of four dimensions streamed from the emulator in
// 300 deltas 2 ms apart into the view (each event-loop turn that rebuilt it timed, and how many
// rebuilds a stream took), one frame of the header's two-node edge, and the first frame of
// the view over the finished weighing kept on the device by an earlier run.

#include "bench_ai_backend.h"
#include "bench_analysis_replies.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/reference_weight.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Two-word phrases of `text`, every third pair of words, as the weighing tints them.
Json pairBenchHighlights(const QString &text, int count)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    static const char *const dimensions[] = {"typology", "verbal", "theme", "doctrine"};
    Json highlights = Json::array();
    for (int i = 0; i + 1 < words.size() && int(highlights.size()) < count; i += 3) {
        highlights.push_back(
            {{"text", (words[i] + QLatin1Char(' ') + words[i + 1]).toStdString()}, {"dimension", dimensions[highlights.size() % 4]}});
    }
    return highlights;
}

struct PairBenchRig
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
        const QString translation = resolveAnalysisTranslation(args.translationId);
        const QString source = BenchSupport::runToEnd(text.getVerseRange(QStringLiteral("john"), 3, 14, 15, translation));
        const QString target = BenchSupport::runToEnd(text.getVerseRange(QStringLiteral("numbers"), 21, 8, 9, translation));
        Json dimensions = Json::array();
        static const char *const keys[] = {"typology", "verbal", "theme", "doctrine"};
        static const int percents[] = {45, 25, 20, 10};
        for (int i = 0; i < 4; ++i) {
            dimensions.push_back({{"key", keys[i]}, {"percent", percents[i]}, {"note", streamBenchProse(40 + i, 200)}});
        }
        Json evidence = Json::object();
        for (const char *key : {"lexical", "structural", "intertextual", "theological"}) {
            evidence[key] = streamBenchProse(int(std::string(key).size()), 160);
        }
        output
            = Json{{"summary", streamBenchProse(7, 400)}, {"dimensions", dimensions}, {"source_highlights", pairBenchHighlights(source, 8)},
                {"target_highlights", pairBenchHighlights(target, 8)}, {"evidence", evidence}};
        deltas = backend.streamEveryGeneration(output, 300, 2);
    }

    ReferenceWeightView::Deps deps()
    {
        ReferenceWeightView::Deps view;
        view.load.service = AnalysisServiceDeps{&prefs, backend.ai.get()};
        view.load.text = &text;
        view.load.activity = &activity;
        view.load.prefetchVoices = [](QList<ConsensusPassage>) {};
        view.load.reviewMoment = [] {};
        view.ticker = &frames;
        view.voices = [](QList<ConsensusPassage>, QWidget *parent) { return new QWidget(parent); };
        return view;
    }

    BenchAiBackend backend;
    BibleJsonTextSource text{BenchSupport::generatedBibles()};
    MemoryPreferenceStore prefs;
    AnalysisActivityStore activity{&prefs};
    ManualTickerProvider frames;
    ReferenceWeightArgs args;
    Json output;
    int deltas = 0;
};

void BM_ReferenceWeightStream300Deltas(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    ScopedMotionPolicy still(false);
    PairBenchRig rig;
    BenchSupport::TurnTimes turns;
    int rebuilds = 0;
    int partials = 0;
    for (auto _ : state) {
        rig.prefs.clear();
        ReferenceWeightView view(
            rig.args, [] {}, QStringLiteral("rw:bench"), rig.deps());
        view.resize(460, 900);
        view.show();
        QCoreApplication::processEvents();
        QObject::connect(view.load(), &ReferenceWeightLoad::changed, &view, [&partials] { ++partials; });
        turns.run([&view] { return view.load()->isDone(); }, [&view] { return view.rebuilds(); });
        rebuilds += view.rebuilds();
        if (!view.load()->result()) {
            state.SkipWithError("the weighing did not finish");
            return;
        }
    }
    state.counters["deltas"] = rig.deltas;
    state.counters["rebuilds_per_stream"] = double(rebuilds) / double(state.iterations());
    state.counters["changes_per_stream"] = double(partials) / double(state.iterations());
    turns.report(state);
}
BENCHMARK(BM_ReferenceWeightStream300Deltas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReferenceWeightEdgeFrame(benchmark::State &state)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    RwTwoNodeGraph graph(QStringLiteral("John 3:14-15"), QStringLiteral("Numbers 21:8-9"), AppColors::primary(), nullptr, &frames);
    graph.resize(420, graph.sizeHint().height());
    graph.show();
    QCoreApplication::processEvents();
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes frame;
    for (auto _ : state) {
        frames.advance(16ms);
        image.fill(Qt::transparent);
        frame.start();
        graph.render(&image);
        frame.stop();
    }
    state.counters["flow"] = graph.flow();
    frame.report(state, "frame");
}
BENCHMARK(BM_ReferenceWeightEdgeFrame)->Unit(benchmark::kMicrosecond);

void BM_ReferenceWeightResultFirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    ScopedMotionPolicy still(false);
    PairBenchRig rig;
    {
        // One weighing streamed and kept, so each pass opens on it.
        ReferenceWeightView first(
            rig.args, [] {}, QStringLiteral("rw:bench"), rig.deps());
        BenchSupport::TurnTimes().run([&first] { return first.load()->isDone(); }, [] { return 0; });
    }
    QImage image(460, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes first;
    for (auto _ : state) {
        first.start();
        ReferenceWeightView view(
            rig.args, [] {}, QStringLiteral("rw:bench"), rig.deps());
        view.resize(460, 900);
        BenchSupport::TurnTimes().run([&view] { return view.load()->isDone(); }, [] { return 0; });
        QCoreApplication::processEvents();
        image.fill(Qt::transparent);
        view.render(&image);
        first.stop();
        if (!view.load()->result()) {
            state.SkipWithError("the kept weighing was not found");
            return;
        }
    }
    first.report(state, "first_frame");
}
BENCHMARK(BM_ReferenceWeightResultFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
