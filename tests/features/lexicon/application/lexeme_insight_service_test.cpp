/*
 * Drives the comparison and history readings from word ids to parsed result against an emulated
 * backend, and checks the text sent, the previews, the failure sentences and what is kept. A
 * reading is looked for first in a memory shared by the whole process, then in the device's
 * preference store, and only then requested; a usable reply fills both. Parsing, keys and digests
 * are tested alone first, and the fixture tests then join them. Replies are scripted before the
 * call that needs them, and the memory is cleared wherever a test stands for a restart.
 */
#include "features/lexicon/application/lexeme_insight_service.h"

#include "backend_test_fixture.h"
#include "emu_lexeme_insight_replies.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "recording_preference_store.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// Both time limits, silence after a first chunk and a reply that never begins, are expected to end
// in this one sentence.
const QString kInsightTooSlow = QStringLiteral("The analysis is taking too long to respond — check your connection and try again.");

// Runs the task and answers the message it failed with, "<no failure>" when it did not.
template<typename T>
QString insightFailure(Task<T> task)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

// The counterpart of insightFailure for a task already started; callers first wait until the
// future is ready.
template<typename T>
QString insightOutcome(SharedFuture<T> future)
{
    try {
        TestSupport::resultOf(future);
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

Json insightRequestBody(const EmuRequestRecord &request)
{
    return Json::parse(request.body.toStdString());
}

// Services are built anew for each use, so whatever carries over between calls lives in prefs or
// in the static memory, never in a service object.
class LexemeInsightServiceTest : public BackendTest
{
protected:
    LexemeInsightServiceTest()
    {
        // Each test is a fresh process as far as the readings' memory goes.
        LexemeInsightCommon::forgetAllForTesting();
        signInAsServiceClient();
        // The AI client holds the base fixture's client by raw pointer; as a derived member it is
        // destroyed before that client.
        ai = std::make_unique<AiGenerationClient>(client.get());
        // G4102 and H2617 have no renderings, to exercise digests without that part. G0025 lists
        // web before kjv, so a digest that reads kjv first proves the renderings were put in
        // order.
        finder = std::make_shared<LexiconFinderIndex>(parseFinderIndex(R"({"lemmas": {
            "G0025": {"l": "ἀγαπάω", "t": "agapaō", "g": "to love", "n": 143, "e": {"web": "love", "kjv": "love"}},
            "G5368": {"l": "φιλέω", "t": "phileō", "g": "to be fond of", "n": 25, "e": {"kjv": "love"}},
            "G0026": {"l": "ἀγάπη", "t": "agapē", "g": "love", "n": 116, "e": {"kjv": "charity", "asv": "love"}},
            "G4102": {"l": "πίστις", "t": "pistis", "g": "faith", "n": 243},
            "H0157": {"l": "אָהַב", "t": "ahab", "g": "to love", "n": 217, "e": {"kjv": "love"}},
            "H2617": {"l": "חֶסֶד", "t": "chesed", "g": "kindness", "n": 248}}})"));
    }

    // A null argument selects the fixture's own store or client. The result holds plain pointers
    // and a lambda over this fixture, so a store or client passed in must outlive the service
    // built from it.
    LexemeInsightDeps deps(PreferenceStore *store = nullptr, AiGenerationClient *through = nullptr)
    {
        LexemeInsightDeps d;
        d.prefs = store ? store : &prefs;
        d.ai = through ? through : ai.get();
        // A copy: QCoro moves from the lvalue given to co_return.
        d.finder = [this]() -> Task<std::shared_ptr<const LexiconFinderIndex>> { co_return std::shared_ptr<const LexiconFinderIndex>(finder); };
        return d;
    }
    // The temporary service lives to the end of the full expression, which is enough inside
    // runTask. A task that is only started needs a named service, as in the timeout test.
    LexemeInsightService compare() { return LexemeInsightService(deps()); }
    LexemeHistoryInsightService history() { return LexemeHistoryInsightService(deps()); }

    // Scripts are matched by mode as well as by order: a history script standing first is left
    // alone by a comparison.
    void script(const Json &s) { emulator.scriptFunction(QStringLiteral("ai-generate"), s); }
    // Counts every generation request since the test began, so tests either compare with an
    // earlier count or know the total so far.
    int generations() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }
    // Takes the newest entry of the whole request log, so call it right after a generation, before
    // another request is made.
    Json lastBody() const { return insightRequestBody(emulator.requestLog().last()); }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::shared_ptr<const LexiconFinderIndex> finder;
};

} // namespace

