// The chapter summary records and cache at the sizes the summary screens meet: the
// standing of three commentators over the Psalms (450 items), a summary of 20 movements
// with 60 quotes decoded and encoded, 30 kept summaries warmed from the app's SQLite
// preference store, and the word-count label.

#include "bench_support.h"

#include "features/commentary_summary/application/chapter_summary_cache.h"
#include "features/commentary_summary/domain/rounded_words.h"
#include "models/chapter_summary_records.h"
#include "services/preferences/sqlite_preference_store.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using BenchSupport::runToEnd;

namespace {

// Times four kinds of work on chapter summary records: decoding JSON, encoding it again, warming a
// cache from a preference store on disk, and making a word-count label. Two builders make the JSON
// by hand, and the benchmarks call them ahead of their loops, so the cost of building the input
// stays out of the figures. The summary that is decoded is also the one encoded and the one
// stored, so those three timings concern the same content.
const char *const kSummaryBenchCommentators[] = {"mhcc", "tdavid", "gill"};

Json summaryBenchStanding()
{
    // Three ids times 150 chapters give 450 items. A chapter divisible by 7 is ready and has a
    // headline, the rest have a null one, so 21 chapters for each id (63 items in all) take the
    // headline path in the decoder.
    Json items = Json::array();
    for (const char *id : kSummaryBenchCommentators) {
        for (int chapter = 1; chapter <= 150; ++chapter) {
            items.push_back(Json{{"commentator_id", id}, {"chapter", chapter}, {"verses", 6 + chapter % 20}, {"words", 800 + chapter * 37},
                {"ready", chapter % 7 == 0},
                {"headline", chapter % 7 == 0 ? Json("The Lord keeps his own in every trouble of this psalm.") : Json(nullptr)}});
        }
    }
    return Json{{"book_id", "psalms"}, {"items", std::move(items)}};
}

// 20 movements of three quotes each, with texts of the length a real summary has.
Json summaryBenchSummary()
{
    Json movements = Json::array();
    for (int k = 0; k < 20; ++k) {
        Json quotes = Json::array();
        for (int q = 0; q < 3; ++q) {
            // The running number k * 3 + q goes from 0 to 59, so each line differs. It stands near
            // the end, which leaves the first 40 characters the same in all 60 quotes.
            const std::string line
                = "He leadeth me in the paths of righteousness for his name's sake, line " + std::to_string(k * 3 + q) + ".";
            // The text must stay the slice of the line that start and end name: characters 0 to
            // 40. Change the 40 in all its places together. The third quote of each movement is
            // unverified, so 40 of the 60 are verified.
            quotes.push_back(
                Json{{"verse", k + 1}, {"text", line.substr(0, 40)}, {"line", line}, {"start", 0}, {"end", 40}, {"verified", q != 2}});
        }
        // Neighbouring movements share a verse: k = 0 covers 1 to 2, k = 1 covers 2 to 3. Twenty
        // shares of 0.05 add up to 1.
        movements.push_back(Json{{"from", k + 1}, {"to", k + 2}, {"title", "The shepherd's care for the flock " + std::to_string(k)},
            {"summary", std::string(380, 'w')}, {"quotes", std::move(quotes)}, {"share", 0.05}});
    }
    return Json{{"commentator_id", "mhcc"}, {"book_id", "psalms"}, {"chapter", 119}, {"version", 1}, {"verses", 176}, {"words", 24000},
        {"headline", "The word of the Lord is the believer's delight."}, {"movements", std::move(movements)},
        {"presses", Json::array({Json{{"point", "Delight in the law"}, {"verses", {1, 2, 97}}}})}};
}

void BM_ChapterStandingDecode(benchmark::State &state)
{
    const Json standing = summaryBenchStanding();
    for (auto _ : state) {
        ChapterQuoteResult result = ChapterQuoteResult::fromJson(standing);
        benchmark::DoNotOptimize(result);
    }
    state.counters["items"] = double(standing["items"].size());
}
BENCHMARK(BM_ChapterStandingDecode)->Unit(benchmark::kMicrosecond);

void BM_ChapterSummaryDecode(benchmark::State &state)
{
    const Json summary = summaryBenchSummary();
    for (auto _ : state) {
        ChapterSummary decoded = ChapterSummary::fromJson(summary);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_ChapterSummaryDecode)->Unit(benchmark::kMicrosecond);

void BM_ChapterSummaryEncode(benchmark::State &state)
{
    // Decoded once out here, so the loop times toJson alone.
    const ChapterSummary summary = ChapterSummary::fromJson(summaryBenchSummary());
    for (auto _ : state) {
        Json encoded = summary.toJson();
        benchmark::DoNotOptimize(encoded);
    }
}
BENCHMARK(BM_ChapterSummaryEncode)->Unit(benchmark::kMicrosecond);

// A voices list of 30 commentators opened in a new run: every key read from the file.
void BM_ChapterSummaryWarmFromSqlite(benchmark::State &state)
{
    // Declared before the store, so it is destroyed after it: the store is gone before the folder
    // holding its file is removed.
    QTemporaryDir folder;
    SqlitePreferenceStore prefs(folder.filePath(QStringLiteral("prefs.sqlite")));
    QStringList keys;
    const QString text = toJsonString(summaryBenchSummary());
    for (int n = 0; n < 30; ++n) {
        keys.append(ChapterSummaryCache::summaryKey(QStringLiteral("author%1").arg(n), QStringLiteral("psalms"), 119));
        // The key needs the cache's own prefix in front, since the values are written past the
        // cache and it must find them by the bare keys given to warm.
        prefs.setString(ChapterSummaryCache::kSummaryPrefix + keys.last(), text);
    }
    for (auto _ : state) {
        // A new cache in each round starts with no summaries in memory. One cache kept across
        // rounds could answer later ones from its session.
        ChapterSummaryCache cache(ChapterSummaryCacheDeps{&prefs});
        runToEnd(cache.warm(keys));
        benchmark::DoNotOptimize(cache.summaryInSession(keys.last()));
    }
}
BENCHMARK(BM_ChapterSummaryWarmFromSqlite)->Unit(benchmark::kMillisecond);

void BM_RoundedWords(benchmark::State &state)
{
    qint64 count = 1234567;
    for (auto _ : state) {
        QString label = roundedWords(count);
        benchmark::DoNotOptimize(label);
        // The step changes the input each round (1234567, then 1234604), so the label is not made
        // from one constant number.
        count += 37;
    }
}
BENCHMARK(BM_RoundedWords)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
