// The live preview of a streamed analysis on the UI thread: after every delta the whole
// text so far is repaired and decoded (parsePartialJsonMap), its half-written list
// elements left out (filterPartialAnalysis) and read as the result the view shows. The
// reply is an interpretive weight of the size the function writes: eight senses with
// notes, ten traditions, five evidence texts and twelve highlights, about 6 KB.

#include "bench_support.h"

#include "features/study/application/analysis/interpretive_weight.h"
#include "services/ai/partial_json.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kStreamBenchDeltas = 300;

const char *const kStreamBenchSenses[]
    = {"literal", "historical", "typological", "prophetic", "moral", "allegorical", "anagogical", "doxological"};
const char *const kStreamBenchTraditions[] = {
    "ante_nicene", "early_church", "eastern", "medieval", "roman_catholic", "lutheran", "reformation", "confessional", "pietist", "modern"};

// A sentence of about `length` characters that differs per `seed`, as notes do.
std::string streamBenchProse(int seed, int length)
{
    static const char *const words[] = {"the", "passage", "reads", "as", "a", "promise", "given", "to", "Israel", "and", "taken", "up",
        "by", "the", "apostles", "who", "see", "in", "it", "the", "work", "of", "Christ", "for", "his", "people"};
    std::string out;
    int i = seed;
    while (int(out.size()) < length) {
        if (!out.empty()) {
            out += ' ';
        }
        out += words[i % 26];
        i = i * 7 + 3;
    }
    return out + ".";
}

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

QStringList streamBenchDeltas(const QString &text, int count)
{
    QStringList deltas;
    qsizetype from = 0;
    for (int i = 1; i <= count; ++i) {
        const qsizetype to = text.size() * i / count;
        deltas.append(text.mid(from, to - from));
        from = to;
    }
    return deltas;
}

void BM_InterpretiveStreamPreviews(benchmark::State &state)
{
    const QString text = toJsonString(streamBenchOutput());
    const QStringList deltas = streamBenchDeltas(text, kStreamBenchDeltas);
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
                    const InterpretiveWeight preview = InterpretiveWeight::fromJson(filterPartialAnalysis(*partial));
                    shown += preview.hasSenses() ? 1 : 0;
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
BENCHMARK(BM_InterpretiveStreamPreviews)->Unit(benchmark::kMillisecond)->Iterations(20);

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