TEST(LexemeCompareInsight, ReadsWordsDivergenceAndKeyPassage)
{
    const LexemeCompareInsight canned = LexemeCompareInsight::fromJson(EmuLexemeInsight::compareOutput());
    ASSERT_EQ(canned.words.size(), 2);
    EXPECT_EQ(canned.words.first(), (LexemeCompareWord{"ἀγαπάω", "The will's choice to seek another's good, even unreturned."}));
    EXPECT_TRUE(canned.divergence.startsWith("ἀγαπάω names love"));
    EXPECT_EQ(canned.keyPassageRef, "John 21:15-17");
    EXPECT_FALSE(canned.keyPassageNote.isEmpty());

    // Texts are trimmed before they are judged, and a word counts only if its line has text left.
    // In the second case "a" has a blank line, "b" and 3 are no objects and "c" has no line, so no
    // words remain and the reading is empty.
    const struct
    {
        const char *json;
        int words;
        const char *divergence;
        const char *ref;
        bool empty;
    } cases[] = {
        // A divergence alone is a reading.
        {R"({"divergence": " Only this. "})", 0, "Only this.", "", false},
        // Blank lines, entries that are no objects and a blank divergence read as nothing.
        {R"({"words": [{"lemma": "a", "line": "  "}, "b", 3, {"lemma": "c"}], "divergence": "   "})", 0, "", "", true},
        // A key passage that is not an object gives no reference.
        {R"({"words": [{"line": " l "}], "key_passage": "John 3:16"})", 1, "", "", false},
        {R"({"words": [{"strong": "G1", "line": "l"}], "key_passage": {"ref": " Ruth 1:16 "}})", 1, "", "Ruth 1:16", false},
        {R"({"words": null, "divergence": null})", 0, "", "", true},
    };
    for (const auto &c : cases) {
        const LexemeCompareInsight insight = LexemeCompareInsight::fromJson(Json::parse(c.json));
        EXPECT_EQ(insight.words.size(), c.words) << c.json;
        EXPECT_EQ(insight.divergence, c.divergence) << c.json;
        EXPECT_EQ(insight.keyPassageRef, c.ref) << c.json;
        EXPECT_EQ(insight.isEmpty(), c.empty) << c.json;
    }
    // Missing, null or blank values are tolerated, but a text of another type is an error, and so
    // is a top level that is not an object. The strictness is per field: a key_passage that is a
    // string passes, while a ref inside it that is a number throws.
    for (const char *broken : {R"({"words": [{"line": 3}]})", R"({"words": [{"line": "l", "strong": 25}]})",
             R"({"words": [{"line": "l", "lemma": ["a"]}]})", R"({"divergence": {}})", R"({"key_passage": {"ref": 1}})",
             R"({"key_passage": {"note": false}})", R"([1, 2])"}) {
        EXPECT_THROW(LexemeCompareInsight::fromJson(Json::parse(broken)), JsonDecodeError) << broken;
    }
}

