// The topic cloud's model on the UI loop: the parse of the generated asset with every
// default topic kept (it runs on first show and on every change of the topic names), and
// the topic-name selection the provider makes on every change of the study store.

#include "data/default_topics.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/domain/topic_cloud.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace {

std::optional<Json> topicCloudBenchAsset()
{
    auto &assets = BenchSupport::generatedAssets();
    if (!assets.exists(kTopicCloudAsset)) {
        return std::nullopt;
    }
    return parseJsonObject(assets.loadBytesSync(kTopicCloudAsset));
}

QHash<QString, QString> topicCloudBenchNames()
{
    return TopicNames::of(defaultTopics()).names;
}

void BM_TopicCloudFromJson(benchmark::State &state)
{
    const auto asset = topicCloudBenchAsset();
    if (!asset) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    const auto names = topicCloudBenchNames();
    std::size_t nodes = 0;
    std::size_t edges = 0;
    for (auto _ : state) {
        const auto cloud = TopicCloud::fromJson(*asset, names);
        nodes = cloud->nodes().size();
        edges = cloud->edges().size();
        benchmark::DoNotOptimize(cloud);
    }
    state.counters["nodes"] = double(nodes);
    state.counters["edges"] = double(edges);
}
BENCHMARK(BM_TopicCloudFromJson)->Unit(benchmark::kMillisecond);

// The asset's text decoded and parsed, as the first show does.
void BM_TopicCloudDecodeAndParse(benchmark::State &state)
{
    auto &assets = BenchSupport::generatedAssets();
    if (!assets.exists(kTopicCloudAsset)) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    const QString text = assets.loadStringSync(kTopicCloudAsset);
    const auto names = topicCloudBenchNames();
    for (auto _ : state) {
        const auto cloud = TopicCloud::fromJson(parseJsonObject(text), names);
        benchmark::DoNotOptimize(cloud);
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_TopicCloudDecodeAndParse)->Unit(benchmark::kMillisecond);

void BM_TopicCloudTopicNames(benchmark::State &state)
{
    const QList<Topic> topics = defaultTopics();
    for (auto _ : state) {
        const TopicNames names = TopicNames::of(topics);
        benchmark::DoNotOptimize(names.signature);
    }
    state.counters["topics"] = double(topics.size());
}
BENCHMARK(BM_TopicCloudTopicNames)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
