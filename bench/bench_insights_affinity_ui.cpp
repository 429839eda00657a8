// Who reads with whom: the affinity of a book of 150 chapters with 64 commentators (made
// here) and of the generated Psalms (skipped when the build has none), one strip of 150
// cells painted, and the Commentary Coverage card of the generated Psalms built with its
// index, affinity and directory at hand.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/commentary_affinity.h"
#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "services/asset_packs/asset_packs.h"
#include "services/commentary/commentator_directory_provider.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// 150 chapters of 10 to 40 commented verses; commentator k comments on a verse when a
// simple hash of it and k says so, about half of them.
const BookCommentary &affinityBenchBook()
{
    // Built on the first call and kept for the whole process, so the benchmarks that share it work
    // on the same book, and its construction falls before their timed loops.
    static const BookCommentary commentary = [] {
        BookCommentary book;
        for (int k = 0; k < 64; ++k) {
            book.byAuthor.append(BookCommentaryAuthor{QStringLiteral("c%1").arg(k), 100 + k});
        }
        for (int chapter = 1; chapter <= 150; ++chapter) {
            // The remainder runs from 0 to 30, which keeps the count between 10 and 40: chapter 1
            // gets 17 verses, chapter 22 gets 40 and chapter 31 gets 10.
            const int verses = 10 + (chapter * 7) % 31;
            for (int verse = 1; verse <= verses; ++verse) {
                quint64 mask = 0;
                for (int k = 0; k < 64; ++k) {
                    // The threshold is 3, 4 or 5 out of 7 depending on k, so neighbouring
                    // commentators differ in density. In chapter 1, verse 1, k = 0 gives 48 % 7 =
                    // 6 and k = 1 gives 61 % 7 = 5, both left out, while k = 2 gives 74 % 7 = 4,
                    // below 5, so bit 2 is set.
                    if (((chapter * 31 + verse * 17 + k * 13) % 7) < 3 + (k % 3)) {
                        // The one is widened before the shift because k reaches 63, beyond what an
                        // int can be shifted by.
                        mask |= quint64(1) << k;
                    }
                }
                // Commentator 63 lands in the sign bit, so a stored value may be negative; it is a
                // set of bits, not a number. 64 commentators fill it completely.
                book.authorBits[chapter][verse] = qint64(mask);
            }
        }
        book.total = 64;
        return book;
    }();
    return commentary;
}

const std::optional<BookInsightsIndex::Ptr> &affinityBenchPsalms()
{
    // The outcome is cached either way: a read or parse that throws leaves nullopt for the rest of
    // the run, and callers test for it before dereferencing. The return type is spelled out
    // because the two return statements have different types.
    static const std::optional<BookInsightsIndex::Ptr> index = []() -> std::optional<BookInsightsIndex::Ptr> {
        try {
            BookInsightsIndex::Parsed parsed = BookInsightsIndex::parse(
                QString::fromUtf8(AssetPacks::readBytes(QStringLiteral("assets/insights/psalms.json"), &BenchSupport::generatedAssets())));
            return std::make_shared<const BookInsightsIndex>(std::move(parsed.topics), std::move(parsed.commentary));
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }();
    return index;
}

// Wraps the shared future in a task that runToEnd can drive. The future is taken by value so that
// the coroutine frame holds its own copy while suspended.
Task<CommentaryAffinity> affinityBenchAwait(SharedFuture<CommentaryAffinity> future)
{
    co_return co_await future;
}

void BM_AffinitySyntheticBook(benchmark::State &state)
{
    const BookCommentary &book = affinityBenchBook();
    const InsightsScope scope{QStringLiteral("synthetic"), std::nullopt};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommentaryAffinityService::instance().build(book, scope));
    }
}
BENCHMARK(BM_AffinitySyntheticBook)->Unit(benchmark::kMillisecond);

void BM_AffinityGeneratedPsalms(benchmark::State &state)
{
    if (!affinityBenchPsalms()) {
        state.SkipWithError("no generated assets/insights/psalms.json");
        // SkipWithError only marks the run, so the return is what keeps the empty optional from
        // being dereferenced below.
        return;
    }
    // The reference stays valid because the static optional holds the index for the whole process.
    const BookCommentary &psalms = (*affinityBenchPsalms())->commentary();
    const InsightsScope scope{QStringLiteral("psalms"), std::nullopt};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommentaryAffinityService::instance().build(psalms, scope));
    }
}
BENCHMARK(BM_AffinityGeneratedPsalms)->Unit(benchmark::kMillisecond);

void BM_AffinityStripFrame(benchmark::State &state)
{
    const CommentaryAffinity affinity
        = CommentaryAffinityService::instance().build(affinityBenchBook(), InsightsScope{QStringLiteral("synthetic"), std::nullopt});
    const _StripPainter strip(affinity.rows.first(), true, QColor(0x00, 0xd4, 0xaa), QColor(0x2d, 0x43, 0x56, 77));
    // At 300 pixels wide, 150 chapters have two pixels each.
    QImage canvas(300, 13, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        // Clearing comes before the pass timer starts, so each pass blends onto transparent pixels
        // without the fill being counted.
        canvas.fill(Qt::transparent);
        passes.start();
        QPainter painter(&canvas);
        strip.paint(painter, QSizeF(300, 13));
        // Ending the painter before the timer stops counts its closing work as part of the pass.
        painter.end();
        passes.stop();
    }
    passes.report(state, "strip");
}
BENCHMARK(BM_AffinityStripFrame)->Unit(benchmark::kMillisecond);

void BM_CoverageCardGeneratedPsalms(benchmark::State &state)
{
    if (!affinityBenchPsalms()) {
        state.SkipWithError("no generated assets/insights/psalms.json");
        return;
    }
    CommentatorDirectory::setAssetsForTesting(&BenchSupport::generatedAssets());
    // The benchmark function can be called several times while the iteration count is settled; the
    // static provider is reused across those calls and outlives every InsightsProviders given its
    // address.
    static CommentatorDirectoryProvider directory;
    directory.start();
    directory.setValue(std::make_shared<const CommentatorDirectory>(BenchSupport::runToEnd(CommentatorDirectory::load())));
    const BookInsightsIndex::Ptr index = *affinityBenchPsalms();
    InsightsProvidersDeps deps;
    // The captured index lives in the closure, not in the coroutine frame, so the closure must
    // outlive any task it returns. The book argument is ignored: every request gets Psalms.
    deps.loadIndex = [index](QString) -> Task<BookInsightsIndex::Ptr> { co_return index; };
    deps.commentators = &directory;
    InsightsProviders providers(deps);
    const InsightsScope scope{QStringLiteral("psalms"), std::nullopt};
    // The card waits for nothing once its index and affinity are in.
    BenchSupport::runToEnd(affinityBenchAwait(providers.commentaryAffinityProvider(scope)));
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        CommentaryCoverageCard card(&providers, scope, QStringLiteral("Psalms"), QStringLiteral("150 chapters"));
        card.resize(700, card.heightForWidth(700));
        // The card is never shown, so polishing has to be asked for explicitly to be part of the
        // pass. Its destruction comes after the timer stops.
        card.ensurePolished();
        passes.stop();
    }
    passes.report(state, "card");
}
BENCHMARK(BM_CoverageCardGeneratedPsalms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