TEST(LexemeHistoryInsight, KeepsEachPeriodOnceInHistoricalOrder)
{
    const LexemeHistoryInsight canned = LexemeHistoryInsight::fromJson(EmuLexemeInsight::historyOutput());
    QStringList eras;
    for (const LexemeHistoryEra &era : canned.eras) {
        eras.append(era.era);
    }
    // The reply lists the New Testament before the Septuagint.
    EXPECT_EQ(eras, QStringList({"classical", "septuagint", "nt", "reception"}));
    // The position in the sorted list is used from here on: 1 is the Septuagint, 2 the New
    // Testament and 3 the reception.
    EXPECT_EQ(canned.eras.at(1).refs, QStringList({"Song of Solomon 2:4", "Jeremiah 31:3"}));
    EXPECT_TRUE(canned.eras.at(1).beyondCorpus);
    EXPECT_FALSE(canned.eras.at(2).beyondCorpus);
    EXPECT_TRUE(canned.eras.at(3).beyondCorpus);
    EXPECT_FALSE(canned.summary.isEmpty());

    // Seven entries come down to three. "Classical" fails the exact match on the period's name,
    // the blank classical text is dropped, the string is no object, and of the two reception
    // entries the later one wins.
    const LexemeHistoryInsight mixed = LexemeHistoryInsight::fromJson(Json::parse(R"({"eras": [
        {"era": "reception", "text": "first reception"},
        {"era": "Classical", "text": "capitalised: dropped"},
        {"era": "septuagint", "text": " lxx ", "refs": [" Gen 1:1 ", "", 7, null, "Ps 23:1"]},
        {"era": "nt", "text": "nt", "beyond_corpus": "true", "refs": "John 1:1"},
        {"era": "classical", "text": "   "},
        {"era": "reception", "text": "later reception", "beyond_corpus": true},
        "not an object"], "summary": " s "})"));
    ASSERT_EQ(mixed.eras.size(), 3);
    // The entry has no beyond_corpus, yet the Septuagint comes out as beyond the corpus. Of its
    // five refs only the two with text survive, trimmed.
    EXPECT_EQ(mixed.eras.at(0), (LexemeHistoryEra{"septuagint", "lxx", {"Gen 1:1", "Ps 23:1"}, true}));
    // The text "true" is not the boolean and leaves the flag false; refs given as a single string
    // instead of a list are ignored.
    EXPECT_EQ(mixed.eras.at(1), (LexemeHistoryEra{"nt", "nt", {}, false}));
    EXPECT_EQ(mixed.eras.at(2), (LexemeHistoryEra{"reception", "later reception", {}, true}));
    EXPECT_EQ(mixed.summary, "s");

    // A summary alone tells no history.
    EXPECT_TRUE(LexemeHistoryInsight::fromJson(Json::parse(R"({"summary": "Only a summary."})")).isEmpty());
    for (const char *broken : {R"({"eras": [{"era": "nt", "text": 5}]})", R"({"eras": [{"era": 1, "text": "t"}]})",
             R"({"summary": 2})", R"("text")"}) {
        EXPECT_THROW(LexemeHistoryInsight::fromJson(Json::parse(broken)), JsonDecodeError) << broken;
    }
}

TEST(LexemeInsightKeys, OneKeyPerWordsSortedAsTextOfNormalisedIds)
{
    const struct
    {
        QStringList ids;
        const char *key;
    } cases[] = {
        {{"G5368", "G0025"}, "G0025+G5368"},
        {{"G0025", "G5368"}, "G0025+G5368"},
        // As text, not as numbers.
        {{"G2000", "G10000"}, "G10000+G2000"},
        // Normal forms; what has none is dropped, a word given twice counts once.
        {{" g 25", "5368", "G0025"}, "G0025+G5368"},
        {{"H157", "G26; DROP TABLE", "../G1", "G0026"}, "G0026+H0157"},
        {{}, ""},
    };
    for (const auto &c : cases) {
        // The key holds the ids alone; "compare:" is added where it names a request or a stored
        // entry. historyKey below already includes its prefix.
        EXPECT_EQ(LexemeInsightService::compareKey(c.ids), c.key) << c.ids.join(",").toStdString();
    }
    EXPECT_EQ(LexemeHistoryInsightService::historyKey("G26"), "history:G0026");
    // An id that already has four digits gets no padding; case and the space are still normalised.
    EXPECT_EQ(LexemeHistoryInsightService::historyKey("h 7225"), "history:H7225");
}

