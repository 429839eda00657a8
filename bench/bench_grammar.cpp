// The grammar engine over the generated tagged Greek New Testament: the reading of every
// verse with the whole Greek table, the same with every one of the 32 entries running the
// one-article matcher (an estimate of the table once every family matches), building a
// grammar verse from a 30-word row, the article, copula, form and emphasis families alone,
// the verb, clause and command families alone, the whole table verse by verse (total, mean,
// slowest verse), and the cold load of the largest tagged books. The
// clause view: reading a 12-clause verse text, and laying out the cards and their notes
// for a 40-word Greek and a 40-word Hebrew verse under a clause text written for them.
// Over the generated Hebrew Bible: the reading of every verse with the noun, verb and
// clause families, and with the whole Hebrew table, without and with the generated
// sentence structure.

#include "bench_support.h"

#include "features/lexicon/application/grammar/clause_notes.h"
#include "features/lexicon/application/grammar/grammar_clauses.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/grammar/grammar_rule_families.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/asset_packs/asset_packs.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

// Every book of a corpus's generated text with its verse rows, all editions, from the first
// asset root that has them.
QList<std::pair<QString, QList<LexemeVerse>>> corpusBooks(const QString &corpus)
{
    QList<std::pair<QString, QList<LexemeVerse>>> out;
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
    for (const QString &root : generatedAssets().roots()) {
        const QDir folder(root + QStringLiteral("/assets/tagged_text"));
        for (const QString &name : folder.entryList({corpus + QStringLiteral("_*.json")}, QDir::Files, QDir::Name)) {
            const QString bookId = name.mid(corpus.size() + 1).chopped(5);
            out.append({bookId, *runToEnd(books.book(bookId, corpus, std::nullopt))});
        }
        if (!out.isEmpty()) {
            break;
        }
    }
    return out;
}

// Every verse row of a corpus's generated books, book after book.
QList<LexemeVerse> corpusRows(const QString &corpus)
{
    QList<LexemeVerse> out;
    for (const auto &book : corpusBooks(corpus)) {
        out.append(book.second);
    }
    return out;
}

// Every verse row of the Greek New Testament, all editions, read once.
const QList<LexemeVerse> &greekRows()
{
    static const QList<LexemeVerse> rows = corpusRows(LexemeTaggedBook::kGreek);
    return rows;
}

// Every verse row of the Hebrew Bible in KJV numbering, read once.
const QList<LexemeVerse> &hebrewRows()
{
    static const QList<LexemeVerse> rows = corpusRows(LexemeTaggedBook::kHebrew);
    return rows;
}

const QList<GrammarVerse> &hebrewVerses()
{
    static const QList<GrammarVerse> verses = [] {
        QList<GrammarVerse> out;
        for (const LexemeVerse &row : hebrewRows()) {
            out.append(grammarVerseOfRow(row, std::nullopt, true, std::nullopt));
        }
        return out;
    }();
    return verses;
}

// Every verse of the Hebrew Bible with its sentence structure from the generated asset,
// read through the store as the reader's grammar view reads it.
const QList<GrammarVerse> &hebrewVersesWithStructure()
{
    static const QList<GrammarVerse> verses = [] {
        QList<GrammarVerse> out;
        GrammarStructureStore store(GrammarAssetDeps{&generatedAssets(), [](std::function<void()>) { return QMetaObject::Connection(); }});
        for (const auto &[bookId, rows] : corpusBooks(LexemeTaggedBook::kHebrew)) {
            for (const LexemeVerse &row : rows) {
                out.append(grammarVerseOfRow(row, std::nullopt, true, runToEnd(store.forVerse(bookId, row.chapter, row.verse))));
            }
        }
        return out;
    }();
    return verses;
}

// The rows as grammar verses of the critical text, built once.
const QList<GrammarVerse> &greekVerses()
{
    static const QList<GrammarVerse> verses = [] {
        QList<GrammarVerse> out;
        for (const LexemeVerse &row : greekRows()) {
            out.append(grammarVerseOfRow(row, 1, false, std::nullopt));
        }
        return out;
    }();
    return verses;
}

bool requireGreek(benchmark::State &state)
{
    if (!greekVerses().isEmpty()) {
        return true;
    }
    state.SkipWithError("the generated tagged Greek text is missing");
    return false;
}

