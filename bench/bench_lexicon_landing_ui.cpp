// The lexicon landing page's views offscreen over the generated lexicons and lemma index,
// with the five built-in theme sets resolved before the clock starts: the first frame of
// the "Worth knowing" section wide (1360 of content) and narrow (390), the sheet of the
// six words behind "love", the themes screen with its catalogue in, and both rows of
// corpus cards.

#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_landing.h"
#include "features/lexicon/presentation/screens/lexicon_themes_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_corpus_cards.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sheet.h"
#include "routes/app_router.h"
#include "services/preferences/preference_store.h"
#include "shared/state/asset_pack_generation.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct LexiconLandingBench
{
    LexiconLandingBench()
        : generation(&changes)
        , recent(RecentLexemesStoreDeps{&prefs, {}})
        , router(QStringLiteral("/lexicon"))
    {
        LexiconProvidersDeps deps;
        deps.prefs = &prefs;
        deps.generation = &generation;
        deps.recent = &recent;
        providers = std::make_unique<LexiconProviders>(std::move(deps));
        sets = BenchSupport::runToEnd(providers->resolve(builtInLexiconThemeSets()));
        // The themes screen then finds its catalogue in.
        BenchSupport::runToEnd(awaitCatalog(providers->themeCatalog()));
        auto indexing = providers->lemmaIndex();
        if (const std::shared_ptr<const LexemeIndex> index = BenchSupport::runToEnd(awaitIndex(indexing))) {
            overviews = lexiconCorpusOverviews(*index);
            shapes = lexiconVocabularyShapes(*index);
        }
    }

    static QCoro::Task<LexiconThemeCatalog> awaitCatalog(SharedFuture<LexiconThemeCatalog> catalog) { co_return co_await catalog; }
    static QCoro::Task<std::shared_ptr<const LexemeIndex>> awaitIndex(SharedFuture<std::shared_ptr<const LexemeIndex>> index)
    {
        co_return co_await index;
    }

    bool ready() const { return sets.size() == 5 && !overviews.isEmpty(); }

    MemoryPreferenceStore prefs;
    AssetPackChanges changes;
    AssetPackGeneration generation;
    RecentLexemesStore recent;
    std::unique_ptr<LexiconProviders> providers;
    StackRouter router;
    QList<ResolvedThemeSet> sets;
    QList<LexiconCorpusOverview> overviews;
    QList<LexiconVocabularyShape> shapes;
};

LexiconLandingBench &lexiconLandingBench()
{
    static LexiconLandingBench bench;
    return bench;
}

bool requireLexiconLanding(benchmark::State &state)
{
    if (lexiconLandingBench().ready()) {
        return true;
    }
    state.SkipWithError("the lemma index or the lexicons were not generated");
    return false;
}

// Lays out and paints `widget` at `size` as its first frame.
void firstLandingFrame(QWidget &widget, QSize size, QImage &image)
{
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    widget.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&image);
    widget.render(&painter);
}

void BM_LexiconThemeSectionFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    const bool wide = state.range(0) != 0;
    const QSize size(wide ? 1360 : 366, 900);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    LexiconLandingBench &bench = lexiconLandingBench();
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexiconThemeSetsSection section(bench.sets, 5, wide, {&bench.router, bench.providers.get()});
        firstLandingFrame(section, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconThemeSectionFirstFrame)->Arg(1)->Arg(0)->ArgName("wide")->Unit(benchmark::kMillisecond);

void BM_LexiconThemeSheetFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    const QSize size(600, 760);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexiconThemeSheet sheet(bench.sets.first(), &bench.router);
        firstLandingFrame(sheet, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconThemeSheetFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LexiconThemesScreenFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    const QSize size(1400, 900);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexiconThemesScreen screen({&bench.router, bench.providers.get()});
        firstLandingFrame(screen, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconThemesScreenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LexiconCorpusRowsFirstFrame(benchmark::State &state)
{
    if (!requireLexiconLanding(state)) {
        return;
    }
    LexiconLandingBench &bench = lexiconLandingBench();
    const QSize size(1360, 400);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        QWidget footer;
        auto *column = new QVBoxLayout(&footer);
        column->addWidget(new LexiconCorpusOverviewCards(bench.overviews));
        column->addWidget(new LexiconVocabularyShapeCards(bench.shapes));
        firstLandingFrame(footer, size, image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_LexiconCorpusRowsFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