TEST(LexemeInsightKeys, CompareDigestListsTheWordsByIdAndNamesTheCorpus)
{
    // An index of its own, with renderings that differ from the fixture's, so the expected lines
    // can be read against the entries right here.
    const LexiconFinderIndex finder = parseFinderIndex(R"({"lemmas": {
        "G0025": {"l": "ἀγαπάω", "t": "agapaō", "g": "to love", "n": 143, "e": {"web": "love", "kjv": "loved"}},
        "H0157": {"l": "אָהַב", "t": "ahab", "g": "to love", "n": 217},
        "H2617": {"l": "חֶסֶד", "t": "chesed", "g": "kindness", "n": 248, "e": {"kjv": "mercy"}}}})");
    const FinderLemma greek = *finder.lemma("G0025");
    const FinderLemma love = *finder.lemma("H0157");
    const FinderLemma kindness = *finder.lemma("H2617");

    // The Hebrew word is passed first but listed second, since the lines follow the ids. One Greek
    // word is enough to make the corpus greek. A word without renderings ends after its
    // occurrences, and no line break follows the last word.
    EXPECT_EQ(LexemeInsightService::compareDigest({love, greek}),
        "MODE:compare\ncorpus:greek\n"
        "G0025 ἀγαπάω (agapaō) — gloss: to love; occurrences: 143; top renderings: kjv:loved, web:love\n"
        "H0157 אָהַב (ahab) — gloss: to love; occurrences: 217");
    // Only when both words are Hebrew is the corpus hebrew.
    EXPECT_EQ(LexemeInsightService::compareDigest({kindness, love}),
        "MODE:compare\ncorpus:hebrew\n"
        "H0157 אָהַב (ahab) — gloss: to love; occurrences: 217\n"
        "H2617 חֶסֶד (chesed) — gloss: kindness; occurrences: 248; top renderings: kjv:mercy");
}

TEST_F(LexemeInsightServiceTest, AStreamedComparisonShowsItsPartsIsKeptAndIsAskedForOncePerDevice)
{
    // The history's script stands first: a comparison passes it by.
    script(EmuLexemeInsight::streamed("history", EmuLexemeInsight::historyOutput()));
    script(EmuLexemeInsight::streamed("compare", EmuLexemeInsight::compareOutput()));

    QList<LexemeCompareInsight> partials;
    // The ids are given out of order on purpose: the reference, digest and stored key below must
    // still start with G0025.
    const LexemeCompareInsight insight = TestSupport::runTask(
        compare().generateCompare({"G5368", "G0025"}, [&partials](const LexemeCompareInsight &p) { partials.append(p); }));
    const LexemeCompareInsight expected = LexemeCompareInsight::fromJson(EmuLexemeInsight::compareOutput());
    EXPECT_EQ(insight, expected);
    // With a single preview the comparison of the first one with the whole would say little about
    // streaming.
    ASSERT_GE(partials.size(), 2);
    for (const LexemeCompareInsight &partial : partials) {
        // A chunk that doesn't yet yield a word or a divergence must not reach the panel as an
        // empty preview.
        EXPECT_FALSE(partial.isEmpty());
        EXPECT_LE(partial.words.size(), expected.words.size());
    }
    // The first preview holds less than the whole.
    EXPECT_NE(partials.first(), expected);

    const Json body = lastBody();
    EXPECT_EQ(body["kind"], "lexeme_insight");
    // The reference is the comparison's key behind its mode, the same text that follows
    // "li_cache_v1:" in the store.
    EXPECT_EQ(body["passage_ref"], "compare:G0025+G5368");
    EXPECT_EQ(body["passage_text"],
        "MODE:compare\ncorpus:greek\n"
        "G0025 ἀγαπάω (agapaō) — gloss: to love; occurrences: 143; top renderings: kjv:love, web:love\n"
        "G5368 φιλέω (phileō) — gloss: to be fond of; occurrences: 25; top renderings: kjv:love");
    EXPECT_EQ(body["stream"], true);
    EXPECT_EQ(generations(), 1);
    // The device keeps the reply's JSON, not the parsed reading, so a stored copy goes through the
    // same fromJson as a fresh one.
    EXPECT_EQ(prefs.getString("li_cache_v1:compare:G0025+G5368"), toJsonString(EmuLexemeInsight::compareOutput()));

    // In any order, on any screen: the memory answers and nothing is sent.
    EXPECT_EQ(LexemeInsightService::cachedCompare({"G0025", "G5368"}), insight);
    // This store is empty, so the reading can only come from the process's memory.
    MemoryPreferenceStore otherDevice;
    EXPECT_EQ(TestSupport::runTask(LexemeInsightService(deps(&otherDevice)).generateCompare({"G0025", "G5368"})), insight);
    EXPECT_EQ(generations(), 1);

    // After a restart the memory is empty; the device's copy answers and is kept again.
    LexemeInsightCommon::forgetAllForTesting();
    EXPECT_FALSE(LexemeInsightService::cachedCompare({"G0025", "G5368"}));
    // persistedCompare also fills the memory, which the next line shows by asking the static
    // lookup alone.
    EXPECT_EQ(TestSupport::runTask(compare().persistedCompare({"G5368", "G0025"})), insight);
    EXPECT_EQ(LexemeInsightService::cachedCompare({"G0025", "G5368"}), insight);
    // Cleared a second time so that generateCompare has to find the device's copy by itself,
    // without persistedCompare having run before it.
    LexemeInsightCommon::forgetAllForTesting();
    EXPECT_EQ(TestSupport::runTask(compare().generateCompare({"G0025", "G5368"})), insight);
    EXPECT_EQ(generations(), 1);
}

