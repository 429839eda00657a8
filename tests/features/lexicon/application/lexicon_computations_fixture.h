/*
 * Builds a complete set of lexicon stores, services and loaders over in-memory assets, wired to
 * each other by pointers into one world object. Tests alter the word, view state or translation
 * through the stores, then read a computation and wait for its answer. The loaders and text
 * sources are small coroutines that return the world's members or made-up text, and some record
 * their calls so that a test can tell what was asked for. The computations are built on first use,
 * after the test has had a chance to adjust the data.
 */
#pragma once

#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/preferences/preference_store.h"
#include "services/word_study/lexicon_service.h"
#include "shared/state/asset_pack_generation.h"
#include "test_support.h"
#include "utils/json.h"

#include <memory>

// The lexicon pages' values over a small world: a lemma index of two Greek books and one
// Hebrew book, two Greek lexicon entries, a finder index with English renderings and a
// theme set, without a backend. Tests change the selected word, the view state and the
// translation through the stores the computations watch.
class LexiconComputationsWorld
{
public:
    // The initialisers follow the declaration order of the members. Each pointer handed on here
    // goes to a member declared earlier, and the two lambdas reach back through this when a
    // chapter or a page is loaded.
    LexiconComputationsWorld()
        : generation(&packChanges)
        , lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &packChanges})
        , canon(BibleCanon::Deps{&assets})
        , recent(RecentLexemesStoreDeps{&prefs, {}})
        , translations(prefs)
        , preferences(prefs)
        , books(LexemeTaggedBook::Deps{&assets, {}})
        , concordance(LexiconConcordanceDeps{&books, [this](QString bookId, int chapter, QString translationId) {
            return chapterOf(this, bookId, chapter, translationId);
        }})
        , window(LexiconConcordanceWindowDeps{[this](LexiconConcordanceQuery query) { return concordance.load(std::move(query)); }, &packChanges})
    {
        // John 1:1 has the word twice and 1:7 not at all; Acts 2:1 once. John 1:1 to 1:3
        // use it in the genitive singular.
        assets.add("assets/tagged_text/TAGNT_john.json", toJsonBytes(Json::parse(R"({"1": {
            "1": [["ἀγάπης", "G0026", "N-GSF"], ["καὶ", "G2532", "CONJ"], ["ἀγάπης", "G0026", "N-GSF"]],
            "2": [["ἀγάπης", "G0026", "N-GSF"]],
            "3": [["ἀγάπης", "G0026", "N-GSF"], ["ἠγάπησεν", "G0025", "V-AAI-3S"]],
            "4": [["ἀγάπη", "G0026", "N-NSF"]],
            "5": [["ἀγάπην", "G0026", "N-ASF"]],
            "6": [["ἀγάπῃ", "G0026", "N-DSF"], ["ἠγάπησεν", "G0025", "V-AAI-3S"]],
            "7": [["καὶ", "G2532", "CONJ"], ["λόγος", "G3056", ""]]}})")));
        assets.add("assets/tagged_text/TAGNT_acts.json", toJsonBytes(Json::parse(R"({"2": {
            "1": [["ἀγάπη", "G0026", "N-NSF"], ["ἐφίλησεν", "G5368", "V-AAI-3S"]]}})")));
        // The lemma of G0026 is given with spaces around it, while the trail test expects the
        // title without them. G9999 has no entry here, which makes it the word that resolves to no
        // chip.
        assets.add("assets/lexicons/greek-backup.json",
            toJsonBytes(Json{{"G0026", {{"strong_number", "G0026"}, {"lemma", " ἀγάπη "}, {"gloss", "love"}}},
                {"G5368", {{"strong_number", "G5368"}, {"lemma", "φιλέω"}, {"gloss", "love"}}},
                {"G0025", {{"strong_number", "G0025"}, {"lemma", "ἀγαπάω"}, {"gloss", "to love"}}}}));
        // The numbers of G0026 agree with the tagged text above: seven occurrences in John and one
        // in Acts give n = 8, and they lie in seven verses, John 1:1 to 1:6 and Acts 2:1, which is
        // v. Change the text and these together. The book sizes add up to totalWords, 1000 + 2000
        // = 3000.
        index = std::make_shared<const LexemeIndex>(LexemeIndex::parse(R"({"corpora": {
            "TAGNT": {"books": {"john": 1000, "acts": 2000}, "order": ["john", "acts"], "totalWords": 3000,
                      "lemmas": {"G0026": {"b": {"john": 7, "acts": 1}, "v": 7, "f": [["ἀγάπην", 4]], "n": 8},
                                 "G0025": {"b": {"john": 3}, "f": [["ἠγάπησεν", 2]], "n": 3},
                                 "G5368": {"b": {"acts": 2}, "n": 2},
                                 "G3056": {"b": {"john": 1}, "n": 1}}},
            "TAHOT": {"books": {"genesis": 500}, "order": ["genesis"], "totalWords": 500,
                      "lemmas": {"H0157": {"b": {"genesis": 4}, "n": 4}}}}})"));
        copy = std::make_shared<const LexemeCopy>(parseLexemeCopy(R"({"entries": {"G0026": {"label": "self-giving love"}}})"));
        // The order and counts of the kjv list for "love" decide the automatic partners of G0026.
        // H0157 is Hebrew, G5368 has a count of 2, and G0025, G3870 and G5360 with 3, 4 and 3 fill
        // the three places before G2309 is reached. Moving G2309 forward would change the expected
        // partners. The english part has no web lists.
        finder = std::make_shared<const LexiconFinderIndex>(parseFinderIndex(R"({
            "lemmas": {"G0026": {"l": "ἀγάπη", "t": "agapē", "g": "love", "n": 8, "e": {"kjv": "love", "web": "charity"}},
                       "G0025": {"l": "ἀγαπάω", "t": "agapaō", "g": "to love", "n": 3, "e": {"kjv": "love"}},
                       "G5368": {"l": "φιλέω", "t": "", "g": "to love", "n": 2, "e": {"kjv": "love"}},
                       "G2309": {"l": "θέλω", "t": "thelō", "g": "to will", "n": 9, "e": {"kjv": "will"}},
                       "G1014": {"l": "βούλομαι", "t": "boulomai", "g": "to will", "n": 9, "e": {"kjv": "will"}},
                       "G3870": {"l": "παρακαλέω", "t": "parakaleō", "g": "to call", "n": 9, "e": {"kjv": "love"}},
                       "G5360": {"l": "φιλαδελφία", "t": "philadelphia", "g": "brotherly love", "n": 9, "e": {"kjv": "love"}},
                       "H0157": {"l": "אָהַב", "t": "ahav", "g": "to love", "n": 4, "e": {"kjv": "love"}}},
            "english": {"kjv": {"love": [["G0026", 86], ["H0157", 90], ["G0025", 3], ["G5368", 2], ["G3870", 4], ["G5360", 3], ["G2309", 5]],
                                "will": [["G2309", 50], ["G1014", 9]]}}})"));
        LexiconProvidersDeps deps;
        deps.prefs = &prefs;
        deps.generation = &generation;
        deps.recent = &recent;
        deps.lexicons = &lexicons;
        deps.canon = &canon;
        // These loaders read the member when they are called, so a catalog, index or copy that a
        // test assigns before the load is the one delivered.
        deps.loadCatalog = [this] { return catalogOf(catalog); };
        deps.loadIndex = [this] { return sharedOf(index); };
        deps.loadCopy = [this] { return sharedOf(copy); };
        providers = std::make_unique<LexiconProviders>(std::move(deps));
        // Set explicitly so that the tests do not depend on the store's default; the recorded
        // rendering calls start with "G0026 kjv" because of it.
        translations.setTranslationId("kjv");
        // Read every book and lexicon once here, so that later runs never wait for a worker:
        // a run overtaken in one test would otherwise go on into the next one.
        for (const char *book : {"john", "acts", "mark"}) {
            TestSupport::runTask(books.book(book, LexemeTaggedBook::kGreek));
        }
        TestSupport::runTask(lexicons.lookupAllForStrong("G0026"));
        TestSupport::runTask(lexicons.lookupAllForStrong("H0157"));
    }

    // Returned by value, so a caller can replace single members before building its own
    // LexiconComputations. The pointers and lambdas in it refer to this world, which must outlive
    // whatever is built from it.
    LexiconComputationsDeps computationsDeps()
    {
        LexiconComputationsDeps deps;
        deps.lexicon = providers.get();
        deps.translations = &translations;
        deps.lexiconPreferences = &preferences;
        deps.generation = &generation;
        deps.lexicons = &lexicons;
        deps.loadCopy = [this] { return sharedOf(copy); };
        deps.loadFinder = [this] { return sharedOf(finder); };
        deps.renderingsForStrong = [this](QString strong, QString translationId) { return renderingsOf(this, strong, translationId); };
        // The total ignores the translation, so G0026 has the same one in kjv and web.
        deps.renderingTotalForStrong = [](QString strong, QString) { return totalOf(strong); };
        deps.concordance = &concordance;
        deps.window = &window;
        deps.versesForRendering = [](QString rendering, QString, QString) { return versesOf(rendering); };
        return deps;
    }

    // Built at the first call and kept, so later calls return the same object and references to
    // its computations stay valid as long as the world does.
    LexiconComputations &computations()
    {
        if (!m_computations) {
            m_computations = std::make_unique<LexiconComputations>(computationsDeps());
        }
        return *m_computations;
    }

    void select(const std::optional<QString> &strong) { providers->setSelectedStrong(strong); }
    LexiconViewState &view() { return providers->viewState(); }

    // Takes the future current at the time of the call, which also starts a computation that was
    // never read, and waits up to ten seconds for it. Change the inputs before calling: a future
    // taken earlier belongs to the earlier inputs.
    template<typename T>
    T valueOf(LexiconComputation<T> &computation)
    {
        const SharedFuture<T> future = computation.future();
        TestSupport::waitUntilReady(future, std::chrono::seconds(10));
        return TestSupport::resultOf(future);
    }

    // The declaration order matters. Members are constructed from top to bottom and destroyed in
    // reverse, so the preferences, assets and change notifier come first and outlive the stores
    // and services that hold pointers to them.
    MemoryPreferenceStore prefs;
    FakeAssetSource assets;
    AssetPackChanges packChanges;
    AssetPackGeneration generation;
    LexiconService lexicons;
    BibleCanon canon;
    RecentLexemesStore recent;
    TranslationStore translations;
    LexiconPreferencesStore preferences;
    std::shared_ptr<const LexemeIndex> index;
    std::shared_ptr<const LexemeCopy> copy;
    std::shared_ptr<const LexiconFinderIndex> finder;
    // The set mixes the cases a suggestion list must sort out: the word itself, two Greek words
    // with entries, one Hebrew word, and G9999, which has no entry. For G0026 that leaves G0025
    // and G5368, in this order.
    QList<LexiconThemeSet> catalog{LexiconThemeSet{"t:love", "Love", "", "", {"G0026", "G0025", "G5368", "H0157", "G9999"}}};
    // "<strong> <translation>" of every renderings request, repeated requests included, so an
    // unneeded run would show as an extra item.
    QStringList renderingCalls;
    // "<book> <chapter> <translation>" of every chapter text read.
    QStringList chapterReads;
    LexemeTaggedBook books;
    LexiconConcordance concordance;
    LexiconConcordanceWindow window;
    std::unique_ptr<LexiconProviders> providers;

    // The coroutine owns its copy of the pointer, so the object stays alive until the answer is
    // delivered even if the member is replaced meanwhile.
    template<typename T>
    static Task<std::shared_ptr<const T>> sharedOf(std::shared_ptr<const T> value)
    {
        co_return value;
    }

