/*
 * Builds a small, fully known lexicon in memory for tests that load a quiz pool. The constructor
 * turns two word tables and a run of filler words into the JSON for both the lexicon service and
 * the lemma index, so the two agree on their ids, then adds the copy, the finder, the theme sets
 * and the recent words. deps() hands these out as loaders and pointers into the object, which must
 * therefore outlive every pool load that uses them.
 */
#pragma once

#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "services/word_study/lexicon_service.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <memory>

// Wraps a value already at hand as a loader's task. It is taken by value so that the coroutine
// owns its copy and does not depend on the caller's variable.
template<typename T>
Task<T> quizPoolReady(T value)
{
    co_return value;
}

inline Task<std::shared_ptr<const LexiconFinderIndex>> quizPoolBrokenFinder()
{
    throw StateError(QStringLiteral("finder asset unreadable"));
    // Never reached, but a co_return is what makes this function a coroutine. Without it the
    // exception would leave the call itself instead of being held by the task and raised when that
    // is awaited.
    co_return std::shared_ptr<const LexiconFinderIndex>();
}

inline QDateTime quizPoolLocalTime(int year, int month, int day, int hour, int minute)
{
    // Local time, because the day's pool turns at local midnight; a caller that sets the clock
    // converts with toUTC().
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

inline QStringList quizPoolChipIds(const QList<LexemeChip> &chips)
{
    QStringList ids;
    for (const LexemeChip &chip : chips) {
        ids.append(chip.strong);
    }
    return ids;
}

// The quiz pool's sources over fixture data, without a backend: seven theme sets (one
// whose words resolve nowhere), a lemma index of 32 Greek words (G3588 the most frequent,
// twenty filler words G1001–G1020) and four Hebrew ones (H0853 the most frequent), their
// lexicon entries, a lexeme copy, a finder index and the recent words G1515, G0026, G9000.
// G9000 and H9001 have no quiz meaning.
class QuizPoolWorld
{
public:
    QuizPoolWorld()
        : lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &packChanges})
        , recent(RecentLexemesStoreDeps{&prefs, {}})
        , clock(quizPoolLocalTime(2024, 3, 5, 12, 0).toUTC())
    {
        struct Word
        {
            const char *strong;
            const char *lemma;
            const char *translit;
            const char *gloss;
            int count;
        };
        // G0025 lacks a transliteration so that the finder can supply one. G9000's gloss merely
        // repeats its lemma, which leaves it without a meaning.
        const Word greek[] = {
            {"G3588", "ὁ", "ho", "the", 1000},
            {"G3056", "λόγος", "logos", "word", 330},
            {"G4102", "πίστις", "pistis", "faith, belief", 243},
            {"G0032", "ἄγγελος", "angelos", "angel", 175},
            {"G5485", "χάρις", "charis", "grace", 155},
            {"G0025", "ἀγαπάω", "", "to love", 143},
            {"G0026", "ἀγάπη", "agapē", "love", 116},
            {"G1515", "εἰρήνη", "eirēnē", "peace", 92},
            {"G4487", "ῥῆμα", "rhēma", "saying", 68},
            {"G1680", "ἐλπίς", "elpis", "hope", 53},
            {"G5368", "φιλέω", "phileō", "to kiss", 25},
            {"G9000", "ἀγ", "", "ἀγ", 21},
        };
        // H9001 has no meaning for another reason than G9000: its gloss is empty.
        const Word hebrew[] = {
            {"H0853", "אֵת", "et", "[obj]", 5000},
            {"H2617", "חֶסֶד", "chesed", "kindness", 248},
            {"H0157", "אָהַב", "ahab", "to love", 217},
            {"H9001", "אא", "", "", 3},
        };
        Json greekEntries = Json::object();
        Json greekLemmas = Json::object();
        const auto entry = [](const char *strong, const char *lemma, const char *translit, const char *gloss) {
            return Json{{"strong_number", strong}, {"lemma", lemma}, {"gloss", gloss}, {"metadata", {{"translit", translit}}}};
        };
        const auto record = [](const char *lemma, int count) {
            // The whole count is put on one book and one form, so those figures agree with the
            // total in "n".
            return Json{{"b", {{"john", count}}}, {"f", Json::array({Json::array({lemma, count})})}, {"n", count}};
        };
        for (const auto &word : greek) {
            greekEntries[word.strong] = entry(word.strong, word.lemma, word.translit, word.gloss);
            greekLemmas[word.strong] = record(word.lemma, word.count);
        }
        // The counts run from 1 to 20, all below the rarest Greek word of the table (21), so the
        // fillers never push a named word down the frequency order.
        for (int n = 1; n <= 20; ++n) {
            const std::string strong = QStringLiteral("G%1").arg(1000 + n).toStdString();
            const std::string gloss = QStringLiteral("term %1").arg(n).toStdString();
            greekEntries[strong] = entry(strong.c_str(), "λέξις", "lexis", gloss.c_str());
            greekLemmas[strong] = record("λέξις", n);
        }
        Json hebrewEntries = Json::object();
        Json hebrewLemmas = Json::object();
        for (const auto &word : hebrew) {
            hebrewEntries[word.strong] = entry(word.strong, word.lemma, word.translit, word.gloss);
            hebrewLemmas[word.strong] = record(word.lemma, word.count);
        }
        assets.add("assets/lexicons/greek-backup.json", toJsonBytes(greekEntries));
        assets.add("assets/lexicons/hebrew-backup.json", toJsonBytes(hebrewEntries));
        const Json lemmaIndex{{"corpora",
            {{"TAGNT", {{"books", {{"john", 100000}}}, {"order", {"john"}}, {"totalWords", 100000}, {"lemmas", greekLemmas}}},
                {"TAHOT", {{"books", {{"genesis", 100000}}}, {"order", {"genesis"}}, {"totalWords", 100000}, {"lemmas", hebrewLemmas}}}}}};
        index = std::make_shared<const LexemeIndex>(LexemeIndex::parse(toJsonBytes(lemmaIndex)));
        copy = std::make_shared<const LexemeCopy>(parseLexemeCopy(R"({"entries": {"G5368": {"label": "fondness"}}})"));
        // Each row tries a polishing case: G0025 has padded texts to be trimmed, G0026 a
        // transliteration that must not replace the one it has, G4102 an empty gloss that must not
        // wipe out "faith, belief". The json delimiter is needed because the bracket and quote
        // after "(finder" would end a plain raw string.
        finder = std::make_shared<const LexiconFinderIndex>(parseFinderIndex(R"json({"lemmas": {
            "G0025": {"l": "ἀγαπάω", "t": " agapaō ", "g": " to love dearly ", "n": 143},
            "G0026": {"l": "ἀγάπη", "t": "agapē (finder)", "g": "love", "n": 116},
            "G4102": {"l": "πίστις", "t": "pistis", "g": "", "n": 243}}})json"));
        // The order matters, since the day's sets are a run of five that wraps round this list: 5
        // March starts at the sixth entry and ends at "word", and 6 March starts at "peace".
        catalog.sets = {
            {"love", "Love", "", "", {"G0026", "G0025", "G5368", "H0157", "H2617"}},
            {"faith", "Faith", "", "", {"G4102", "G1680", "G9000", "G5485"}},
            {"word", "Word", "", "", {"G3056", "G4487"}},
            {"peace", "Peace", "", "", {"G1515"}},
            {"angel", "Angel", "", "", {"G0032"}},
            {"nowhere", "Nowhere", "", "", {"G7777", "G7778"}},
            {"terms", "Terms", "", "", {"G1001", "G1002"}},
        };
        // Recorded oldest first; the latest word leads the recent list, which gives G1515, G0026,
        // G9000.
        for (const char *strong : {"G9000", "G0026", "G1515"}) {
            TestSupport::runTask(recent.record(QString::fromLatin1(strong)));
        }
    }

    LexiconQuizPoolDeps deps()
    {
        LexiconQuizPoolDeps d;
        // Each loader copies its member when it is called, so a change made to the world after
        // deps() still reaches the load.
        d.loadCatalog = [this] { return quizPoolReady(catalog); };
        d.loadIndex = [this] { return quizPoolReady(index); };
        d.loadCopy = [this] { return quizPoolReady(copy); };
        d.loadFinder = [this] { return quizPoolReady(finder); };
        d.lexicons = &lexicons;
        d.recent = &recent;
        d.clock = &clock;
        return d;
    }

    // Members are built in this order, so what a service points to comes before it: assets and
    // packChanges before lexicons, prefs before recent.
    FakeAssetSource assets;
    AssetPackChanges packChanges;
    LexiconService lexicons;
    MemoryPreferenceStore prefs;
    RecentLexemesStore recent;
    // Stands at noon on 5 March 2024, local time, until a test moves it; it decides the day when a
    // load is given no time.
    FakeClock clock;
    std::shared_ptr<const LexemeIndex> index;
    std::shared_ptr<const LexemeCopy> copy;
    std::shared_ptr<const LexiconFinderIndex> finder;
    LexiconThemeCatalog catalog;
};
