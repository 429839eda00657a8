// The trivia bank over the generated assets: reading and decoding the largest book file
// (Psalms; budget 30 ms, the parse off the UI loop), a "bible" round of 10 from a cold
// library (the index and up to 30 sampled books loaded together; budget 150 ms) and from a
// warm one (budget 2 ms), dealing over 30 chapter lists (budget 50 µs), sampling every
// chapter of the canon (budget 1 ms) and the Spanish texts of 20 questions from five books
// with their files cached (budget 1 ms). The progress store: the whole-value write of an
// answer with results for all 1,189 chapters (budget 5 ms, it runs on every answer), the
// merge of 1,190 pulled rows (budget 5 ms), the next chapter of the walk over the canon with
// a full index and every chapter but the last done (budget 0.5 ms), and a book plate over
// Psalms' 150 chapters that hold only maps (the longest walk; budget 0.2 ms).

#include "bench_support.h"

#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/domain/trivia_deal.h"
#include "features/paths/domain/trivia_index.h"
#include "features/paths/domain/trivia_plates.h"
#include "features/plates/application/plate_index.h"
#include "services/bible_canon.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"
#include "utils/clock.h"

namespace {

// True means the caller must return at once, as the state has been marked skipped. Only the index
// file is looked for; its presence stands for the whole bank.
bool skipWithoutTrivia(benchmark::State &state)
{
    if (BenchSupport::generatedAssets().exists(TriviaLibrary::kIndexPath)) {
        return false;
    }
    state.SkipWithError("no generated trivia bank");
    return true;
}

// The ids come in the order the canon lists its books. The canon is local to this function and
// only the ids leave it.
QStringList benchCanonIds()
{
    BibleCanon canon(BibleCanon::Deps{&BenchSupport::generatedAssets()});
    QStringList ids;
    for (const CanonBook &book : BenchSupport::runToEnd(canon.books())) {
        ids.append(book.id);
    }
    return ids;
}

// Shared by the cold and the warm benchmark, so the two differ in what the library has already
// loaded and not in the round asked for.
const TriviaPlayRequest kBenchBibleRound{TriviaScopeKind::bible, std::nullopt, std::nullopt, TriviaLevel::ramp, 10};

void BM_TriviaReadPsalms(benchmark::State &state)
{
    if (skipWithoutTrivia(state)) {
        return;
    }
    int questions = 0;
    for (auto _ : state) {
        // A new library in each pass has no book in memory, so the file is read and decoded every
        // time.
        TriviaLibrary library(&BenchSupport::generatedAssets());
        questions = BenchSupport::runToEnd(library.book(QStringLiteral("psalms"))).questionCount();
        benchmark::DoNotOptimize(questions);
    }
    state.counters["questions"] = questions;
    // Read after the loop, so fetching the size does not count in the time.
    state.counters["bytes"] = double(BenchSupport::generatedAssets().read(QStringLiteral("assets/trivia/psalms.json"))->size());
}
// Real time is used because the parse runs on another thread, which the main thread's CPU time
// would leave out.
BENCHMARK(BM_TriviaReadPsalms)->Unit(benchmark::kMillisecond)->UseRealTime();

// Library and round both belong to the timed pass, so index and sampled books are loaded anew each
// time. Canon ids are read beforehand.
void BM_TriviaColdBibleRound(benchmark::State &state)
{
    if (skipWithoutTrivia(state)) {
        return;
    }
    const QStringList canon = benchCanonIds();
    // The seed starts at a fixed number and rises by one each pass, so the rounds differ from pass
    // to pass but follow the same sequence on every run.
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
    // A round may sample any book, so all of them are loaded first; one left out would put a file
    // read into some of the passes.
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
    // Steps through Psalms five chapters at a time: with 150 chapters the indexes are 0, 5, ...
    // 145, all different. A shorter book would wrap and repeat chapters, and an empty one ends the
    // loop before the modulo by zero.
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
    // Index and canon are loaded before the loop, so a pass is the sampling of up to 30 chapters
    // alone.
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
        // The first question of each of the first four chapters is taken, so five books give 20.
        // Ruth has exactly four chapters. Every chapter listed must hold at least one question for
        // first() to be valid.
        for (int i = 0; i < 4 && i < file.chapters.size(); ++i) {
            questions.append(file.chapters[i].second.first());
        }
    }
    // An untimed first call loads the Spanish files, which the timed calls then find cached.
    BenchSupport::runToEnd(library._inLanguage(questions, StudyLanguage::es));
    int translated = 0;
    for (auto _ : state) {
        const QList<TriviaQuestion> spanish = BenchSupport::runToEnd(library._inLanguage(questions, StudyLanguage::es));
        // A question counts as translated when englishOriginal is set, so the counter can be lower
        // than the number of questions.
        translated = int(std::count_if(spanish.cbegin(), spanish.cend(), [](const TriviaQuestion &q) { return bool(q.englishOriginal); }));
        benchmark::DoNotOptimize(translated);
    }
    state.counters["questions"] = double(questions.size());
    state.counters["translated"] = translated;
}
BENCHMARK(BM_TriviaSpanishOfTwentyQuestions)->Unit(benchmark::kMicrosecond);