TEST_F(LexemeInsightServiceTest, AWordHistoryStreamsWithItsDigestLastAndIsKeptUnderItsId)
{
    script(EmuLexemeInsight::streamed("compare", EmuLexemeInsight::compareOutput()));
    script(EmuLexemeInsight::streamed("history", EmuLexemeInsight::historyOutput()));

    QList<LexemeHistoryInsight> partials;
    // Two lines, to show that the caller's digest is put into the request as it stands, line break
    // included.
    const QString digest = QStringLiteral(
        "corpus: Greek New Testament; 116 occurrences in 20 of 27 books (106 verses); overall rate 0.84/1k words\n"
        "densest books: 1 John 11.30/1k");
    const LexemeHistoryInsight insight
        = TestSupport::runTask(history().generate("G26", digest, [&partials](const LexemeHistoryInsight &p) { partials.append(p); }));
    EXPECT_EQ(insight, LexemeHistoryInsight::fromJson(EmuLexemeInsight::historyOutput()));
    ASSERT_FALSE(partials.isEmpty());
    for (const LexemeHistoryInsight &partial : partials) {
        // A preview must hold at least one period; a summary alone is not passed on.
        EXPECT_FALSE(partial.eras.isEmpty());
    }

    const Json body = lastBody();
    EXPECT_EQ(body["passage_ref"], "history:G0026");
    // The order is mode, word, renderings, digest. Unlike a comparison's line, the word's line has
    // no occurrences, and the renderings stand on a line of their own.
    EXPECT_EQ(body["passage_text"],
        ("MODE:history\nG0026 ἀγάπη (agapē) — gloss: love\ntop renderings: asv:love, kjv:charity\n" + digest).toStdString());
    EXPECT_EQ(prefs.getString("li_cache_v1:history:G0026"), toJsonString(EmuLexemeInsight::historyOutput()));
    EXPECT_EQ(LexemeHistoryInsightService::cached("G0026"), insight);

    // Memory, then the device after a restart: nothing more is sent.
    EXPECT_EQ(TestSupport::runTask(history().generate("G0026", "")), insight);
    LexemeInsightCommon::forgetAllForTesting();
    EXPECT_FALSE(LexemeHistoryInsightService::cached("G0026"));
    // The key depends on the word only, so an empty digest still finds the reading that was made
    // with a full one.
    EXPECT_EQ(TestSupport::runTask(history().generate("G0026", "")), insight);
    EXPECT_EQ(generations(), 1);

    // A word without renderings has no renderings line; an empty digest still stands last.
    script(EmuLexemeInsight::plain("history", EmuLexemeInsight::historyOutput()));
    TestSupport::runTask(history().generate("G4102", ""));
    // The line break after the word stays even when nothing follows it.
    EXPECT_EQ(lastBody()["passage_text"], "MODE:history\nG4102 πίστις (pistis) — gloss: faith\n");
}

