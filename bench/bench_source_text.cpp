// The source-text alignment of one verse over the generated assets: a warm verse (its
// tagged book parsed, its English and tags cached) and a cold one, whose tagged book is
// read and parsed for the first time (Psalm 119 in the largest Hebrew book, Genesis 1,
// Romans 8), each with the word-study source warm, and once with every service fresh.

#include "bench_support.h"

#include "features/bible/application/source_text/original_text_alignment.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include <benchmark/benchmark.h>

#include <memory>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

// The built-in notes, read once for the program as the app reads them once per run.
QCoro::Task<BsbTextBasis> sourceTextNotes()
{
    static const SharedFuture<BsbTextBasis> notes = share(BsbTextBasis::read(&generatedAssets()));
    co_return co_await notes;
}

// The app's services over the generated assets.
struct SourceTextServices
{
    SourceTextServices()
        : text(BibleJsonService::Deps{&generatedAssets(), nullptr, nullptr, {}, {}})
        , offline(OfflineTaggedText::Deps{[](QString path) { return AssetPacks::loadString(std::move(path), &generatedAssets()); },
              [](QString) -> QCoro::Task<QString> { co_return QString(); }, {}})
        , tagged(TaggedTextService::Deps{
              &offline, [](QString, QString, int) -> QCoro::Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicon(LexiconServiceDeps{&generatedAssets(), nullptr, nullptr, nullptr, &changes})
        , words([this] {
            WordStudyServiceDeps d;
            d.assets = &generatedAssets();
            d.text = &text;
            d.taggedText = &tagged;
            d.lexicon = &lexicon;
            d.packChanges = &changes;
            return d;
        }())
        , books(std::make_unique<LexemeTaggedBook>(LexemeTaggedBook::Deps{&generatedAssets(), {}}))
    { }

    OriginalTextAlignmentDeps deps()
    {
        OriginalTextAlignmentDeps d;
        d.chapterVerses = [this](QString book, int chapter, QString edition) { return text.getChapterVerses(book, chapter, edition); };
        d.verseTags = [this](QString book, int chapter, QString edition, int verse) {
            return words.alignVerseTokens(book, chapter, edition, verse);
        };
        d.taggedBook = [this](QString book, QString corpus) { return books->book(book, corpus, std::nullopt); };
        d.textBasis = [] { return sourceTextNotes(); };
        return d;
    }

    std::optional<OriginalTextAlignment> load(const QString &book, int chapter, int verse, const QString &translation)
    {
        return runToEnd(OriginalTextAlignment::load(book, chapter, verse, translation, deps()));
    }

    AssetPackChanges changes;
    BibleJsonService text;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService words;
    std::unique_ptr<LexemeTaggedBook> books;
};

struct SourceTextVerse
{
    const char *book;
    int chapter;
    int verse;
    const char *translation;
};

const SourceTextVerse kSourceTextVerses[] = {
    {"john", 3, 16, "esv"},
    {"genesis", 1, 1, "kjv"},
    {"psalms", 119, 1, "bsb"},
    {"romans", 8, 1, "kjv"},
};

bool requireSourceText(benchmark::State &state)
{
    if (generatedAssets().exists(QStringLiteral("assets/tagged_text/TAHOT_psalms.json"))) {
        return true;
    }
    state.SkipWithError("the tagged text was not generated");
    return false;
}

void BM_AlignmentWarmVerse(benchmark::State &state)
{
    if (!requireSourceText(state)) {
        return;
    }
    const SourceTextVerse &v = kSourceTextVerses[state.range(0)];
    static SourceTextServices services;
    if (!services.load(v.book, v.chapter, v.verse, v.translation)) {
        state.SkipWithError("no alignment");
        return;
    }
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        benchmark::DoNotOptimize(services.load(v.book, v.chapter, v.verse, v.translation));
        passes.stop();
    }
    passes.report(state, "verse");
    state.SetLabel(QStringLiteral("%1 %2:%3 %4").arg(v.book).arg(v.chapter).arg(v.verse).arg(v.translation).toStdString());
}
BENCHMARK(BM_AlignmentWarmVerse)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The tagged book read and parsed anew each time; the English and its tags stay warm.
void BM_AlignmentColdTaggedBook(benchmark::State &state)
{
    if (!requireSourceText(state)) {
        return;
    }
    const SourceTextVerse &v = kSourceTextVerses[state.range(0)];
    static SourceTextServices services;
    services.load(v.book, v.chapter, v.verse, v.translation);
    for (auto _ : state) {
        state.PauseTiming();
        services.books = std::make_unique<LexemeTaggedBook>(LexemeTaggedBook::Deps{&generatedAssets(), {}});
        state.ResumeTiming();
        benchmark::DoNotOptimize(services.load(v.book, v.chapter, v.verse, v.translation));
    }
    state.SetLabel(QStringLiteral("%1 %2:%3 %4").arg(v.book).arg(v.chapter).arg(v.verse).arg(v.translation).toStdString());
}
BENCHMARK(BM_AlignmentColdTaggedBook)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every service fresh: the translation index and chapter, the word-study source's book and
// the tagged book are all read for the first time.
void BM_AlignmentColdServices(benchmark::State &state)
{
    if (!requireSourceText(state)) {
        return;
    }
    const SourceTextVerse &v = kSourceTextVerses[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        auto services = std::make_unique<SourceTextServices>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(services->load(v.book, v.chapter, v.verse, v.translation));
        state.PauseTiming();
        services.reset();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 %2:%3 %4").arg(v.book).arg(v.chapter).arg(v.verse).arg(v.translation).toStdString());
}
BENCHMARK(BM_AlignmentColdServices)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
