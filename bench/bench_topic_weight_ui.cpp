// The topic weighing's tinted verse: every letter of a long verse takes the strongest of
// six topics' phrases, as each streamed preview and each chip tap redraws it.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/study/application/analysis/topic_verse_weight_load.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TopicSpansOfALongVerse(benchmark::State &state)
{
    // About 300 characters, with the phrases recurring through it.
    const QString verse = QStringLiteral(
        "For God so loved the world that he gave his one and only Son, that everyone who believes in him shall not perish but "
        "have eternal life. For God did not send his Son into the world to condemn the world, but to save the world through "
        "him. Whoever believes in him is not condemned, but whoever does not believe has already been condemned.");
    const QStringList names{"Love", "Faith", "Life", "Judgment", "Salvation", "Sonship"};
    const QList<QStringList> phrases{{"so loved", "God", "gave", "his one and only"}, {"believes in him", "believe", "whoever", "everyone"},
        {"eternal life", "not perish", "shall", "have"}, {"condemn", "condemned", "already been", "does not"},
        {"to save", "through him", "send", "the world"}, {"his Son", "only Son", "Son", "his one"}};
    QList<TopicWeight> topics;
    for (int i = 0; i < names.size(); ++i) {
        TopicWeight topic{names[i], 100 / int(names.size()), {}, {}};
        for (int p = 0; p < phrases[i].size(); ++p) {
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

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