// The canon's 66 books with their chapter counts (1,189 chapters); the built-in canon file
// when generated, else its counts as a table.
QList<CanonBook> benchProgressCanon()
{
    QList<CanonBook> books;
    try {
        BibleCanon canon(BibleCanon::Deps{&BenchSupport::generatedAssets()});
        books = BenchSupport::runToEnd(canon.books());
    } catch (const std::exception &) {
        // Not generated: the counts below are the same canon's.
    }
    // An empty list from the canon file leads to the table just as an exception does.
    if (!books.isEmpty()) {
        return books;
    }
    // In canon order, from Genesis with 50 chapters to Revelation with 22. The books made from it
    // are named book-1 to book-66, so code using this list must not look for real ids such as
    // "psalms".
    static const int counts[] = {50, 40, 27, 36, 34, 24, 21, 4, 31, 24, 22, 25, 29, 36, 10, 13, 10, 42, 150, 31, 12, 8, 66, 52, 5, 48, 12,
        14, 3, 9, 1, 4, 7, 3, 3, 3, 2, 14, 4, 28, 16, 24, 21, 28, 16, 16, 13, 6, 6, 4, 4, 5, 3, 6, 4, 3, 1, 13, 5, 5, 3, 5, 1, 1, 1, 22};
    for (int i = 0; i < 66; ++i) {
        books.append(CanonBook{QStringLiteral("book-%1").arg(i + 1), QString(), counts[i]});
    }
    return books;
}

// Every chapter gets the same scores, one missed question named after its book and chapter, and a
// time one millisecond later than the chapter before. The time is used for both fields that take
// it.
TriviaChapterMap benchFullProgress(const QList<CanonBook> &books)
{
    TriviaChapterMap chapters;
    qint64 at = 1700000000000;
    for (const CanonBook &book : books) {
        for (int chapter = 1; chapter <= book.chapterCount; ++chapter) {
            chapters.insert(triviaChapterKey(book.id, chapter),
                TriviaChapterResult{4, 5, 2, at, {QStringLiteral("q-%1-%2-a").arg(book.id).arg(chapter)}, at});
            ++at;
        }
    }
    return chapters;
}

void BM_TriviaProgressAnswerWrite(benchmark::State &state)
{
    const QList<CanonBook> books = benchProgressCanon();
    MemoryPreferenceStore prefs;
    FakeClock clock;
    TriviaProgressStore store(TriviaProgressStoreDeps{&prefs, &clock});
    BenchSupport::runToEnd(store.initialize());
    // The whole canon played once, then one answer more per pass.
    TriviaChapterMap seeded = benchFullProgress(books);
    TriviaQuestion question;
    question.difficulty = TriviaDifficulty::medium;
    // The store is filled through recordAnswer, one wrong answer for each chapter, so its contents
    // come from the same path that is timed below.
    for (auto it = seeded.cbegin(); it != seeded.cend(); ++it) {
        // A key is the book id, a dot and the chapter: "john.3" gives book "john" and chapter 3.
        // This works because the book ids have no dot.
        question.book = it.key().section(QLatin1Char('.'), 0, 0);
        question.chapter = it.key().section(QLatin1Char('.'), 1).toInt();
        question.id = it->missed.first();
        BenchSupport::runToEnd(store.recordAnswer(question, false));
    }
    int turn = 0;
    for (auto _ : state) {
        // Book and chapter stay those of the last seeded answer, so every pass writes to one
        // chapter. Only seven ids take turns, which keeps the stored value from growing with the
        // number of passes. As 7 is odd, each id is answered wrong and right by turns: q-1 is
        // wrong on turn 1 and right on turn 8.
        question.id = QStringLiteral("q-%1").arg(++turn % 7);
        BenchSupport::runToEnd(store.recordAnswer(question, turn % 2 == 0));
    }
    state.counters["chapters"] = double(store.chapters().size());
    // Measures the whole stored value in UTF-8 bytes, which is what each answer writes again.
    state.counters["bytes"] = double(prefs.getString(TriviaProgressStore::kKey + QStringLiteral("_user_1"))->toUtf8().size());
}
BENCHMARK(BM_TriviaProgressAnswerWrite)->Unit(benchmark::kMillisecond);

