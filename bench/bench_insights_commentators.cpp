// The commentator directory and browser: parsing the built-in directory and a
// 500-commentator copy (the work of the worker that loads it), one chapter's entries of
// Psalm 119 from the installed Matthew Henry, and the preview snippet of a long entry.

#include "bench_commentary_texts.h"
#include "bench_support.h"

#include "features/insights/application/commentator_browse.h"
#include "services/commentary/leading_snippet.h"
#include "services/commentary/commentator_directory.h"

namespace {

void BM_ParseBuiltInDirectory(benchmark::State &state)
{
    const std::optional<QByteArray> bytes = BenchSupport::generatedAssets().read(QString::fromLatin1(CommentatorDirectory::kAssetPath));
    if (!bytes) {
        state.SkipWithError("the commentator directory was not generated");
        return;
    }
    // Decoding happens once, outside the loop, so the timing covers parsing alone.
    const QString text = QString::fromUtf8(*bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseCommentators(text));
    }
}
BENCHMARK(BM_ParseBuiltInDirectory)->Unit(benchmark::kMicrosecond);

// 500 commentators, each covering the 66 books, as a large hosted copy might.
void BM_ParseSyntheticDirectory500(benchmark::State &state)
{
    Json authors = Json::object();
    for (int i = 0; i < 500; ++i) {
        Json books = Json::object();
        for (int book = 1; book <= 66; ++book) {
            // Counts run from 3 to 198 and add up to 3 × (66 × 67 / 2) = 6633, the figure given as
            // entries below; changing the factor or the number of books means changing that total
            // too.
            books["book-" + std::to_string(book)] = book * 3;
        }
        authors["commentator-" + std::to_string(i)] = Json{{"name", "Commentator " + std::to_string(i)},
                                                            {"category", "Western Theology"},
                                                            {"century", 4 + i % 17},
                                                            {"portrait", "https://example.org/p.png"},
                                                            {"books", std::move(books)},
                                                            {"entries", 6633}};
    }
    // Serialised once before the loop. The text carries 500 × 66 = 33,000 book counts for each
    // parse to go through.
    const QString text = toJsonString(Json{{"authors", std::move(authors)}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseCommentators(text));
    }
}
BENCHMARK(BM_ParseSyntheticDirectory500)->Unit(benchmark::kMillisecond);

// Hands over an index already in memory as a finished task, so the browse benchmark measures no
// loading.
Task<std::optional<CommentaryCompactIndexPtr>> answer(CommentaryCompactIndexPtr index)
{
    co_return index;
}

// A canon of one book is enough here, since the benchmark asks only for Psalms.
Task<QList<CanonBook>> psalmsCanon()
{
    co_return QList<CanonBook>{{QStringLiteral("psalms"), QStringLiteral("Psalms"), 150}};
}

void BM_EntriesOfPsalm119FromInstalledHenry(benchmark::State &state)
{
    const CommentaryCompactIndex *henry = BenchSupport::generatedCommentary(QStringLiteral("mhcc"));
    if (!henry) {
        state.SkipWithError("the commentaries were not generated (packs/commentaries)");
        return;
    }
    // Copies the index once, before timing, because the browser's loader deals in shared pointers
    // while the lookup above gives a plain one.
    const auto index = std::make_shared<const CommentaryCompactIndex>(*henry);
    // The lambda passes the index as a by-value parameter of a separate coroutine, so the task
    // keeps its own reference and doesn't depend on the closure's lifetime.
    const CommentatorBrowse browse([index](QString) { return answer(index); }, [] { return psalmsCanon(); });
    qsizetype count = 0;
    for (auto _ : state) {
        // Each pass drives the whole task to completion, so the coroutine overhead is included.
        // The count kept from the last pass is reported as a counter, which also shows whether the
        // chapter had any entries.
        count = BenchSupport::runToEnd(browse.entries(QStringLiteral("mhcc"), QStringLiteral("psalms"), 119)).entries.size();
    }
    state.counters["entries"] = double(count);
}
BENCHMARK(BM_EntriesOfPsalm119FromInstalledHenry)->Unit(benchmark::kMicrosecond);

void BM_LeadingSnippetOf2000Characters(benchmark::State &state)
{
    QString text;
    // The sentence is 72 characters long, so the loop stops after 28 copies at 2016, and the cut
    // below brings the text to exactly 2000, usually ending mid-sentence as a long entry might.
    while (text.size() < 2000) {
        text += QStringLiteral("Blessed are the undefiled in the way,\n who walk in the law of the LORD. ");
    }
    text.truncate(2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(leadingSnippet(text));
    }
}
BENCHMARK(BM_LeadingSnippetOf2000Characters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
