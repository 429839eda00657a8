// The word-study sheet over the generated KJV word study: from a press on "loved" in
// John 3:16 (KJV) with warm caches to the sheet's first painted frame, and the assembly
// of the result view alone from a fast result and its sources. Uses the generated assets
// (set VELLUMAR_ASSET_ROOT to <build>/generated-assets when the bench build has none).

#include "features/bible/presentation/widgets/word_study/word_study_sheet.h"
#include "features/lexicon/data/lexeme_index.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"
#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/persistent_sheet.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using BenchSupport::generatedAssets;

struct Study
{
    Study()
        : text(BibleJsonService::Deps{&generatedAssets(), nullptr, nullptr, {}, {}})
        , offline(OfflineTaggedText::Deps{[](QString path) { return AssetPacks::loadString(std::move(path), &generatedAssets()); },
              [](QString) -> Task<QString> { co_return QString(); }, {}})
        , tagged(TaggedTextService::Deps{
              &offline, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicon(LexiconServiceDeps{&generatedAssets(), nullptr, nullptr, nullptr, &changes})
        , service(deps())
    { }
    WordStudyServiceDeps deps()
    {
        WordStudyServiceDeps d;
        d.assets = &generatedAssets();
        d.text = &text;
        d.taggedText = &tagged;
        d.lexicon = &lexicon;
        d.packChanges = &changes;
        return d;
    }
    WordLookup lookup() { return service.lookupWord(QStringLiteral("john"), 3, QStringLiteral("loved"), 0, QStringLiteral("kjv"), 16); }
    WordStudySheetHooks hooks()
    {
        WordStudySheetHooks h;
        LexiconService *l = &lexicon;
        h.sources.stagedSources
            = [l](QString number, QStringList preferred) { return l->lookupSourcesStaged(std::move(number), std::move(preferred)); };
        h.sources.preferredSourceIds = [] { return QStringList(); };
        h.sources.references = &references;
        h.parses = &parses;
        return h;
    }

    AssetPackChanges changes;
    BibleJsonService text;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService service;
    // The built-in dictionary and encyclopedia indexes, without a backend.
    DictionaryService dictionary{DictionaryServiceDeps{&generatedAssets(), nullptr, nullptr}};
    IsbeService encyclopedia{IsbeServiceDeps{&generatedAssets(), nullptr, nullptr}};
    LatinLexiconService latin;
    ServiceWordStudyReferenceIndex references{dictionary, encyclopedia, latin};
    WordParseLookup parses{
        [this](QString bookId, int chapter, QString corpus) { return offline.rows(std::move(bookId), chapter, std::move(corpus)); }};
};

template<typename T>
Task<T> awaitFuture(SharedFuture<T> future)
{
    co_return co_await future;
}

bool hasWordStudy()
{
    return generatedAssets().exists(QStringLiteral("assets/word_study/strong_index_kjv.json"));
}

void paintOnce(QWidget *view, QImage &frame)
{
    QPainter painter(&frame);
    view->render(&painter);
}

void drainEvents()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
}

// A press on a word through the first frame of its sheet: the lookup (caches warm), the
// sheet and its body built, the fast result shown, the panel laid out and painted.
void BM_PressToFirstSheetFrame(benchmark::State &state)
{
    if (!hasWordStudy()) {
        state.SkipWithError("the KJV word study was not generated");
        return;
    }
    Study study;
    WordLookup warm = study.lookup();
    BenchSupport::runToEnd(awaitFuture(warm.full));
    // The lemma index behind the history section, read once per run.
    BenchSupport::runToEnd(LexemeIndex::load());
    QWidget host;
    host.resize(1280, 800);
    host.show();
    QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
    SelectedWord loved{QStringLiteral("john:3:16|6"), QStringLiteral("kjv"), QStringLiteral("john"), 3, 16, QStringLiteral("loved"), 0, 6};
    for (auto _ : state) {
        LiveWordStudySheetDeps deps;
        deps.lookup = [&study](const SelectedWord &) { return study.lookup(); };
        deps.hooks = study.hooks();
        auto *sheet = new LiveWordStudySheet(loved, deps);
        PersistentSheetController *controller = PersistentSheetController::show(&host, sheet, {});
        while (sheet->body()->loading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
        }
        controller->panel()->ensurePolished();
        paintOnce(controller->panel(), frame);
        state.PauseTiming();
        controller->close();
        drainEvents();
        state.ResumeTiming();
    }
}

// The result view built from a fast result whose sources answer at once, its full result
// and the lemma index already there (the renderings card and the history section built too).
void BM_ResultViewAssembly(benchmark::State &state)
{
    if (!hasWordStudy()) {
        state.SkipWithError("the KJV word study was not generated");
        return;
    }
    Study study;
    WordLookup lookup = study.lookup();
    BenchSupport::runToEnd(awaitFuture(lookup.full));
    BenchSupport::runToEnd(LexemeIndex::load());
    const WordStudyResult fast = BenchSupport::runToEnd(awaitFuture(lookup.fast));
    const QList<LexiconEntryRecord> entries = BenchSupport::runToEnd(study.lexicon.lookupAllForStrong(QStringLiteral("G0025")));
    WordStudySheetHooks hooks = study.hooks();
    hooks.sources.stagedSources = [entries](QString, QStringList) {
        StreamSink<LexiconSources> sink;
        sink.add(LexiconSources{entries, OnlineLexiconState::none, {}});
        sink.close();
        return sink.stream();
    };
    const WordMarkContext mark{QStringLiteral("john"), QStringLiteral("John"), 3, 16, QStringLiteral("kjv"), 6};
    // The tagged chapter the parse line reads, decoded before the timing.
    BenchSupport::runToEnd(study.parses.find(QStringLiteral("john"), 3, 16, QStringLiteral("G0025"), QStringLiteral("loved")));
    for (auto _ : state) {
        WordStudyResultView view(fast, lookup.full, QStringLiteral("kjv"), {}, {}, mark, hooks);
        view.resize(600, 500);
        // The sources answer at once; the view applies them in its one queued rebuild.
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(view.heightForWidth(600));
    }
}

} // namespace

BENCHMARK(BM_PressToFirstSheetFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultViewAssembly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] {
        MotionPolicy::setAnimationsEnabled(false);
        BenchSupport::loadReadingFont();
    });
}
