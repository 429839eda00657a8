// The lexeme page's chart cards offscreen over the generated lemma index, finder index and
// tagged text, the figures worked out before the clock starts: λόγος's (G3056) author-share
// card made and painted, a four-word Greek comparison (the love words and λόγος) made and
// painted wide (a strip of 27 books per word) and narrow, and λόγος's twelve collocates.

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/presentation/widgets/lexeme_author_share_card.h"
#include "features/lexicon/presentation/widgets/lexeme_collocation_view.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "services/asset_packs/asset_packs.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Holds the figures the chart benchmarks draw, all worked out in the constructor. A missing input
// makes the constructor return early and leaves the remaining members at their defaults. Nothing
// is reported at that point; ready() later tells from the sizes whether the work was completed.
struct ChartsBench
{
    ChartsBench()
    {
        FileAssetSource &assets = BenchSupport::generatedAssets();
        if (!assets.exists(LexemeIndex::kAssetPath) || !assets.exists(LexiconFinderIndex::kAssetPath)) {
            return;
        }
        index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
        finder = parseFinderIndex(AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &assets));
        const LexemeCorpus *greek = index.greek();
        // The record is dereferenced unchecked just below, so its presence has to be settled here.
        if (!greek || !greek->record("G3056")) {
            return;
        }
        logosShare = AuthorShare::from(LexemeStats::from(*greek, *greek->record("G3056")));
        comparison = LexemeComparison::build(finder, index, {"G0026", "G0025", "G5368", "G3056"});
        // Static because the concordance keeps only a pointer to it.
        static LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
        LexiconConcordanceDeps deps;
        deps.books = &books;
        LexiconConcordance concordance(std::move(deps));
        // All of the word's rows are loaded, with no limit and no verse text, because the
        // collocation is worked out from the whole set.
        const QList<LexemeOccurrence> rows
            = BenchSupport::runToEnd(concordance.load({greek->id, "G3056", greek->order, "kjv", 0, std::nullopt, false}));
        collocates = LexemeCollocation::build(finder, rows, "G3056");
    }

    // Four rows match the four ids compared above. Without tagged text there are no rows to find
    // twelve collocates in, so this is false and all the chart benchmarks are skipped, the share
    // card included.
    bool ready() const { return comparison.rows.size() == 4 && collocates.collocates.size() == 12; }

    LexemeIndex index;
    LexiconFinderIndex finder;
    AuthorShare logosShare;
    LexemeComparison comparison;
    CollocationField collocates;
};

// Built on the first call. That call comes from requireCharts, ahead of any loop, so the loading
// never falls into a measured pass.
ChartsBench &chartsBench()
{
    static ChartsBench bench;
    return bench;
}

bool requireCharts(benchmark::State &state)
{
    if (chartsBench().ready()) {
        return true;
    }
    state.SkipWithError("the lexicon indexes or the tagged text were not generated");
    return false;
}

// Lays the view out in a window of `width` and paints it as a shown frame would.
void paintInWindow(QWidget &window, QWidget &view, int width, QImage &image)
{
    // Has to be set before show(): the window then goes through showing and layout without
    // appearing on a screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(width, 800);
    // Hands the view to the window, which deletes it. It comes before show() because a child added
    // to a window already visible would stay hidden.
    view.setParent(&window);
    // A view whose height depends on its width is asked for the height at this width; any other
    // falls back on its size hint.
    const int height = view.hasHeightForWidth() ? view.heightForWidth(width) : view.sizeHint().height();
    view.setGeometry(0, 0, width, height);
    window.show();
    // Layout requests are posted, and no event loop runs here to deliver them. Without this call
    // the view could be painted with its children not yet placed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The image is replaced only when it is too small, so passes of equal size share one
    // allocation. A height of 0 is raised to 1, because an image without height is null and cannot
    // be painted on.
    if (image.width() < width || image.height() < height) {
        image = QImage(QSize(width, std::max(height, 1)), QImage::Format_ARGB32_Premultiplied);
    }
    QPainter painter(&image);
    view.render(&painter);
}

void BM_AuthorShareCard(benchmark::State &state)
{
    if (!requireCharts(state)) {
        return;
    }
    QImage image;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        QWidget window;
        // Created without an owner; paintInWindow gives it to the window. Both are destroyed at
        // the end of the iteration, after passes.stop(), so the pass times leave out the teardown.
        auto *card = new LexemeAuthorShareCard(chartsBench().logosShare);
        paintInWindow(window, *card, 720, image);
        passes.stop();
    }
    passes.report(state, "build_paint");
}
BENCHMARK(BM_AuthorShareCard)->Unit(benchmark::kMillisecond);

// Wide from a window of 760: 27 book bars per word; narrow: the group bars.
void BM_ComparisonCard(benchmark::State &state)
{
    if (!requireCharts(state)) {
        return;
    }
    const int width = int(state.range(0));
    QImage image;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        QWidget window;
        auto *card = new LexemeComparisonCard({chartsBench().comparison, {}, QStringLiteral("G0026"), {}, {}});
        paintInWindow(window, *card, width, image);
        passes.stop();
    }
    passes.report(state, "build_paint");
}
// The two widths lie on either side of the 760 limit: 1000 draws the book bars, 600 the group
// bars.
BENCHMARK(BM_ComparisonCard)->Arg(1000)->Arg(600)->ArgName("window")->Unit(benchmark::kMillisecond);

void BM_CollocationView(benchmark::State &state)
{
    if (!requireCharts(state)) {
        return;
    }
    // Kept outside the loop so that later passes can paint into the image the first one allocated.
    QImage image;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        QWidget window;
        auto *view = new LexemeCollocationView(chartsBench().collocates, {});
        paintInWindow(window, *view, 600, image);
        passes.stop();
    }
    passes.report(state, "build_paint");
}
BENCHMARK(BM_CollocationView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
