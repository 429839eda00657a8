// The keyword fallback over the generated assets: a round of 20 questions of the built-in
// bank in Psalms (the largest Hebrew book) and 20 in Luke. The book's parse is the shared
// tagged-book reader's and is measured apart; then the worker's scan of one book, the UI
// loop's share of a round (the rows handed to the worker and the finder look-ups that turn
// the picks into words), and `contentWords` of one question.

#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/paths/application/trivia_library.h"
#include "services/asset_packs/asset_packs.h"
#include "utils/json.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace {

const char *const kKeywordBenchBooks[] = {"psalms", "luke"};

// 20 questions spread over the whole book, from the built-in bank.
const QList<TriviaQuestion> &keywordBenchRound(const QString &bookId)
{
    static QHash<QString, QList<TriviaQuestion>> rounds;
    auto it = rounds.find(bookId);
    if (it == rounds.end()) {
        QList<TriviaQuestion> all;
        const QByteArray bytes
            = AssetPacks::readBytes(TriviaLibrary::kFolder + bookId + QStringLiteral(".json"), &BenchSupport::generatedAssets());
        if (!bytes.isEmpty()) {
            const TriviaBook book = TriviaLibrary::bookFromJson(bookId, parseJson(bytes));
            for (const auto &[number, questions] : book.chapters) {
                all.append(questions);
            }
        }
        QList<TriviaQuestion> round;
        for (qsizetype i = 0; i < 20 && !all.isEmpty(); ++i) {
            round.append(all[i * all.size() / 20]);
        }
        it = rounds.insert(bookId, round);
    }
    return *it;
}

const QByteArray &keywordBenchBookBytes(const QString &bookId)
{
    static QHash<QString, QByteArray> bytes;
    auto it = bytes.find(bookId);
    if (it == bytes.end()) {
        const QString path = QStringLiteral("assets/tagged_text/") + KeywordFallback::corpusFor(bookId) + QLatin1Char('_') + bookId
            + QStringLiteral(".json");
        it = bytes.insert(bookId, AssetPacks::readBytes(path, &BenchSupport::generatedAssets()));
    }
    return *it;
}

LexemeBookVerses keywordBenchVerses(const QString &bookId)
{
    static QHash<QString, LexemeBookVerses> verses;
    auto it = verses.find(bookId);
    if (it == verses.end()) {
        it = verses.insert(bookId, std::make_shared<const QList<LexemeVerse>>(parseTaggedBook(keywordBenchBookBytes(bookId))));
    }
    return *it;
}

const LexiconFinderIndex &keywordBenchFinder()
{
    static const LexiconFinderIndex finder
        = parseFinderIndex(AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &BenchSupport::generatedAssets()));
    return finder;
}

KeywordScanJob keywordBenchJob(const QString &bookId)
{
    KeywordScanJob job{keywordBenchVerses(bookId), {}};
    for (const TriviaQuestion &q : keywordBenchRound(bookId)) {
        job.rows.append(KeywordScanRow{q.id, q.chapter, q.verses.front(), q.verses.back(), KeywordFallback::contentWords(q.answer),
            KeywordFallback::contentWords(q.question)});
    }
    return job;
}

bool keywordBenchSkip(benchmark::State &state, const QString &bookId)
{
    if (keywordBenchBookBytes(bookId).isEmpty() || keywordBenchRound(bookId).isEmpty()) {
        state.SkipWithError("the tagged text or the trivia bank was not generated");
        return true;
    }
    return false;
}

// The reader's parse of one book (what the scan waits for the first time).
void BM_KeywordFallbackBookParse(benchmark::State &state)
{
    const QString bookId = QString::fromLatin1(kKeywordBenchBooks[state.range(0)]);
    if (keywordBenchSkip(state, bookId)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseTaggedBook(keywordBenchBookBytes(bookId)));
    }
}
BENCHMARK(BM_KeywordFallbackBookParse)->ArgName("book")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The worker's scan of one book for a round of 20 questions, after the parse.
void BM_KeywordFallbackScan(benchmark::State &state)
{
    const QString bookId = QString::fromLatin1(kKeywordBenchBooks[state.range(0)]);
    if (keywordBenchSkip(state, bookId)) {
        return;
    }
    const KeywordScanJob job = keywordBenchJob(bookId);
    qsizetype picks = 0;
    for (auto _ : state) {
        const QList<KeywordScanResult> rows = KeywordFallback::scanBook(job);
        picks = rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["picks"] = double(picks);
}
BENCHMARK(BM_KeywordFallbackScan)->ArgName("book")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The UI loop's share of a round over both books: grouping, the job rows and the finder
// look-ups of the picks (the scan itself runs on the worker and is left out).
void BM_KeywordFallbackUiShare(benchmark::State &state)
{
    if (keywordBenchSkip(state, QStringLiteral("psalms")) || keywordBenchSkip(state, QStringLiteral("luke"))) {
        return;
    }
    QList<KeywordScanResult> picks;
    for (const char *book : kKeywordBenchBooks) {
        picks += KeywordFallback::scanBook(keywordBenchJob(QString::fromLatin1(book)));
    }
    const LexiconFinderIndex &finder = keywordBenchFinder();
    for (auto _ : state) {
        QHash<QString, KeywordMatch> matches;
        for (const char *book : kKeywordBenchBooks) {
            KeywordScanJob job{keywordBenchVerses(QString::fromLatin1(book)), {}};
            for (const TriviaQuestion &q : keywordBenchRound(QString::fromLatin1(book))) {
                job.rows.append(KeywordScanRow{q.id, q.chapter, q.verses.front(), q.verses.back(), KeywordFallback::contentWords(q.answer),
                    KeywordFallback::contentWords(q.question)});
            }
            benchmark::DoNotOptimize(job);
        }
        for (const KeywordScanResult &row : picks) {
            if (const FinderLemma *entry = finder.lemma(row.strongs)) {
                OriginalWord word{entry->lemma, entry->altTranslit.isEmpty() ? entry->translit : entry->altTranslit, entry->gloss,
                    {row.strongs}, entry->id.startsWith(QLatin1Char('H'))};
                matches.insert(row.id, KeywordMatch{std::move(word), row.verse});
            }
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["keywords"] = double(picks.size());
}
BENCHMARK(BM_KeywordFallbackUiShare)->Unit(benchmark::kMillisecond);

void BM_KeywordFallbackContentWords(benchmark::State &state)
{
    const QString question = QStringLiteral(
        "Complete Psalms 1:1: “Blessed is the man that walketh not in the counsel of the ungodly, nor standeth in the way of sinners, nor "
        "sitteth in the _____ of the scornful.”");
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeywordFallback::contentWords(question));
    }
}
BENCHMARK(BM_KeywordFallbackContentWords)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
