// Decoding large JSON documents with the project's JSON layer: a book-sized file of
// chapters and verses, parsed from bytes and read through the strict readers, and one wide
// object keyed by number, the shape of the word-study indexes and lexicons.

#include "bench_figures.h"
#include "utils/json.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray makeBook(int chapters, int verses)
{
    Json book = Json::object();
    book["id"] = "psalms";
    book["name"] = "Psalms";
    book["translation"] = "KJV";
    Json list = Json::array();
    for (int c = 1; c <= chapters; ++c) {
        Json chapter = Json::object();
        chapter["number"] = c;
        Json vs = Json::array();
        for (int v = 1; v <= verses; ++v) {
            vs.push_back(Json{{"number", v},
                {"text", "Blessed is the man that walketh not in the counsel of the ungodly, nor standeth in the way of sinners."}});
        }
        chapter["verses"] = vs;
        list.push_back(chapter);
    }
    book["chapters"] = list;
    return toJsonBytes(book);
}

void BM_ParseBook(benchmark::State &state)
{
    const QByteArray bytes = makeBook(150, 17);
    for (auto _ : state) {
        Json parsed = parseJson(bytes);
        qint64 total = 0;
        for (const Json &chapter : JsonRead::requiredList(parsed, "chapters")) {
            total += JsonRead::requiredInt(chapter, "number");
            for (const Json &verse : JsonRead::requiredList(chapter, "verses")) {
                total += JsonRead::requiredString(verse, "text").size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ParseBook)->Unit(benchmark::kMillisecond);

// 14,000 keys, as many as the KJV's Strong's index holds.
void BM_ParseWideObject(benchmark::State &state)
{
    Json wide = Json::object();
    for (int i = 1; i <= 14000; ++i) {
        wide["G" + std::to_string(i)] = Json{{"count", i}, {"verses", i % 50}};
    }
    const QByteArray bytes = toJsonBytes(wide);
    for (auto _ : state) {
        Json parsed = parseJson(bytes);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ParseWideObject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runPlainBenchmarks(argc, argv);
}