// Each pass builds every verse again from its words and structure (tags parsed, no lookup
// kept from an earlier pass) and reads it.
void readVerses(benchmark::State &state, const QList<GrammarVerse> &verses, const std::vector<GrammarRuleDef> *table)
{
    qsizetype matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const GrammarVerse &verse : verses) {
            const GrammarVerse fresh(verse.chapter, verse.verse, verse.isHebrew, verse.structure, verse.words);
            const GrammarReading reading = table ? grammarReadingOver(fresh, *table) : GrammarReading::of(fresh);
            matches += reading.matches.size();
            benchmark::DoNotOptimize(reading);
        }
    }
    state.counters["verses"] = double(verses.size());
    state.counters["matches"] = double(matches);
    state.counters["us_per_verse"]
        = benchmark::Counter(double(verses.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void readEveryVerse(benchmark::State &state, const std::vector<GrammarRuleDef> *table)
{
    if (requireGreek(state)) {
        readVerses(state, greekVerses(), table);
    }
}

void BM_GrammarReadingEveryGreekVerse(benchmark::State &state)
{
    readEveryVerse(state, nullptr);
}
BENCHMARK(BM_GrammarReadingEveryGreekVerse)->Unit(benchmark::kMillisecond);

// 32 entries that all run the one-article matcher, the family with the longest walk so
// far: what the reading costs once every entry has a matcher of its own.
void BM_GrammarReadingEveryGreekVerseAllRulesEstimate(benchmark::State &state)
{
    static const std::vector<GrammarRuleDef> table = [] {
        std::vector<GrammarRuleDef> rules;
        const GrammarRuleDef &sharp = *grammarRuleDefOf(QStringLiteral("greek.sharp"));
        for (const GrammarRuleDef &def : kGreekGrammarRules()) {
            rules.push_back(GrammarRuleDef{def.rule, sharp.match});
        }
        return rules;
    }();
    readEveryVerse(state, &table);
}
BENCHMARK(BM_GrammarReadingEveryGreekVerseAllRulesEstimate)->Unit(benchmark::kMillisecond);

// The article, copula, form and emphasis families alone, over every verse of the Greek New
// Testament (the copula rules find no structure facts there and stop at once).
void BM_GrammarGreekArticleCopulaFormEmphasisFamiliesEveryVerse(benchmark::State &state)
{
    static const std::vector<GrammarRuleDef> table = [] {
        std::vector<GrammarRuleDef> rules;
        for (auto family : {&greekArticleRules, &greekCopulaRules, &greekFormRules, &greekEmphasisRules}) {
            for (GrammarRuleDef &def : family()) {
                rules.push_back(std::move(def));
            }
        }
        return rules;
    }();
    readEveryVerse(state, &table);
}
BENCHMARK(BM_GrammarGreekArticleCopulaFormEmphasisFamiliesEveryVerse)->Unit(benchmark::kMillisecond);

// The verses of the Greek New Testament as "book chapter:verse", in the order of
// `greekVerses`.
const QStringList &greekVerseNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const auto &[bookId, rows] : corpusBooks(LexemeTaggedBook::kGreek)) {
            for (const LexemeVerse &row : rows) {
                out.append(QStringLiteral("%1 %2:%3").arg(bookId).arg(row.chapter).arg(row.verse));
            }
        }
        return out;
    }();
    return names;
}

bool benchHasRule(const GrammarReading &reading, const char *ruleId)
{
    return std::any_of(reading.matches.cbegin(), reading.matches.cend(),
        [&](const GrammarMatch &match) { return match.rule.id == QLatin1String(ruleId); });
}

