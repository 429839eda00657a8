// The topic weighing of a verse on its hot paths: every letter of a long verse taking the
// strongest of six topics' phrases, as each streamed preview and each chip tap redraws it;
// a weighing of John 3:16 (as the generated text reads it) on six topics streamed from the
// emulator in 300 deltas 2 ms apart into the view (each event-loop turn that rebuilt it
// timed); and the view's first frame over a weighing kept on the device by an earlier run.

#include "bench_analysis_replies.h"
#include "bench_analysis_view.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/topic_verse_weight_load.h"
#include "features/study/presentation/widgets/analysis/topic_verse_weight_view.h"

#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The topics and their colours are made once before the loop, so a pass times topicSpans alone,
// with nullopt and one blue as its last two arguments throughout.
void BM_TopicSpansOfALongVerse(benchmark::State &state)
{
    // About 300 characters, with the phrases recurring through it.
    const QString verse = QStringLiteral(
        "For God so loved the world that he gave his one and only Son, that everyone who believes in him shall not perish but "
        "have eternal life. For God did not send his Son into the world to condemn the world, but to save the world through "
        "him. Whoever believes in him is not condemned, but whoever does not believe has already been condemned.");
    const QStringList names{"Love", "Faith", "Life", "Judgment", "Salvation", "Sonship"};
    // Entry i belongs to names[i], and the loop below indexes both lists by names.size(), so a
    // topic added to one needs a matching entry in the other. Phrases overlap across topics: in
    // "his one and only Son", Love claims the first four words while Sonship claims "only Son",
    // "Son" and "his one", which gives single letters several topics to choose between.
    const QList<QStringList> phrases{{"so loved", "God", "gave", "his one and only"}, {"believes in him", "believe", "whoever", "everyone"},
        {"eternal life", "not perish", "shall", "have"}, {"condemn", "condemned", "already been", "does not"},
        {"to save", "through him", "send", "the world"}, {"his Son", "only Son", "Son", "his one"}};
    QList<TopicWeight> topics;
    for (int i = 0; i < names.size(); ++i) {
        // The share is an integer division: 100 / 6 gives 16 for each topic.
        TopicWeight topic{names[i], 100 / int(names.size()), {}, {}};
        for (int p = 0; p < phrases[i].size(); ++p) {
            // Strength grows with the phrase's place in its list: 0.3, 0.45, 0.6 and 0.75, so the
            // fourth phrase of a topic outweighs its first.
            topic.highlights.append(TopicPhrase{phrases[i][p], 0.3 + 0.15 * p});
        }
        topics.append(topic);
    }
    const QHash<QString, Color> colors = TopicVerseWeightLoad::colorsByName(topics);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TopicVerseWeightLoad::topicSpans(verse, topics, colors, std::nullopt, Color::argb(0xFF3B82F6)));
    }
}
BENCHMARK(BM_TopicSpansOfALongVerse)->Unit(benchmark::kMicrosecond);

// The constructor fills the request and loads the emulated reply into the backend, then view() can
// be called again and again for new views over the same stores. The preferences, backend, text,
// activity and frames it uses come from the base rig.
struct TopicBenchRig : BenchAnalysisRig
{
    TopicBenchRig()
    {
        request.bookId = QStringLiteral("john");
        request.chapter = 3;
        request.firstVerse = 16;
        request.verseLabel = QStringLiteral("John 3:16");
        request.translationId = QStringLiteral("kjv");
        const QStringList names{"Love", "Faith", "Eternal Life", "Judgment", "Salvation", "Sonship"};
        for (const QString &name : names) {
            request.topics.append({name.toLower(), name, QString::fromStdString(streamBenchProse(int(name.size()), 120))});
        }
        // The verse is read first because the reply's highlights are cut from its own words, which
        // makes them phrases that occur in the text being weighed.
        const QString verse
            = BenchSupport::runToEnd(text.getVerse(QStringLiteral("john"), 3, 16, resolveAnalysisTranslation(request.translationId)));
        const QStringList words = verse.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        Json topics = Json::array();
        for (int t = 0; t < names.size(); ++t) {
            Json highlights = Json::array();
            // Topic t takes two-word phrases starting at words t, t + 5, t + 10 and t + 15, four
            // at most, and w + 1 must still be a word. Topics share words: Love (0) takes words 5
            // and 6 as its second phrase, and Sonship (5) takes the same pair as its first.
            for (int w = t; w + 1 < words.size() && highlights.size() < 4; w += 5) {
                // The size is read before the push, so the strengths run 0.4, 0.55, 0.7, 0.85.
                highlights.push_back({{"text", (words[w] + QLatin1Char(' ') + words[w + 1]).toStdString()},
                    {"strength", 0.4 + 0.15 * double(highlights.size())}});
            }
            // Shares fall by 4 from 30 for Love to 10 for Sonship, so no two topics tie.
            topics.push_back({{"name", names[t].toStdString()}, {"share", 30 - 4 * t}, {"note", streamBenchProse(60 + t, 180)},
                {"highlights", highlights}});
        }
        deltas = backend.streamEveryGeneration(Json{{"topics", topics}, {"summary", streamBenchProse(9, 300)}}, 300, 2);
    }

    // The view gets pointers into this rig, so the rig has to outlive every view made here. The
    // request is passed without a move and remains for the next call.
    std::unique_ptr<TopicVerseWeightView> view()
    {
        TopicVerseWeightView::Deps deps;
        deps.load.service = AnalysisServiceDeps{&prefs, backend.ai.get()};
        deps.load.text = &text;
        deps.load.activity = &activity;
        deps.load.reviewMoment = [] {};
        deps.ticker = &frames;
        return std::make_unique<TopicVerseWeightView>(
            request, [] {}, std::move(deps));
    }

    TopicVerseWeightRequest request;
    int deltas = 0;
};

void BM_TopicWeightStream300Deltas(benchmark::State &state)
{
    // This test comes before the rig, whose constructor already reads a KJV verse.
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    TopicBenchRig rig;
    benchAnalysisStream(state, rig, rig.deltas, [&rig] { return rig.view(); });
}
// The count is fixed at 3 because the pauses between deltas alone take about 600 ms a pass.
BENCHMARK(BM_TopicWeightStream300Deltas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TopicWeightResultFirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    TopicBenchRig rig;
    benchAnalysisKeptFirstFrame(state, [&rig] { return rig.view(); });
}
BENCHMARK(BM_TopicWeightResultFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