private:
    static Task<LexiconThemeCatalog> catalogOf(QList<LexiconThemeSet> sets)
    {
        LexiconThemeCatalog loaded;
        loaded.sets = std::move(sets);
        co_return loaded;
    }
    // A static coroutine that is handed the world as a parameter, since parameters are copied into
    // the coroutine frame while the captures of a lambda are not. The lambdas above just forward
    // to it and can go away while it runs.
    static Task<QList<WordRenderingStat>> renderingsOf(LexiconComputationsWorld *self, QString strong, QString translationId)
    {
        self->renderingCalls.append(strong + " " + translationId);
        co_return strong == "G0026" ? QList<WordRenderingStat>{{"love", 86}, {"charity", 27}} : QList<WordRenderingStat>{};
    }
    // Every chapter of every book has verses 1 to 7, enough for John 1. The text names its own
    // source, as in "john 1:2 in kjv", so a test can see which book, chapter and translation a row
    // was filled from.
    static Task<VerseTexts> chapterOf(LexiconComputationsWorld *self, QString bookId, int chapter, QString translationId)
    {
        self->chapterReads.append(QStringLiteral("%1 %2 %3").arg(bookId).arg(chapter).arg(translationId));
        VerseTexts texts;
        for (int verse = 1; verse <= 7; ++verse) {
            texts.append({verse, QStringLiteral("%1 %2:%3 in %4").arg(bookId).arg(chapter).arg(verse).arg(translationId)});
        }
        co_return texts;
    }
    // Depends on the rendering alone. Of the three verses for "charity", John 1:2 and Acts 2:1
    // hold G0026 in the tagged text; mark:1:1 has no tagged text in this world and so can match no
    // row.
    static Task<QSet<QString>> versesOf(QString rendering)
    {
        co_return rendering == "charity" ? QSet<QString>{"john:1:2", "acts:2:1", "mark:1:1"} : QSet<QString>{};
    }
    // 116 is deliberately not the sum of the listed renderings, 86 + 27 = 113, so a total added up
    // from the list would fail the comparison.
    static Task<int> totalOf(QString strong)
    {
        co_return strong == "G0026" ? 116 : 0;
    }

    // Declared last and therefore destroyed first, while the providers, stores and concordance it
    // was given still exist.
    std::unique_ptr<LexiconComputations> m_computations;
};