// The whole Greek table over every verse, each verse timed on its own (its best of five
// passes): the total, the mean and the slowest verse (named in the label). Beside the figures, the μὴ γένοιτο probe: how
// many verses the rule finds, against a direct scan of the critical text's rows for μή
// followed at once by γένοιτο.
void BM_GrammarReadingEveryGreekVerseTimedOneByOne(benchmark::State &state)
{
    if (!requireGreek(state)) {
        return;
    }
    const QList<GrammarVerse> &verses = greekVerses();
    // Each verse's best time over the passes, so that a pass the scheduler interrupted does
    // not name the slowest verse.
    std::vector<double> bestUs(size_t(verses.size()), std::numeric_limits<double>::infinity());
    for (auto _ : state) {
        for (qsizetype k = 0; k < verses.size(); ++k) {
            const GrammarVerse &verse = verses.at(k);
            const auto start = std::chrono::steady_clock::now();
            const GrammarVerse fresh(verse.chapter, verse.verse, verse.isHebrew, verse.structure, verse.words);
            const GrammarReading reading = GrammarReading::of(fresh);
            benchmark::DoNotOptimize(reading);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            bestUs[size_t(k)] = std::min(bestUs[size_t(k)], us);
        }
    }
    const auto slowest = std::max_element(bestUs.cbegin(), bestUs.cend());
    const double totalUs = std::accumulate(bestUs.cbegin(), bestUs.cend(), 0.0);
    const qsizetype slowestAt = slowest - bestUs.cbegin();
    state.counters["total_ms"] = totalUs / 1000.0;
    state.counters["mean_us"] = totalUs / double(verses.size());
    state.counters["slowest_us"] = *slowest;
    state.counters["slowest_words"] = double(verses.at(slowestAt).words.size());
    state.SetLabel(greekVerseNames().value(slowestAt).toStdString());

    int genoitoMatchVerses = 0;
    for (const GrammarVerse &verse : verses) {
        genoitoMatchVerses += benchHasRule(GrammarReading::of(verse), "greek.me-genoito") ? 1 : 0;
    }
    int genoitoRowVerses = 0;
    for (const LexemeVerse &row : greekRows()) {
        QList<const LexemeToken *> critical;
        for (const LexemeToken &token : row.tokens) {
            if ((token.editions & 1) != 0 && !token.displayForm().isEmpty()) {
                critical.append(&token);
            }
        }
        bool found = false;
        for (qsizetype k = 0; k + 1 < critical.size() && !found; ++k) {
            found = LexiconExplorerService::normalizeStrong(critical.at(k)->strong) == QLatin1String("G3361")
                && critical.at(k + 1)->displayForm() == QString::fromUtf8("γένοιτο");
        }
        genoitoRowVerses += found ? 1 : 0;
    }
    state.counters["me_genoito_match_verses"] = genoitoMatchVerses;
    state.counters["me_genoito_row_verses"] = genoitoRowVerses;
}
BENCHMARK(BM_GrammarReadingEveryGreekVerseTimedOneByOne)->Unit(benchmark::kMillisecond)->Iterations(5);

// The verb, clause and command families alone, over every verse of the Greek New Testament.
void BM_GrammarGreekVerbClauseCommandFamiliesEveryVerse(benchmark::State &state)
{
    static const std::vector<GrammarRuleDef> table = [] {
        std::vector<GrammarRuleDef> rules;
        for (auto family : {&greekVerbRules, &greekClauseRules, &greekCommandRules}) {
            for (GrammarRuleDef &def : family()) {
                rules.push_back(std::move(def));
            }
        }
        return rules;
    }();
    readEveryVerse(state, &table);
}
BENCHMARK(BM_GrammarGreekVerbClauseCommandFamiliesEveryVerse)->Unit(benchmark::kMillisecond);

bool requireHebrew(benchmark::State &state)
{
    if (!hebrewVerses().isEmpty()) {
        return true;
    }
    state.SkipWithError("the generated tagged Hebrew text is missing");
    return false;
}

// The noun, verb and clause families alone, over every verse of the Hebrew Bible. Beside
// the figures: how many verses hold a וַיְהִי match, and a direct scan of the rows for the
// tag "HC/Vqw3ms" with Strong's H1961 (its verses and its words).
void BM_GrammarHebrewNounVerbClauseFamiliesEveryVerse(benchmark::State &state)
{
    if (!requireHebrew(state)) {
        return;
    }
    static const std::vector<GrammarRuleDef> table = [] {
        std::vector<GrammarRuleDef> rules;
        for (auto family : {&hebrewNounRules, &hebrewVerbRules, &hebrewClauseRules}) {
            for (GrammarRuleDef &def : family()) {
                rules.push_back(std::move(def));
            }
        }
        return rules;
    }();
    readVerses(state, hebrewVerses(), &table);

    int wayehiVerses = 0;
    for (const GrammarVerse &verse : hebrewVerses()) {
        const GrammarReading reading = grammarReadingOver(verse, table);
        wayehiVerses += std::any_of(reading.matches.cbegin(), reading.matches.cend(),
                            [](const GrammarMatch &match) { return match.rule.id == QLatin1String("hebrew.wayehi"); })
            ? 1
            : 0;
    }
    int tagVerses = 0;
    int tagWords = 0;
    for (const LexemeVerse &row : hebrewRows()) {
        int here = 0;
        for (const LexemeToken &token : row.tokens) {
            here += token.morph == QLatin1String("HC/Vqw3ms") && token.strong == QLatin1String("H1961") ? 1 : 0;
        }
        tagWords += here;
        tagVerses += here > 0 ? 1 : 0;
    }
    state.counters["wayehi_match_verses"] = wayehiVerses;
    state.counters["wayehi_tag_verses"] = tagVerses;
    state.counters["wayehi_tag_words"] = tagWords;
}
BENCHMARK(BM_GrammarHebrewNounVerbClauseFamiliesEveryVerse)->Unit(benchmark::kMillisecond);