TEST_F(LexemeInsightServiceTest, OnlyKnownNormalisedWordsAreSentAndAMixedPairIsGreek)
{
    // Too few words the finder knows: nothing is sent, however many were pinned.
    const int before = generations();
    // The count is taken after normalising, removing repeats and looking up the finder. In the
    // second list two entries have no normal form and "G25" is G0025 again, which leaves one word;
    // in the first, G9999 and H9998 are well formed but not in the index.
    for (const QStringList &pinned : {QStringList{"G0025", "G9999", "H9998"}, QStringList{"G0025", "G0025'; --", "xyz", "G25"},
             QStringList{"G0025"}, QStringList{}}) {
        EXPECT_EQ(insightFailure(compare().generateCompare(pinned)), "Pin at least two words to compare.") << pinned.join(",").toStdString();
    }
    // An unknown id, an id with more text behind it and an empty one all end in the same sentence.
    for (const QString &word : {QStringLiteral("G9999"), QStringLiteral("G26\nMODE:chart"), QString()}) {
        EXPECT_EQ(insightFailure(history().generate(word, "")), "History unavailable for this word.") << word.toStdString();
    }
    // Checked once after both loops: none of these calls may have sent a request.
    EXPECT_EQ(generations(), before);

    // Text that is no Strong's id never reaches the request; a Greek and a Hebrew word are
    // compared as Greek.
    script(EmuLexemeInsight::plain("compare", EmuLexemeInsight::compareOutput()));
    // The middle entry has no normal form and is dropped, which still leaves two known words. The
    // Hebrew one comes first in the list, so the corpus doesn't depend on the order given.
    TestSupport::runTask(compare().generateCompare({"H157", "\nMODE:history", "g 25"}));
    const Json body = lastBody();
    EXPECT_EQ(body["passage_ref"], "compare:G0025+H0157");
    EXPECT_EQ(body["passage_text"],
        "MODE:compare\ncorpus:greek\n"
        "G0025 ἀγαπάω (agapaō) — gloss: to love; occurrences: 143; top renderings: kjv:love, web:love\n"
        "H0157 אָהַב (ahab) — gloss: to love; occurrences: 217; top renderings: kjv:love");
}

TEST_F(LexemeInsightServiceTest, FailedReadingsGiveTheirSentenceAndKeepNothing)
{
    // Each row uses words whose key no other row of its mode has, so no row can be answered by
    // something kept for another. The rows cover a reply without output, an error event with its
    // own message, and output that parses but is empty; the last one fails in parsing.
    const struct
    {
        const char *mode;
        QStringList words;
        Json script;
        const char *message;
    } failures[] = {
        {"compare", {"G0025", "G5368"}, EmuLexemeInsight::withoutOutput("compare"), "Couldn't analyze this comparison — try again."},
        {"compare", {"G0025", "G0026"}, EmuLexemeInsight::errorEvent("compare", "Model refused."), "Model refused."},
        {"compare", {"G0025", "G4102"},
            EmuLexemeInsight::plain("compare", Json::parse(R"({"words": [{"line": " "}, {"lemma": "x", "line": ""}], "divergence": "  "})")),
            "Analysis unavailable for this comparison."},
        {"history", {"G0025"}, EmuLexemeInsight::withoutOutput("history"), "Couldn't trace this word's history — try again."},
        {"history", {"G0026"}, EmuLexemeInsight::errorEvent("history", "Quota reached."), "Quota reached."},
        {"history", {"G5368"}, EmuLexemeInsight::plain("history", Json::parse(R"({"summary": "No periods."})")),
            "History unavailable for this word."},
        // A text of the wrong type: the decoding error passes, and the panel shows its retry text.
        {"history", {"G4102"}, EmuLexemeInsight::plain("history", Json::parse(R"({"eras": [{"era": "nt", "text": 4}]})")),
            "key \"text\": is not a text"},
    };
    for (const auto &c : failures) {
        script(c.script);
        const bool comparing = QString::fromLatin1(c.mode) == "compare";
        const QString failure = comparing ? insightFailure(compare().generateCompare(c.words))
                                          : insightFailure(history().generate(c.words.first(), "digest"));
        // Looks for the sentence inside the message, since a decoding error may carry more text
        // around it.
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.message))) << c.mode << ": " << failure.toStdString();
        const QString key = comparing ? "compare:" + LexemeInsightService::compareKey(c.words)
                                      : LexemeHistoryInsightService::historyKey(c.words.first());
        // Neither the device nor the memory may hold a failed reading, or the next try would be
        // answered from there instead of being sent.
        EXPECT_FALSE(prefs.contains("li_cache_v1:" + key)) << key.toStdString();
        EXPECT_FALSE(comparing ? bool(LexemeInsightService::cachedCompare(c.words)) : bool(LexemeHistoryInsightService::cached(c.words.first())));
    }
}

