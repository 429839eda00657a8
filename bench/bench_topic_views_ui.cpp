// The small views of the topic map over the generated cloud: one paint of the canon
// strip (66 cells, its labels and readout), the map search's ranking over every topic
// of the cloud, and the readout line under the strip.

#include "constants/bible_books.h"
#include "data/default_topics.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topics/application/topics_map_canon_rules.h"
#include "features/topics/application/topics_map_search_rules.h"
#include "features/topics/presentation/widgets/topics_map_canon.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<const TopicCloud> topicViewsBenchCloud()
{
    static const std::shared_ptr<const TopicCloud> cloud = []() -> std::shared_ptr<const TopicCloud> {
        auto &assets = BenchSupport::generatedAssets();
        if (!assets.exists(kTopicCloudAsset)) {
            return nullptr;
        }
        return TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), TopicNames::of(defaultTopics()).names);
    }();
    return cloud;
}

TopicsMapBooks topicViewsBenchBooks()
{
    TopicsMapBooks books;
    for (const BibleBookEntry &entry : bibleBookTable()) {
        books.append({entry.id, entry.englishName});
    }
    return books;
}

// A topic's verses spread over the canon as a real one's are: many books, a few large.
QHash<QString, int> topicViewsBenchCounts(const TopicsMapBooks &books)
{
    QHash<QString, int> counts;
    for (int index = 0; index < books.size(); index += 2) {
        counts.insert(books.at(index).first, (index * 37) % 120 + 1);
    }
    return counts;
}

void BM_TopicsMapCanonPaint(benchmark::State &state)
{
    const TopicsMapBooks books = topicViewsBenchBooks();
    TopicsMapCanon strip(books, topicViewsBenchCounts(books));
    strip.resize(378, strip.sizeHint().height());
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        strip.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cells"] = double(books.size());
}
BENCHMARK(BM_TopicsMapCanonPaint)->Unit(benchmark::kMicrosecond);

void BM_TopicsMapSearchRank(benchmark::State &state)
{
    const auto cloud = topicViewsBenchCloud();
    if (!cloud) {
        state.SkipWithError("the topic cloud was not generated");
        return;
    }
    const QString query = QStringLiteral("gr");
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicsMapSearchRank(*cloud, query));
    }
    state.counters["topics"] = double(cloud->nodes().size());
}
BENCHMARK(BM_TopicsMapSearchRank)->Unit(benchmark::kMicrosecond);

void BM_TopicsMapCanonReadout(benchmark::State &state)
{
    const TopicsMapBooks books = topicViewsBenchBooks();
    const TopicsMapBookCounts counts = topicViewsBenchCounts(books);
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicsMapCanonReadout(books, counts, std::nullopt));
    }
}
BENCHMARK(BM_TopicsMapCanonReadout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
