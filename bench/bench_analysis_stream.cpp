// The live preview of a streamed analysis on the UI thread: after every delta the whole
// text so far is repaired and decoded (parsePartialJsonMap), its half-written list
// elements left out (filterPartialAnalysis) and read as the result the view shows. The
// replies are of the sizes the function writes: an interpretive weight (eight senses with
// notes, ten traditions, five evidence texts, twelve highlights; about 6 KB), a reference
// weight (about 4 KB) and a deep synthesis of six references (about 15 KB).

#include "bench_analysis_replies.h"
#include "bench_support.h"

#include "features/study/application/analysis/interpretive_weight.h"
#include "features/study/application/analysis/multi_reference_weight.h"
#include "features/study/application/analysis/multi_reference_weight_service.h"
#include "features/study/application/analysis/reference_weight.h"
#include "features/study/application/analysis/topic_verse_weight_service.h"
#include "services/ai/partial_json.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int kStreamBenchDeltas = 300;

const char *const kStreamBenchSenses[]
    = {"literal", "historical", "typological", "prophetic", "moral", "allegorical", "anagogical", "doxological"};
const char *const kStreamBenchTraditions[] = {
    "ante_nicene", "early_church", "eastern", "medieval", "roman_catholic", "lutheran", "reformation", "confessional", "pietist", "modern"};

Json streamBenchOutput()
{
    Json senses = Json::array();
    Json percents = Json::object();
    for (int i = 0; i < 8; ++i) {
        senses.push_back({{"key", kStreamBenchSenses[i]}, {"label", std::string(kStreamBenchSenses[i])}, {"percent", 40 - i * 4},
            {"note", streamBenchProse(i, 220)}});
        percents[kStreamBenchSenses[i]] = 30 - i * 3;
    }
    Json traditions = Json::object();
    for (const char *tradition : kStreamBenchTraditions) {
        traditions[tradition] = percents;
    }
    Json highlights = Json::array();
    for (int i = 0; i < 12; ++i) {
        highlights.push_back({{"text", streamBenchProse(i + 20, 18)}, {"sense", kStreamBenchSenses[i % 8]}});
    }
    return Json{{"primary_reading", "Literal"}, {"senses", senses}, {"traditions", traditions},
        {"evidence",
            {{"genre", streamBenchProse(31, 180)}, {"grammar", streamBenchProse(32, 180)}, {"context", streamBenchProse(33, 180)},
                {"cross_references", streamBenchProse(34, 180)}, {"ot_nt_usage", streamBenchProse(35, 180)}}},
        {"explanation", streamBenchProse(40, 400)}, {"highlights", highlights}};
}