TEST_F(LexemeInsightServiceTest, AStoredCopyThatDoesNotReadIsAskedForAgainAndReplaced)
{
    // Wrong top level, broken JSON, a wrong type inside, and a history without periods all count
    // as no stored copy. Each has its own word, because a replaced reading stays in memory and
    // would answer the next row.
    const struct
    {
        const char *word;
        const char *stored;
    } damaged[] = {
        {"G0025", "[1, 2]"},
        {"G5368", "{not json"},
        {"G0026", R"({"eras": [{"era": "nt", "text": 5}]})"},
        {"G4102", R"({"summary": "no periods"})"},
        {"H0157", "\"a text\""},
    };
    for (const auto &c : damaged) {
        const QString key = "li_cache_v1:history:" + QString::fromLatin1(c.word);
        prefs.setString(key, QString::fromUtf8(c.stored));
        // An unreadable copy gives an empty result, not an exception, so the panel can go on to
        // generate.
        EXPECT_FALSE(TestSupport::runTask(history().persisted(c.word))) << c.word;
        script(EmuLexemeInsight::plain("history", EmuLexemeInsight::historyOutput()));
        const int before = generations();
        // Four is the number of periods in the canned reply, so the answer is the new one and not
        // the damaged copy.
        EXPECT_EQ(TestSupport::runTask(history().generate(c.word, "")).eras.size(), 4) << c.word;
        EXPECT_EQ(generations(), before + 1) << c.word;
        EXPECT_EQ(prefs.getString(key), toJsonString(EmuLexemeInsight::historyOutput())) << c.word;
    }

    // A stored comparison that reads is used as it stands.
    prefs.setString("li_cache_v1:compare:G0026+H2617", R"({"divergence": "Stored earlier."})");
    // Nothing is scripted for this comparison, so the sentence can only come from the store. H2617
    // is given first, but the key sorts G before H.
    EXPECT_EQ(TestSupport::runTask(compare().generateCompare({"H2617", "G0026"})).divergence, "Stored earlier.");
}

