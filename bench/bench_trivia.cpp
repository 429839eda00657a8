// The trivia bank over the generated assets: reading and decoding the largest book file
// (Psalms; budget 30 ms, the parse off the UI loop), a "bible" round of 10 from a cold
// library (the index and up to 30 sampled books loaded together; budget 150 ms) and from a
// warm one (budget 2 ms), dealing over 30 chapter lists (budget 50 µs), sampling every
// chapter of the canon (budget 1 ms) and the Spanish texts of 20 questions from five books
// with their files cached (budget 1 ms).

#include "bench_support.h"

#include "features/paths/application/trivia_library.h"
#include "features/paths/domain/trivia_deal.h"
#include "services/bible_canon.h"

namespace {

bool skipWithoutTrivia(benchmark::State &state)
{
    if (BenchSupport::generatedAssets().exists(TriviaLibrary::kIndexPath)) {
        return false;
    }
    state.SkipWithError("no generated trivia bank");
    return true;
}

QStringList benchCanonIds()
{
    BibleCanon canon(BibleCanon::Deps{&BenchSupport::generatedAssets()});
    QStringList ids;
    for (const CanonBook &book : BenchSupport::runToEnd(canon.books())) {
        ids.append(book.id);
    }
    return ids;
}

const TriviaPlayRequest kBenchBibleRound{TriviaScopeKind::bible, std::nullopt, std::nullopt, TriviaLevel::ramp, 10};

void BM_TriviaReadPsalms(benchmark::State &state)
{
    if (skipWithoutTrivia(state)) {
        return;
    }
    int questions = 0;
    for (auto _ : state) {
        TriviaLibrary library(&BenchSupport::generatedAssets());
        questions = BenchSupport::runToEnd(library.book(QStringLiteral("psalms"))).questionCount();
        benchmark::DoNotOptimize(questions);
    }
    state.counters["questions"] = questions;
    state.counters["bytes"] = double(BenchSupport::generatedAssets().read(QStringLiteral("assets/trivia/psalms.json"))->size());
}
BENCHMARK(BM_TriviaReadPsalms)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TriviaColdBibleRound(benchmark::State &state)
{
    if (skipWithoutTrivia(state)) {
        return;
    }
    const QStringList canon = benchCanonIds();
    qint64 seed = 1700000000000;
    qsizetype dealt = 0;
    for (auto _ : state) {
        TriviaLibrary library(&BenchSupport::generatedAssets());
        dealt = BenchSupport::runToEnd(loadTriviaRound(kBenchBibleRound, canon, library, {}, ++seed)).size();
        benchmark::DoNotOptimize(dealt);
    }
    state.counters["dealt"] = double(dealt);
}
BENCHMARK(BM_TriviaColdBibleRound)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TriviaWarmBibleRound(benchmark::State &state)
{
    if (skipWithoutTrivia(state)) {
        return;
    }
    const QStringList canon = benchCanonIds();
    TriviaLibrary library(&BenchSupport::generatedAssets());
    for (const QString &book : canon) {
        BenchSupport::runToEnd(library.book(book));
    }
    qint64 seed = 1700000000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BenchSupport::runToEnd(loadTriviaRound(kBenchBibleRound, canon, library, {}, ++seed)).size());
    }
}
BENCHMARK(BM_TriviaWarmBibleRound)->Unit(benchmark::kMicrosecond);

void BM_TriviaDealThirtyChapters(benchmark::State &state)
{
    if (skipWithoutTrivia(state)) {
        return;
    }
    TriviaLibrary library(&BenchSupport::generatedAssets());
    const TriviaBook psalms = BenchSupport::runToEnd(library.book(QStringLiteral("psalms")));
    QList<QList<TriviaQuestion>> lists;
    for (int i = 0; i < 30 && i < psalms.chapters.size(); ++i) {
        lists.append(psalms.chapters[i * 5 % psalms.chapters.size()].second);
    }
    qint64 seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dealTriviaRound(lists, TriviaLevel::ramp, 10, ++seed).size());
    }
}
BENCHMARK(BM_TriviaDealThirtyChapters)->Unit(benchmark::kMicrosecond);

void BM_TriviaSampleEveryChapter(benchmark::State &state)
{
    if (skipWithoutTrivia(state)) {
        return;
    }
    TriviaLibrary library(&BenchSupport::generatedAssets());
    const TriviaIndex index = BenchSupport::runToEnd(library.index());
    const QStringList canon = benchCanonIds();
    qint64 seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sampleTriviaChapters(index, canon, 30, ++seed).size());
    }
    state.counters["chapters"] = index.chapterCount();
}
BENCHMARK(BM_TriviaSampleEveryChapter)->Unit(benchmark::kMicrosecond);

void BM_TriviaSpanishOfTwentyQuestions(benchmark::State &state)
{
    if (skipWithoutTrivia(state)) {
        return;
    }
    TriviaLibrary library(&BenchSupport::generatedAssets());
    QList<TriviaQuestion> questions;
    for (const QString &book :
        {QStringLiteral("genesis"), QStringLiteral("ruth"), QStringLiteral("psalms"), QStringLiteral("john"), QStringLiteral("romans")}) {
        const TriviaBook file = BenchSupport::runToEnd(library.book(book));
        for (int i = 0; i < 4 && i < file.chapters.size(); ++i) {
            questions.append(file.chapters[i].second.first());
        }
    }
    BenchSupport::runToEnd(library._inLanguage(questions, StudyLanguage::es));
    int translated = 0;
    for (auto _ : state) {
        const QList<TriviaQuestion> spanish = BenchSupport::runToEnd(library._inLanguage(questions, StudyLanguage::es));
        translated = int(std::count_if(spanish.cbegin(), spanish.cend(), [](const TriviaQuestion &q) { return bool(q.englishOriginal); }));
        benchmark::DoNotOptimize(translated);
    }
    state.counters["questions"] = double(questions.size());
    state.counters["translated"] = translated;
}
BENCHMARK(BM_TriviaSpanishOfTwentyQuestions)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
