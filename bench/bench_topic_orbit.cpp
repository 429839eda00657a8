// The topic orbit as a topic's map tab builds it on the UI loop: 60 passage candidates
// over many chapters, 40 letters and 20 hymns tagged with the topic, their scripture
// references and topic ids, including the seeded layout.

#include "bench_support.h"

#include "features/topic_orbit/domain/topic_orbit_graph.h"
#include "services/topics/topic_scripture_queries.h"

namespace {

// Times buildTopicOrbitGraph on one fixed set of inputs for the topic "grace". Passages, letters,
// references and tags are all derived from loop indices over these two small tables, so each run
// gets the same data and the links between the parts are predictable. Everything is assembled once
// before the timed loop, which only builds the graph and notes its node count. The moduli 8 and 10
// below are the lengths of the tables and must change with them.
const char *const kBenchTopicBooks[] = {"romans", "ephesians", "galatians", "1-john", "hebrews", "titus", "isaiah", "psalms"};
const char *const kBenchTopicIds[] = {"grace", "faith", "hope", "love", "mercy", "peace", "joy", "atonement", "justification", "adoption"};

void BM_TopicOrbitBuild(benchmark::State &state)
{
    Topic topic;
    topic.id = QStringLiteral("grace");
    topic.name = QStringLiteral("Grace");
    QHash<QString, Topic> topics;
    for (const char *id : kBenchTopicIds) {
        Topic known;
        known.id = QString::fromLatin1(id);
        known.name = known.id;
        topics.insert(known.id, known);
    }
    TopicScriptureSources sources;
    for (int i = 0; i < 60; ++i) {
        // Book and chapter step with periods 8 and 7, which share no factor, so 56 different
        // chapters come up before i = 56 returns to the first one with another verse.
        TopicVerseRef ref{QString::fromLatin1(kBenchTopicBooks[i % 8]), 1 + i % 7, 1 + i, 3, 1 + i % 4, 0};
        (i < 30 ? sources.citations : i < 45 ? sources.scanLetters : sources.suggested).append(ref);
    }
    QList<TopicLetterSummary> letters;
    QList<LetterScriptureRef> references;
    QHash<QString, QStringList> letterTopics;
    for (int i = 0; i < 40; ++i) {
        TopicLetterSummary letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        letter.title = QStringLiteral("Letter %1").arg(i);
        letter.author = QStringLiteral("Author Number%1").arg(i % 25);
        letter.yearWritten = 1500 + 7 * i;
        letter.attestationKind = i % 3 == 0 ? QStringLiteral("word") : QStringLiteral("definition");
        letters.append(letter);
        for (int k = 0; k < 3; ++k) {
            // The formula is the candidates' own with i + k for i, so each reference meets a
            // candidate: letter 9 with k = 0 gives ephesians 3:10, as candidate 9 does.
            // Neighbouring letters share passages.
            references.append(LetterScriptureRef{
                letter.id, std::nullopt, QString::fromLatin1(kBenchTopicBooks[(i + k) % 8]), 1 + (i + k) % 7, 1 + i + k, std::nullopt, std::nullopt, std::nullopt});
        }
        // The list can name "grace" twice: letter 0 has grace, grace, love and letter 7 has grace,
        // atonement, grace.
        letterTopics.insert(letter.id, {"grace", QString::fromLatin1(kBenchTopicIds[i % 10]), QString::fromLatin1(kBenchTopicIds[(i + 3) % 10])});
    }
    QList<TopicHymnSummary> hymns;
    QHash<QString, QStringList> hymnTopics;
    for (int i = 0; i < 20; ++i) {
        TopicHymnSummary hymn;
        hymn.id = QStringLiteral("hymn-%1").arg(i);
        hymn.title = QStringLiteral("A hymn of grace number %1").arg(i);
        hymn.attestationKind = i % 2 == 0 ? QStringLiteral("word") : QString();
        hymns.append(hymn);
        // One tag per hymn, offset by five: hymn 0 gets "peace", and hymns 5 and 15 get "grace".
        hymnTopics.insert(hymn.id, {QString::fromLatin1(kBenchTopicIds[(i + 5) % 10])});
    }
    const TopicOrbitInputs inputs{topic, sources, letters, hymns, references, letterTopics, hymnTopics, topics};
    std::size_t nodes = 0;
    for (auto _ : state) {
        const auto graph = buildTopicOrbitGraph(inputs);
        nodes = graph->nodes().size();
        benchmark::DoNotOptimize(graph);
    }
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_TopicOrbitBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