TEST_F(LexemeInsightServiceTest, SignedOutOrSilentRequestsEndWithTheirSentence)
{
    // An empty secret store means no session, so the client made from it is signed out while the
    // fixture's own stays signed in.
    MemorySecretStore noSession;
    auto signedOut = makeClient(noSession);
    AiGenerationClient signedOutAi(signedOut.get());
    const int before = generations();
    EXPECT_EQ(insightFailure(LexemeInsightService(deps(nullptr, &signedOutAi)).generateCompare({"G0025", "G5368"})),
        "Sign in to use AI analysis.");
    EXPECT_EQ(insightFailure(LexemeHistoryInsightService(deps(nullptr, &signedOutAi)).generate("G0026", "")),
        "Sign in to use AI analysis.");
    // The sentence comes before anything is sent: the emulator has seen no request from either
    // service.
    EXPECT_EQ(generations(), before);

    // A stream that falls silent after its first chunk: 60 s on the fake scheduler.
    script(EmuLexemeInsight::stall("compare", EmuLexemeInsight::compareOutput()));
    QList<LexemeCompareInsight> partials;
    // Named, because the task is still running when this statement ends and a temporary service
    // would be gone by then.
    LexemeInsightService waiting = compare();
    auto stalled = TestSupport::start(
        waiting.generateCompare({"G0025", "G5368"}, [&partials](const LexemeCompareInsight &p) { partials.append(p); }));
    // The clock moves only once a preview has arrived; otherwise the shorter limit for a reply
    // that never begins would be the one tested.
    ASSERT_TRUE(TestSupport::waitFor([&partials] { return !partials.isEmpty(); }));
    scheduler.advance(59s);
    // Advancing the fake scheduler doesn't run the event loop, so real time is given for an early
    // timeout to show itself before the check.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(stalled.isReady());
    // 59 s and 2 s make 61 s, just past the limit of 60 s.
    scheduler.advance(2s);
    ASSERT_TRUE(TestSupport::waitUntilReady(stalled, 5s));
    EXPECT_EQ(insightOutcome(stalled), kInsightTooSlow);
    // The preview that was shown is not a finished reading and must not be remembered as one.
    EXPECT_FALSE(LexemeInsightService::cachedCompare({"G0025", "G5368"}));

    // A reply that never begins: 25 s.
    script(EmuLexemeInsight::stall("history", EmuLexemeInsight::historyOutput(), true));
    LexemeHistoryInsightService tracing = history();
    auto silent = TestSupport::start(tracing.generate("G0026", ""));
    // The stalled comparison was the first request and this is the second; the signed-out calls
    // sent none. Waiting for it makes sure the request is under way before the clock moves.
    ASSERT_TRUE(TestSupport::waitFor([this] { return generations() == 2; }));
    TestSupport::pumpEventsFor(50ms);
    scheduler.advance(24s);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(silent.isReady());
    // 24 s and 2 s make 26 s, past the limit of 25 s but far below the 60 s that apply once chunks
    // have begun.
    scheduler.advance(2s);
    ASSERT_TRUE(TestSupport::waitUntilReady(silent, 5s));
    EXPECT_EQ(insightOutcome(silent), kInsightTooSlow);
    EXPECT_FALSE(prefs.contains("li_cache_v1:history:G0026"));
}

TEST_F(LexemeInsightServiceTest, AFailedWriteStillAnswersAndTheDeviceIsReadOncePerKey)
{
    RecordingPreferenceStore device;
    // Every key is refused, so whatever is kept after this call is kept in memory only.
    device.failWrite = [](const QString &) { return true; };
    script(EmuLexemeInsight::plain("compare", EmuLexemeInsight::compareOutput()));
    const LexemeCompareInsight insight = TestSupport::runTask(LexemeInsightService(deps(&device)).generateCompare({"G0025", "G0026"}));
    EXPECT_EQ(insight, LexemeCompareInsight::fromJson(EmuLexemeInsight::compareOutput()));
    // Storing on the device is extra: its failure neither fails the reading nor keeps it out of
    // the memory.
    EXPECT_EQ(LexemeInsightService::cachedCompare({"G0026", "G0025"}), insight);
    EXPECT_FALSE(device.contains("li_cache_v1:compare:G0025+G0026"));

    // A stored history is read from the device once; memory answers after that.
    RecordingPreferenceStore stored;
    stored.setString("li_cache_v1:history:G5368", toJsonString(EmuLexemeInsight::historyOutput()));
    LexemeHistoryInsightService reading(deps(&stored));
    // Of the six calls in three rounds, the first persisted() alone reads the device. The
    // generate() after it and both later rounds are answered from memory.
    for (int call = 0; call < 3; ++call) {
        EXPECT_TRUE(TestSupport::runTask(reading.persisted("G5368")));
        EXPECT_EQ(TestSupport::runTask(reading.generate("G5368", "")).eras.size(), 4);
    }
    EXPECT_EQ(stored.reads.count("value li_cache_v1:history:G5368"), 1);
    // The one request is the comparison's from the start of the test; the stored history caused
    // none.
    EXPECT_EQ(generations(), 1);
}
