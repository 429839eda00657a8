// The lexeme page's statistics views offscreen over the generated lemma index and tagged
// text, each word's statistics and parsing worked out before the clock starts: a paint of
// λόγος's (G3056) parsing grid, the canon strip of אֱלֹהִים's (H0430) 39 Old Testament
// books made and painted, ἀγάπη's (G0026) canon list made and painted, H0430's forms list
// expanded by "Show all", and H0430's 39-row canon table made and painted.

#include "constants/bible_books.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_list.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_strip.h"
#include "features/lexicon/presentation/widgets/lexeme_forms_list.h"
#include "features/lexicon/presentation/widgets/lexeme_parsing_matrix_card.h"
#include "features/lexicon/presentation/widgets/lexicon_chart_tables.h"
#include "services/asset_packs/asset_packs.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Measures building and painting the lexeme statistics views without putting a window on screen.
// One StatsViewsBench, created on first use and shared by the five benchmarks, parses the index
// and derives the statistics and parsing grids before any timed loop. Each benchmark first calls
// requireStatsViews, which skips it with an error if that data is incomplete. paintStatsView then
// lays a widget out and renders it into an image that is reused between passes. PassTimes brackets
// the span each benchmark reports, which can be narrower than the library's own time.
struct StatsViewsBench
{
    StatsViewsBench()
    {
        FileAssetSource &assets = BenchSupport::generatedAssets();
        // Returning early leaves both matrices empty, which is how ready() learns that the data is
        // missing.
        if (!assets.exists(LexemeIndex::kAssetPath)) {
            return;
        }
        index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
        // Both corpora are tested before their records are looked up, and the two records are
        // tested because they are dereferenced just below.
        if (!index.greek() || !index.hebrew() || !index.greek()->record("G0026") || !index.hebrew()->record("H0430")) {
            return;
        }
        agape = LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
        elohim = LexemeStats::from(*index.hebrew(), *index.hebrew()->record("H0430"));
        // matrixOf looks the word up in the index member, so the index must be parsed before this
        // point.
        logosMatrix = matrixOf("G3056", false);
        elohimMatrix = matrixOf("H0430", true);
        for (const BibleBookEntry &book : bibleBookTable()) {
            names.append({book.id, book.englishName});
        }
    }

    // Loads every occurrence of the word and joins the matched tokens of all rows into one list
    // for the grid: rows with 1, 2 and 1 matches give 4 tokens. It returns nothing when the index
    // has no corpus for the number.
    std::optional<ParsingMatrix> matrixOf(const QString &strongId, bool hebrew)
    {
        // Static, so the calls for both words share one object, and it outlives each concordance
        // that points to it.
        static LexemeTaggedBook books(LexemeTaggedBook::Deps{&BenchSupport::generatedAssets(), {}});
        LexiconConcordanceDeps deps;
        deps.books = &books;
        LexiconConcordance concordance(std::move(deps));
        const LexemeCorpus *corpus = index.corpusFor(strongId);
        if (!corpus) {
            return std::nullopt;
        }
        const QList<LexemeOccurrence> rows
            = BenchSupport::runToEnd(concordance.load({corpus->id, strongId, corpus->order, "kjv", 0, std::nullopt, false}));
        QList<LexemeToken> tokens;
        for (const LexemeOccurrence &row : rows) {
            tokens += row.matches();
        }
        return ParsingMatrix::build(hebrew, std::nullopt, tokens);
    }

    // The strip and the table are meant to be measured at 39 books, so another count skips the
    // benchmarks instead of reporting a different workload. The ἀγάπη statistics need no test
    // here, being filled before either matrix.
    bool ready() const { return logosMatrix && elohimMatrix && elohim.books.size() == 39; }

    LexemeIndex index;
    LexemeStats agape;
    LexemeStats elohim;
    std::optional<ParsingMatrix> logosMatrix;
    std::optional<ParsingMatrix> elohimMatrix;
    QList<QPair<QString, QString>> names;
};

// The first call does all the loading, and it comes from requireStatsViews, ahead of the timed
// loop. Later calls, including the library's repeated runs of one benchmark, get the same object.
StatsViewsBench &statsViewsBench()
{
    static StatsViewsBench bench;
    return bench;
}

// Has to come first in each benchmark, since they dereference the optional matrices without
// testing them.
bool requireStatsViews(benchmark::State &state)
{
    if (statsViewsBench().ready()) {
        return true;
    }
    state.SkipWithError("the lemma index or the tagged text was not generated");
    return false;
}