// The previews of `output` streamed in `count` deltas, each decoded by `decode` (which
// answers whether the preview shows anything).
void measureStreamPreviews(benchmark::State &state, const Json &output, int count, const std::function<bool(const Json &)> &decode)
{
    const QString text = toJsonString(output);
    const QStringList deltas = streamBenchDeltas(text, count);
    BenchSupport::PassTimes perDelta;
    BenchSupport::PassTimes wholeStream;
    // Each delta's fastest pass: the slowest of those is the dearest point of the stream,
    // free of the machine's noise that the plain maximum carries.
    std::vector<double> fastest(deltas.size(), 1e9);
    int shown = 0;
    for (auto _ : state) {
        QString gathered;
        wholeStream.start();
        for (qsizetype i = 0; i < deltas.size(); ++i) {
            const QString &delta = deltas[i];
            const auto began = std::chrono::steady_clock::now();
            perDelta.start();
            gathered += delta;
            if (const std::optional<Json> partial = parsePartialJsonMap(gathered)) {
                try {
                    shown += decode(filterPartialAnalysis(*partial)) ? 1 : 0;
                } catch (const std::exception &) {
                    // A preview that does not decode shows nothing new.
                }
            }
            perDelta.stop();
            fastest[size_t(i)]
                = std::min(fastest[size_t(i)], std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        }
        wholeStream.stop();
    }
    benchmark::DoNotOptimize(shown);
    const auto dearest = std::max_element(fastest.begin(), fastest.end());
    state.counters["dearest_delta_ms"] = *dearest;
    state.counters["dearest_delta_at"] = double(dearest - fastest.begin());
    state.counters["text_bytes"] = double(text.toUtf8().size());
    perDelta.report(state, "delta");
    wholeStream.report(state, "stream");
}

void BM_InterpretiveStreamPreviews(benchmark::State &state)
{
    measureStreamPreviews(state, streamBenchOutput(), kStreamBenchDeltas,
        [](const Json &partial) { return InterpretiveWeight::fromJson(partial).hasSenses(); });
}
BENCHMARK(BM_InterpretiveStreamPreviews)->Unit(benchmark::kMillisecond)->Iterations(20);

Json streamBenchReferenceOutput()
{
    return Json{{"summary", streamBenchProse(50, 300)}, {"dimensions", streamBenchDimensions(51, 6)},
        {"source_highlights", streamBenchHighlights(60, 8)}, {"target_highlights", streamBenchHighlights(70, 8)},
        {"evidence",
            {{"lexical", streamBenchProse(80, 250)}, {"structural", streamBenchProse(81, 250)},
                {"theological", streamBenchProse(82, 250)}}}};
}

void BM_ReferenceStreamPreviews(benchmark::State &state)
{
    measureStreamPreviews(state, streamBenchReferenceOutput(), 200, [](const Json &partial) {
        const ReferenceWeight preview = ReferenceWeight::fromJson(partial);
        return !preview.summary.isEmpty() || !preview.dimensions.isEmpty();
    });
}
BENCHMARK(BM_ReferenceStreamPreviews)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SynthesisStreamPreviews(benchmark::State &state)
{
    const QStringList sent = streamBenchSentLabels();
    measureStreamPreviews(state, streamBenchSynthesisOutput(), 600, [&sent](const Json &partial) {
        const MultiReferenceWeight preview = MultiReferenceSentLabels::withSentLabels(MultiReferenceWeight::fromJson(partial), sent);
        return !preview.summary.isEmpty() || !preview.dimensions.isEmpty();
    });
}
BENCHMARK(BM_SynthesisStreamPreviews)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TopicWeighingKeyOfSixTopics(benchmark::State &state)
{
    QList<TopicWeightInput> topics;
    for (int i = 0; i < 6; ++i) {
        topics.append(
            {QStringLiteral("topic_%1").arg(i), QStringLiteral("Topic %1").arg(i), QString::fromStdString(streamBenchProse(200 + i, 200))});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(TopicVerseWeightService::cacheKey(
            QStringLiteral("kjv"), QStringLiteral("John 3:16"), TopicVerseWeightService::sentTopics(topics)));
    }
}
BENCHMARK(BM_TopicWeighingKeyOfSixTopics)->Unit(benchmark::kMicrosecond);

void BM_MatchSentRefLabelAmongSix(benchmark::State &state)
{
    const QStringList sent = streamBenchSentLabels();
    // Matched through its opening, the dearest way: every label is normalised twice.
    const QString echoed = QStringLiteral("1 peter 2:24\u201325");
    for (auto _ : state) {
        benchmark::DoNotOptimize(matchSentRefLabel(sent, echoed));
    }
}
BENCHMARK(BM_MatchSentRefLabelAmongSix)->Unit(benchmark::kMicrosecond);

// 6 KB whose every repair fails: thirteen members that break after their string, with no
// cut point inside them.
void BM_PartialJsonFailingTwelveTimes(benchmark::State &state)
{
    QString text = QStringLiteral("{\"ok\":1");
    for (int i = 0; i < 13; ++i) {
        text += QStringLiteral(",\"note\":\"") + QString::fromStdString(streamBenchProse(i, 440)).remove(QLatin1Char('.'))
            + QStringLiteral("\"x");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parsePartialJsonMap(text));
    }
    state.counters["text_bytes"] = double(text.size());
}
BENCHMARK(BM_PartialJsonFailingTwelveTimes)->Unit(benchmark::kMicrosecond);

void BM_InterpretiveDecodeAndEncode(benchmark::State &state)
{
    const Json output = streamBenchOutput();
    for (auto _ : state) {
        const InterpretiveWeight weight = InterpretiveWeight::fromJson(output);
        benchmark::DoNotOptimize(InterpretiveWeightJson::toJson(weight));
    }
}
BENCHMARK(BM_InterpretiveDecodeAndEncode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
