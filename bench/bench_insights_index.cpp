// A book's insights index at the size of Psalms, the largest book: its decode on a worker
// with the handoff back to the UI loop, a verse's links and a walk over every indexed
// verse. The generated Psalms asset is read when the build has one; otherwise a synthetic
// asset of Psalms' shape (150 chapters, 2,461 verses, three links and two centuries a
// verse, three commentators) is made here.

#include "bench_support.h"

#include "services/asset_packs/asset_packs.h"
#include "services/insights/book_insights_index.h"
#include "utils/background.h"
#include "utils/json.h"

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

// Psalms' verse counts.
const int kPsalmVerses[150] = {6, 12, 8, 8, 12, 10, 17, 9, 20, 18, 7, 8, 6, 7, 5, 11, 15, 50, 14, 9, 13, 31, 6, 10, 22, 12, 14, 9, 11, 12,
    24, 11, 22, 22, 28, 12, 40, 22, 13, 17, 13, 11, 5, 26, 17, 11, 9, 14, 20, 23, 19, 9, 6, 7, 23, 13, 11, 11, 17, 12, 8, 12, 11, 10, 13,
    20, 7, 35, 36, 5, 24, 20, 28, 23, 10, 12, 20, 72, 13, 19, 16, 8, 18, 12, 13, 17, 7, 18, 52, 17, 16, 15, 5, 23, 11, 13, 12, 9, 9, 5, 8,
    28, 22, 35, 45, 48, 43, 13, 31, 7, 10, 10, 9, 8, 18, 19, 2, 29, 176, 7, 8, 9, 4, 8, 5, 6, 5, 6, 8, 8, 3, 18, 3, 3, 21, 26, 9, 8, 24, 13,
    10, 7, 12, 15, 21, 10, 20, 14, 9, 6};

QString syntheticPsalms()
{
    const char *codes[] = {"c", "r", "l"};
    Json topics = Json::object();
    Json bits = Json::object();
    Json byVerse = Json::object();
    for (int chapter = 1; chapter <= 150; ++chapter) {
        Json verses = Json::object();
        Json chapterBits = Json::object();
        Json chapterCenturies = Json::object();
        for (int verse = 1; verse <= kPsalmVerses[chapter - 1]; ++verse) {
            Json links = Json::array();
            for (int i = 0; i < 3; ++i) {
                links.push_back(Json::array({"topic-" + std::to_string((chapter * 7 + verse * 3 + i) % 240), codes[(verse + i) % 3]}));
            }
            const std::string key = std::to_string(verse);
            verses[key] = links;
            chapterBits[key] = (verse % 7) + 1;
            chapterCenturies[key] = Json{{"4", verse % 3}, {"17", 1 + verse % 2}};
        }
        const std::string key = std::to_string(chapter);
        topics[key] = verses;
        bits[key] = chapterBits;
        byVerse[key] = chapterCenturies;
    }
    const Json root{{"topics", topics},
        {"commentary",
            {{"byAuthor", Json::array({Json::array({"mhcc", 2461}), Json::array({"tdavid", 2461}), Json::array({"scofield", 410})})},
                {"authorBits", bits}, {"byVerse", byVerse}, {"total", 3}, {"notes", 5332}}}};
    return toJsonString(root);
}

const QString &psalmsText()
{
    static const QString text = [] {
        try {
            return QString::fromUtf8(AssetPacks::readBytes(QStringLiteral("assets/insights/psalms.json"), &generatedAssets()));
        } catch (const std::exception &) {
            return syntheticPsalms();
        }
    }();
    return text;
}

const BookInsightsIndex &psalmsIndex()
{
    static const BookInsightsIndex index = [] {
        BookInsightsIndex::Parsed parsed = BookInsightsIndex::parse(psalmsText());
        return BookInsightsIndex(std::move(parsed.topics), std::move(parsed.commentary));
    }();
    return index;
}

// The decode itself, on the calling thread.
void BM_InsightsParsePsalms(benchmark::State &state)
{
    const QString &text = psalmsText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BookInsightsIndex::parse(text));
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_InsightsParsePsalms)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decode on a worker, until the UI loop holds the finished value: the difference from
// the decode alone is the handoff.
void BM_InsightsParsePsalmsOnWorker(benchmark::State &state)
{
    const QString &text = psalmsText();
    for (auto _ : state) {
        std::function<BookInsightsIndex::Parsed()> work = [text] { return BookInsightsIndex::parse(text); };
        benchmark::DoNotOptimize(runToEnd(runInBackground(std::move(work))));
    }
}
BENCHMARK(BM_InsightsParsePsalmsOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

// The handoff alone: a worker that hands back an index already decoded.
void BM_InsightsHandoff(benchmark::State &state)
{
    const BookInsightsIndex::Parsed parsed{psalmsIndex().topics(), psalmsIndex().commentary()};
    for (auto _ : state) {
        std::function<BookInsightsIndex::Parsed()> work = [parsed] { return parsed; };
        benchmark::DoNotOptimize(runToEnd(runInBackground(std::move(work))));
    }
}
BENCHMARK(BM_InsightsHandoff)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_InsightsLinksFor(benchmark::State &state)
{
    const BookInsightsIndex &index = psalmsIndex();
    int chapter = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.linksFor(chapter, 1 + chapter % 5));
        chapter = chapter % 150 + 1;
    }
}
BENCHMARK(BM_InsightsLinksFor)->Unit(benchmark::kNanosecond);

void BM_InsightsVersesWalk(benchmark::State &state)
{
    const BookInsightsIndex &index = psalmsIndex();
    for (auto _ : state) {
        int sum = 0;
        for (const InsightsVerse &v : index.verses()) {
            sum += v.verse;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["verses"] = double(index.verses().size());
}
BENCHMARK(BM_InsightsVersesWalk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
