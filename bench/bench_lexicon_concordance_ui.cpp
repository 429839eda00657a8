// The lexeme page's text-heavy views offscreen over the generated lemma index, tagged text
// and KJV, the verses read before the clock starts: ἀγάπη's (G0026) four figure tiles'
// texts, its first 15 concordance rows made, laid out and painted, λόγος's (G3056) first
// 150, and one phone-sized paint of those 150 while the page scrolls over them.

#include "constants/bible_books.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/domain/lexeme_kpi_tiles.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "services/asset_packs/asset_packs.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Holds the rows and statistics that the concordance benchmarks show, read once in the
// constructor. As it can return early when an input is missing, the members may be used only after
// ready() has returned true.
struct ConcordanceBench
{
    ConcordanceBench()
    {
        FileAssetSource &assets = BenchSupport::generatedAssets();
        // The KJV is required beside the index because these rows are loaded with their verse
        // text.
        if (!assets.exists(LexemeIndex::kAssetPath) || !BenchSupport::hasGeneratedKjv()) {
            return;
        }
        index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
        // Both words are checked together, since the record of the first is dereferenced unchecked
        // just below and the rows of both are needed.
        if (!index.greek() || !index.greek()->record("G0026") || !index.greek()->record("G3056")) {
            return;
        }
        agape = LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
        for (const BibleBookEntry &book : bibleBookTable()) {
            names.append({book.id, book.englishName});
        }
        agapeRows = rowsOf("G0026", 15);
        logosRows = rowsOf("G3056", 150);
    }

    // Loads the first `limit` rows of a Greek word together with their verses. It reads the corpus
    // id and book order from the index member, so the index must be parsed and its Greek corpus
    // present before the call.
    QList<LexemeOccurrence> rowsOf(const QString &strongId, int limit)
    {
        static LexemeTaggedBook books(LexemeTaggedBook::Deps{&BenchSupport::generatedAssets(), {}});
        LexiconConcordanceDeps deps;
        deps.books = &books;
        // The concordance fetches verse text through this callback, a chapter at a time. It
        // captures nothing and passes its own copies of the strings on, so it depends on no local
        // of this function.
        deps.chapterScripture = [](QString bookId, int chapter, QString translationId) {
            return BenchSupport::generatedBibles().getChapterScripture(std::move(bookId), chapter, std::move(translationId));
        };
        LexiconConcordance concordance(std::move(deps));
        return BenchSupport::runToEnd(concordance.load({index.greek()->id, strongId, index.greek()->order, "kjv", 0, limit, true}));
    }

    // The exact counts matter, because the benchmark arguments 15 and 150 name these lists: a
    // shorter one would be reported under the wrong size.
    bool ready() const { return agapeRows.size() == 15 && logosRows.size() == 150; }

    LexemeConcordanceList::Inputs inputs(const QList<LexemeOccurrence> &rows) const
    {
        LexemeConcordanceList::Inputs in;
        // The list shares its data with the bench until one side changes it, so filling the inputs
        // does not copy the rows one by one.
        in.occurrences = rows;
        in.depth = LexiconDepth::scholar;
        in.bookNames = names;
        // Always 15 more than the rows given, 30 for 15 and 165 for 150, so the list is told that
        // more occurrences exist than it holds.
        in.total = int(rows.size()) + 15;
        in.onOpen = [](const LexemeOccurrence &) {};
        in.onShowMore = [] {};
        return in;
    }

    LexemeIndex index;
    LexemeStats agape;
    QList<QPair<QString, QString>> names;
    QList<LexemeOccurrence> agapeRows;
    QList<LexemeOccurrence> logosRows;
};

// Built on the first call, which requireConcordance makes before any loop, so reading the verses
// is never part of a measured pass.
ConcordanceBench &concordanceBench()
{
    static ConcordanceBench bench;
    return bench;
}

bool requireConcordance(benchmark::State &state)
{
    if (concordanceBench().ready()) {
        return true;
    }
    state.SkipWithError("the lemma index, the tagged text or the KJV was not generated");
    return false;
}

// Lays the list out at its width and paints a frame of it as a shown page would.
void layOutAndPaint(QWidget &widget, int width, QImage &frame)
{
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    // heightForWidth gives -1 for a widget whose height does not depend on its width; the size
    // hint is used then.
    widget.resize(width, widget.heightForWidth(width) > 0 ? widget.heightForWidth(width) : widget.sizeHint().height());
    widget.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Handling the first layout requests can change the size hint, so the height is taken again
    // and the requests that this second resize posts are delivered as well. Painting after one
    // round could use an outdated height.
    widget.resize(width, widget.sizeHint().height());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&frame);
    // The region limits painting to the frame. With a frame of 720 by 844 only the top 844 pixels
    // are drawn, however tall the list is.
    widget.render(&painter, QPoint(), QRegion(0, 0, frame.width(), frame.height()));
}

void BM_KpiTileTexts(benchmark::State &state)
{
    if (!requireConcordance(state)) {
        return;
    }
    const ConcordanceBench &bench = concordanceBench();
    for (auto _ : state) {
        // The texts of all tiles are built in each pass; no widget is made and nothing is painted.
        benchmark::DoNotOptimize(LexemeKpiTiles::build(bench.agape, LexiconDepth::scholar, bench.names));
    }
}
BENCHMARK(BM_KpiTileTexts)->Unit(benchmark::kMicrosecond);

// Made, laid out at 720 wide and its first 844 px painted.
void BM_ConcordanceListBuildLayOut(benchmark::State &state)
{
    if (!requireConcordance(state)) {
        return;
    }
    const ConcordanceBench &bench = concordanceBench();
    // Only the argument 15 selects the short list; any other value takes the 150 rows.
    const QList<LexemeOccurrence> &rows = state.range(0) == 15 ? bench.agapeRows : bench.logosRows;
    QImage frame(QSize(720, 844), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The inputs are put together inside the pass and counted with it. The list is destroyed
        // at the end of the iteration, after the pass has been stopped.
        LexemeConcordanceList list(bench.inputs(rows));
        layOutAndPaint(list, 720, frame);
        passes.stop();
    }
    passes.report(state, "build_layout");
}
BENCHMARK(BM_ConcordanceListBuildLayOut)->Arg(15)->Arg(150)->ArgName("rows")->Unit(benchmark::kMillisecond);

// One frame of the laid-out 150 rows as the page's scroll view moves over them.
void BM_ConcordanceListScrollPaint(benchmark::State &state)
{
    if (!requireConcordance(state)) {
        return;
    }
    const ConcordanceBench &bench = concordanceBench();
    LexemeConcordanceList list(bench.inputs(bench.logosRows));
    QImage frame(QSize(720, 844), QImage::Format_ARGB32_Premultiplied);
    // Layout is done once before the loop, so a pass holds painting alone.
    layOutAndPaint(list, 720, frame);
    // At least 1, because it is the divisor below: a list no taller than 844 would otherwise lead
    // to a remainder by zero. With 1 the offset simply stays 0.
    const int scrollable = std::max(1, list.height() - 844);
    int offset = 0;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        // Moves on by 97 pixels a pass and wraps before the end. For a list 5844 high the range is
        // 5000: pass 51 is at 4947, and pass 52 reaches 5044 and wraps to 44, so the next round
        // lands on other offsets than the first.
        offset = (offset + 97) % scrollable;
        passes.start();
        QPainter painter(&frame);
        list.render(&painter, QPoint(0, -offset), QRegion(0, offset, 720, 844));
        passes.stop();
    }
    passes.report(state, "paint");
}
BENCHMARK(BM_ConcordanceListScrollPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