// Lays the widget out at its width and paints it into `image` as a shown frame would.
void paintStatsView(QWidget &widget, int width, QImage &image)
{
    const int height = widget.hasHeightForWidth() ? widget.heightForWidth(width) : widget.sizeHint().height();
    // Must be set before show(), which then polishes and lays out the widget as a visible one but
    // opens no window.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(width, height);
    widget.show();
    // Delivers the queued layout requests at once, so that the child geometry is settled before
    // rendering.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The image is replaced only when too small, so repeated passes at one size allocate just the
    // first time. A height of at least 1 is used because a QImage with no rows is null and cannot
    // be painted on.
    if (image.width() < width || image.height() < height) {
        image = QImage(QSize(width, std::max(height, 1)), QImage::Format_ARGB32_Premultiplied);
    }
    QPainter painter(&image);
    widget.render(&painter);
}

void BM_ParsingMatrixPaint(benchmark::State &state)
{
    if (!requireStatsViews(state)) {
        return;
    }
    const ParsingMatrix &matrix = *statsViewsBench().logosMatrix;
    LexemeParsingMatrixCard card(matrix, matrix.dominant()->key(), {});
    QImage image;
    // This untimed paint does the first layout and allocates the image, leaving only rendering to
    // the loop.
    paintStatsView(card, 420, image);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // A new painter is opened in each pass; the previous one has been destroyed by then, as an
        // image takes one active painter at a time.
        QPainter painter(&image);
        card.render(&painter);
        passes.stop();
    }
    passes.report(state, "paint");
}
BENCHMARK(BM_ParsingMatrixPaint)->Unit(benchmark::kMillisecond);

void BM_CanonStripOldTestament(benchmark::State &state)
{
    if (!requireStatsViews(state)) {
        return;
    }
    StatsViewsBench &bench = statsViewsBench();
    QImage image;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexemeCanonStrip strip({bench.elohim, LexemeMeasure::ratePerThousand, bench.names, QStringLiteral("genesis"), {}});
        paintStatsView(strip, 1400, image);
        // Stopped while the strip still exists, so "build_paint" leaves out its destruction, which
        // the library's own time includes.
        passes.stop();
    }
    passes.report(state, "build_paint");
}
BENCHMARK(BM_CanonStripOldTestament)->Unit(benchmark::kMillisecond);

void BM_CanonListBuildAndPaint(benchmark::State &state)
{
    if (!requireStatsViews(state)) {
        return;
    }
    StatsViewsBench &bench = statsViewsBench();
    // The argument is 0 or 1, as registered below, giving one run in canonical order and one
    // ranked.
    const CanonListSort sort = state.range(0) == 0 ? CanonListSort::canonical : CanonListSort::ranked;
    QImage image;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexemeCanonList::Inputs inputs;
        inputs.stats = bench.agape;
        inputs.bookNames = bench.names;
        inputs.bookFilter = QStringLiteral("romans");
        inputs.sort = sort;
        LexemeCanonList list(inputs);
        paintStatsView(list, 390, image);
        passes.stop();
    }
    passes.report(state, "build_paint");
}
BENCHMARK(BM_CanonListBuildAndPaint)->Arg(0)->Arg(1)->ArgName("ranked")->Unit(benchmark::kMillisecond);

// "Show all" on a shown list: the 348 rows laid out and the first phone-sized frame of
// them painted, as the page's scroll area shows it.
void BM_FormsListExpanded(benchmark::State &state)
{
    if (!requireStatsViews(state)) {
        return;
    }
    const ParsingMatrix &matrix = *statsViewsBench().elohimMatrix;
    LexemeFormsList list(matrix);
    QImage image;
    // Shows the collapsed list once beforehand, so the loop times the expansion of a list already
    // laid out.
    paintStatsView(list, 390, image);
    QImage frame(QSize(390, 844), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        list.setExpanded(true);
        // Expansion changes the hinted height, so the list is resized to it before the layout is
        // delivered.
        list.resize(390, list.sizeHint().height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QPainter painter(&frame);
        // The region limits painting to the top 844 pixels, however tall the list has become,
        // though all of it was laid out.
        list.render(&painter, QPoint(), QRegion(0, 0, 390, 844));
        passes.stop();
        // Collapsing the list again is kept out of both timings. Without it, the next pass would
        // find the list already expanded and measure no expansion.
        state.PauseTiming();
        painter.end();
        list.setExpanded(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        state.ResumeTiming();
    }
    state.counters["forms"] = double(matrix.forms.size());
    passes.report(state, "expand_paint");
}
BENCHMARK(BM_FormsListExpanded)->Unit(benchmark::kMillisecond);

void BM_CanonTableOldTestament(benchmark::State &state)
{
    if (!requireStatsViews(state)) {
        return;
    }
    StatsViewsBench &bench = statsViewsBench();
    QImage image;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Built anew in each pass, so the reported time covers creating the rows as well as
        // painting them.
        CanonTable table(bench.elohim, bench.names, QStringLiteral("genesis"));
        paintStatsView(table, 900, image);
        passes.stop();
    }
    passes.report(state, "build_paint");
}
BENCHMARK(BM_CanonTableOldTestament)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