void BM_GrammarReadingEveryHebrewVerse(benchmark::State &state)
{
    if (requireHebrew(state)) {
        readVerses(state, hebrewVerses(), nullptr);
    }
}
BENCHMARK(BM_GrammarReadingEveryHebrewVerse)->Unit(benchmark::kMillisecond);

// The whole Hebrew table with the sentence structure loaded, so that the three rules read
// from it find their clauses; how many verses have structure facts, and how many matches
// those three rules give.
void BM_GrammarReadingEveryHebrewVerseWithStructure(benchmark::State &state)
{
    if (!requireHebrew(state)) {
        return;
    }
    const QList<GrammarVerse> &verses = hebrewVersesWithStructure();
    readVerses(state, verses, nullptr);
    int structured = 0;
    int structureMatches = 0;
    for (const GrammarVerse &verse : verses) {
        structured += verse.structure ? 1 : 0;
        for (const GrammarMatch &match : GrammarReading::of(verse).matches) {
            structureMatches += match.rule.id == QLatin1String("hebrew.verbless") || match.rule.id == QLatin1String("hebrew.fronted")
                    || match.rule.id == QLatin1String("hebrew.cognate-object")
                ? 1
                : 0;
        }
    }
    state.counters["structured_verses"] = structured;
    state.counters["structure_matches"] = structureMatches;
}
BENCHMARK(BM_GrammarReadingEveryHebrewVerseWithStructure)->Unit(benchmark::kMillisecond);

void BM_GrammarVerseOfRow30Words(benchmark::State &state)
{
    if (!requireGreek(state)) {
        return;
    }
    const LexemeVerse *row = nullptr;
    for (const LexemeVerse &candidate : greekRows()) {
        if (candidate.tokens.size() == 30) {
            row = &candidate;
            break;
        }
    }
    if (!row) {
        state.SkipWithError("no verse of 30 words");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(grammarVerseOfRow(*row, 1, false, std::nullopt));
    }
}
BENCHMARK(BM_GrammarVerseOfRow30Words)->Unit(benchmark::kMicrosecond);

// A book read as a reader's first request finds it: a fresh store each pass, the read and
// the parse on the worker, measured to the moment the UI loop holds the verses.
void taggedBookColdLoad(benchmark::State &state, const QString &bookId, const QString &corpus)
{
    const QString path = QStringLiteral("assets/tagged_text/%1_%2.json").arg(corpus, bookId);
    if (!generatedAssets().exists(path)) {
        state.SkipWithError("the generated tagged book is missing");
        return;
    }
    for (auto _ : state) {
        LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
        benchmark::DoNotOptimize(runToEnd(books.book(bookId, corpus, std::nullopt)));
    }
    state.counters["asset_MB"] = double(AssetPacks::readBytes(path, &generatedAssets()).size()) / (1024.0 * 1024.0);
}

void BM_TaggedBookColdLoadLuke(benchmark::State &state)
{
    taggedBookColdLoad(state, QStringLiteral("luke"), LexemeTaggedBook::kGreek);
}
BENCHMARK(BM_TaggedBookColdLoadLuke)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TaggedBookColdLoadPsalms(benchmark::State &state)
{
    taggedBookColdLoad(state, QStringLiteral("psalms"), LexemeTaggedBook::kHebrew);
}
BENCHMARK(BM_TaggedBookColdLoadPsalms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TaggedBookColdLoadJeremiah(benchmark::State &state)
{
    taggedBookColdLoad(state, QStringLiteral("jeremiah"), LexemeTaggedBook::kHebrew);
}
BENCHMARK(BM_TaggedBookColdLoadJeremiah)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Twelve clauses of every item kind, as a long verse of the clause asset has them.
QString benchTwelveClauses()
{
    QStringList clauses;
    for (int c = 0; c < 12; ++c) {
        const int at = c * 4;
        QStringList items{QStringLiteral("&%1").arg(at), QStringLiteral("s=%1-%2").arg(at + 1).arg(at + 2),
            QStringLiteral("v=%1").arg(at + 3), QStringLiteral("o=%1,%2").arg(at + 4).arg(at + 6),
            QStringLiteral("adv=%1-%2").arg(at + 7).arg(at + 9)};
        if (c > 0) {
            items.prepend(QStringLiteral("^%1").arg(c - 1));
        }
        if (c == 11) {
            items.append(QStringLiteral(">4:1"));
        }
        clauses.append(items.join(QLatin1Char('|')));
    }
    return clauses.join(QLatin1Char(';'));
}

void BM_ParseVerseClauses12Clauses(benchmark::State &state)
{
    const QString text = benchTwelveClauses();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseVerseClauses(text));
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_ParseVerseClauses12Clauses)->Unit(benchmark::kMicrosecond);

