// The assistant's reply blocks: finishing a long reply (every extractor, then the
// cleaning), the streaming clean of a reply prefix, the preview of a proposal still being
// written, and the panel's work per streamed fragment over a whole reply.

#include "bench_support.h"

#include "features/ai_chat/domain/assistant_directives.h"

#include <benchmark/benchmark.h>

namespace {

// Prose of about `units` UTF-16 units with a citation marker run every few sentences.
QString directiveBenchProse(qsizetype units, int citations)
{
    const QString sentence
        = QStringLiteral("Grace is the unmerited favour of God shown to sinners in Christ, as Paul teaches in Romans 5:8. ");
    QString prose;
    int cited = 0;
    const qsizetype every = std::max<qsizetype>(1, units / sentence.size() / std::max(1, citations));
    for (qsizetype i = 0; prose.size() < units; ++i) {
        prose += sentence;
        if (cited < citations && i % every == every - 1) {
            prose += QStringLiteral("[C%1], [C%2]\n").arg(cited + 1).arg(cited + 2);
            ++cited;
        }
    }
    return prose;
}

QString directiveBenchBlocks()
{
    return QStringLiteral(
        "\n[[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":\"Covenant of Grace\",\"definition\":\"God's promise of "
        "salvation\",\"reason\":\"r\"}"
        "[[/PROPOSAL]]\n[[PROPOSAL]]{\"from\":\"John 3:16\",\"to\":\"Romans 5:8\",\"reference_type\":\"thematic\",\"note_title\":\"Love\","
        "\"topics\":[\"Love\",\"Grace\"]}[[/PROPOSAL]]\n[[RESOURCES]][{\"label\":\"Institutes\",\"url\":\"https://www.ccel.org/ccel/"
        "calvin\"},"
        "{\"label\":\"Hub\",\"url\":\"https://biblehub.com/john/3-16.htm\"}][[/"
        "RESOURCES]]\n[[CONFESSIONS]][{\"doc\":\"westminster-confession-of-faith\","
        "\"section\":\"11\",\"label\":\"WCF 11\"},{\"doc\":\"heidelberg-catechism\",\"section\":\"21\",\"label\":\"HC "
        "21\"}][[/CONFESSIONS]]\n"
        "[[POSITIONS]]{\"question\":\"Is grace resistible?\",\"positions\":[{\"label\":\"Reformed\",\"prevalence\":\"common\"},"
        "{\"label\":\"Arminian\",\"prevalence\":\"common\"}]}[[/POSITIONS]]");
}

void BM_FinalizeReply20k(benchmark::State &state)
{
    const QString raw = directiveBenchProse(20 * 1024 - directiveBenchBlocks().size(), 12) + directiveBenchBlocks();
    for (auto _ : state) {
        AiChatResult result = finalizeAssistantReply(raw);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::to_string(raw.size()) + " units");
}
BENCHMARK(BM_FinalizeReply20k)->Unit(benchmark::kMicrosecond);

void BM_StripStreamingPrefix12k(benchmark::State &state)
{
    const QString prefix = directiveBenchProse(12 * 1024, 12) + QStringLiteral("[[POSI");
    for (auto _ : state) {
        QString cleaned = stripAssistantDirectives(prefix, true);
        benchmark::DoNotOptimize(cleaned);
    }
}
BENCHMARK(BM_StripStreamingPrefix12k)->Unit(benchmark::kMicrosecond);

void BM_PartialProposal12k(benchmark::State &state)
{
    const QString text = directiveBenchProse(12 * 1024, 12)
        + QStringLiteral("\n[[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":\"Covenant of Grace\",\"definition\":\"God's promise of sal");
    for (auto _ : state) {
        auto preview = AiChatFeatureProposal::partial(text);
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(BM_PartialProposal12k)->Unit(benchmark::kMicrosecond);

// What the panel does on every fragment: the text up to the first "[[", cleaned for
// streaming, and the proposal preview once a block has begun.
void BM_PerDeltaWork600(benchmark::State &state)
{
    const QString reply = directiveBenchProse(12 * 1024 - directiveBenchBlocks().size(), 12) + directiveBenchBlocks();
    const qsizetype step = (reply.size() + 599) / 600;
    for (auto _ : state) {
        QString raw;
        for (qsizetype at = 0; at < reply.size(); at += step) {
            raw += reply.mid(at, step);
            const qsizetype cut = raw.indexOf(QLatin1String("[["));
            QString shown = stripAssistantDirectives(cut < 0 ? raw : raw.left(cut), true);
            benchmark::DoNotOptimize(shown);
            if (cut >= 0) {
                auto preview = AiChatFeatureProposal::partial(raw);
                benchmark::DoNotOptimize(preview);
            }
        }
    }
}
BENCHMARK(BM_PerDeltaWork600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