void BM_TriviaProgressMergeRows(benchmark::State &state)
{
    const QList<CanonBook> books = benchProgressCanon();
    const TriviaChapterMap local = benchFullProgress(books);
    QList<SyncedRow> rows;
    for (auto it = local.cbegin(); it != local.cend(); ++it) {
        // Every other row newer and with a higher best, so half the chapters are replaced.
        const bool newer = rows.size() % 2 == 0;
        TriviaChapterResult remote = it->copyWith(
            it->best + (newer ? 1 : 0), std::nullopt, std::nullopt, std::nullopt, QStringList{}, it->updatedAtMs + (newer ? 1000 : -1000));
        rows.append(
            SyncedRow{QStringLiteral("ch:") + it.key(), remote.toJson(), QDateTime::fromMSecsSinceEpoch(remote.updatedAtMs), std::nullopt});
    }
    // The statistics travel as one more row beside the chapters, told apart by the key "stats"
    // where chapter keys begin with "ch:".
    rows.append(SyncedRow{QStringLiteral("stats"), TriviaStats{900, 700, 3, 2, 21, 11, 1800000000000}.toJson(),
        QDateTime::fromMSecsSinceEpoch(1800000000000), std::nullopt});
    // The local statistics are older than the pulled ones and lower in most fields, but their
    // sixth value is higher (12 against 11), so neither side is ahead in everything.
    const TriviaStats stats{800, 600, 1, 1, 20, 12, 1700000000000};
    qsizetype merged = 0;
    for (auto _ : state) {
        // The merge returns a new result and the local map is const, so every pass starts from the
        // same input.
        const TriviaRowsMerge merge = TriviaProgressStore::mergeRows(local, stats, rows);
        merged = merge.chapters.size();
        benchmark::DoNotOptimize(merged);
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_TriviaProgressMergeRows)->Unit(benchmark::kMillisecond);

void BM_TriviaNextChapterFullIndex(benchmark::State &state)
{
    const QList<CanonBook> books = benchProgressCanon();
    Json index = Json::object();
    for (const CanonBook &book : books) {
        Json chapters = Json::object();
        for (int chapter = 1; chapter <= book.chapterCount; ++chapter) {
            // Builds the JSON form that TriviaIndex::fromJson reads: book id, then the chapter
            // number as a string, then 12 for every chapter.
            chapters[std::to_string(chapter)] = 12;
        }
        index[ss(book.id)] = std::move(chapters);
    }
    const TriviaIndex trivia = TriviaIndex::fromJson(Json{{"books", std::move(index)}});
    TriviaChapterMap chapters = benchFullProgress(books);
    // Only the last chapter of the last book is left open, so the search has to pass all the
    // others before it finds one. With nothing left to find, there might be no result to
    // dereference in the loop.
    chapters.remove(triviaChapterKey(books.last().id, books.last().chapterCount));
    int found = 0;
    for (auto _ : state) {
        found = triviaNextChapter(books, trivia, chapters)->second;
        benchmark::DoNotOptimize(found);
    }
    state.counters["chapter"] = found;
    state.counters["indexChapters"] = trivia.chapterCount();
}
BENCHMARK(BM_TriviaNextChapterFullIndex)->Unit(benchmark::kMicrosecond);

// A loaded index whose chapters of Psalms hold only maps.
class BenchMapOnlyPlates final : public PlateIndex
{
public:
    // Reports itself loaded from the start, and ensureLoaded finishes at once, so no waiting
    // enters the measurement.
    bool isLoaded() const override { return true; }
    bool isLoading() const override { return false; }
    Task<> ensureLoaded() override { co_return; }
    QList<PlateEntry> markersForVerse(const QString &, int, int) const override { return {}; }
    // Only Psalms has plates. The two entries are built anew on each call, so their construction
    // is part of the measured time.
    QList<PlateEntry> forChapter(const QString &bookId, int chapter) const override
    {
        if (bookId != QLatin1String("psalms")) {
            return {};
        }
        PlateEntry map;
        map.sourceId = QStringLiteral("psalms-%1").arg(chapter);
        map.title = QStringLiteral("Map of the psalmist's land");
        map.medium = QStringLiteral("map");
        map.year = 1700;
        // The diagram is a copy with another medium, so it shares the map's source id, title and
        // year. The media are spelled in different case, "map" and "Diagram".
        PlateEntry diagram = map;
        diagram.medium = QStringLiteral("Diagram");
        return {map, diagram};
    }
};

void BM_TriviaBookPlatePsalms(benchmark::State &state)
{
    BenchMapOnlyPlates plates;
    QString chosen;
    for (auto _ : state) {
        // The 150 is the number of chapters to look through. Reading sourceId relies on a plate
        // being chosen even though the book offers only maps and diagrams.
        chosen = triviaBookPlate(&plates, QStringLiteral("psalms"), 150, std::nullopt)->sourceId;
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(BM_TriviaBookPlatePsalms)->Unit(benchmark::kMicrosecond);

} // namespace

// The plain runner is enough here, as none of these benchmarks builds a widget.
int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