// The first verse of `words` words of a generated tagged book.
std::optional<GrammarVerse> benchVerseOfWords(const QString &bookId, const QString &corpus, int words)
{
    const QString path = QStringLiteral("assets/tagged_text/%1_%2.json").arg(corpus, bookId);
    if (!generatedAssets().exists(path)) {
        return std::nullopt;
    }
    const bool hebrew = corpus == LexemeTaggedBook::kHebrew;
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
    for (const LexemeVerse &row : *runToEnd(books.book(bookId, corpus, std::nullopt))) {
        GrammarVerse verse = grammarVerseOfRow(row, hebrew ? std::nullopt : std::optional<int>(1), hebrew, std::nullopt);
        if (verse.words.size() == words) {
            return verse;
        }
    }
    return std::nullopt;
}

// Clauses of five words each over the whole verse, each leaning on the one before: every
// verb is a verb part of its own, and the other words run in parts (subject, object,
// adverbial, predicate in turn) that a verb or a Greek preposition ends, so that the
// notes describe every verb and read every preposition's phrase.
QString benchClausesOver(const GrammarVerse &verse)
{
    static const char *const kRoles[] = {"s", "o", "adv", "p"};
    const auto isVerb = [&](qsizetype word) {
        return verse.isHebrew ? !verse.hebrewTags.at(word).verbForm.isEmpty() : verse.greekTags.at(word).isVerb();
    };
    QStringList clauses;
    for (qsizetype at = 0; at + 5 <= verse.words.size(); at += 5) {
        QStringList items;
        if (at > 0) {
            items.append(QStringLiteral("^%1").arg(at / 5 - 1));
        }
        QStringList part;
        int role = 0;
        const auto endPart = [&] {
            if (!part.isEmpty()) {
                items.append(QLatin1String(kRoles[role++ % 4]) + QLatin1Char('=') + part.join(QLatin1Char(',')));
                part.clear();
            }
        };
        for (qsizetype word = at; word < at + 5; ++word) {
            const QString position = QString::number(verse.words.at(word).position);
            if (isVerb(word)) {
                endPart();
                items.append(QStringLiteral("v=") + position);
                continue;
            }
            if (!verse.isHebrew && verse.greekTags.at(word).partOfSpeech == QLatin1String("PREP")) {
                endPart();
            }
            part.append(position);
        }
        endPart();
        clauses.append(items.join(QLatin1Char('|')));
    }
    return clauses.join(QLatin1Char(';'));
}

void clauseCardsAndNotes(benchmark::State &state, const QString &bookId, const QString &corpus)
{
    const std::optional<GrammarVerse> verse = benchVerseOfWords(bookId, corpus, 40);
    if (!verse) {
        state.SkipWithError("no generated verse of 40 words");
        return;
    }
    const GrammarReading reading = GrammarReading::of(*verse);
    const QList<VerseClause> clauses = parseVerseClauses(benchClausesOver(*verse));
    qsizetype notes = 0;
    for (auto _ : state) {
        const VerseClauseCards cards = VerseClauseCards::of(reading, clauses);
        const QList<QList<ClauseNote>> shown = clauseNotes(reading, cards);
        notes = 0;
        for (const QList<ClauseNote> &card : shown) {
            notes += card.size();
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["cards"] = double(clauses.size());
    state.counters["notes"] = double(notes);
    state.counters["matches"] = double(reading.matches.size());
}

void BM_ClauseCardsAndNotesGreek40Words(benchmark::State &state)
{
    clauseCardsAndNotes(state, QStringLiteral("luke"), LexemeTaggedBook::kGreek);
}
BENCHMARK(BM_ClauseCardsAndNotesGreek40Words)->Unit(benchmark::kMicrosecond);

void BM_ClauseCardsAndNotesHebrew40Words(benchmark::State &state)
{
    clauseCardsAndNotes(state, QStringLiteral("esther"), LexemeTaggedBook::kHebrew);
}
BENCHMARK(BM_ClauseCardsAndNotesHebrew40Words)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
