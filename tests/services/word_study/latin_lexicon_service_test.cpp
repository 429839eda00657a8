// The Latin lexicon and the Vulgate side of word study against the backend emulator:
// candidate lemmas, entries per work, statistics, forms with entries, the Latin full step
// and the book scan; failed and stalled reads; a build without a backend.

#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include "async_test_support.h"
#include "backend_test_fixture.h"
#include "word_study_fixture.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Table names are appended to this. Used bare, as in reads(), it takes in the requests to the
// different tables together.
const QString kLatinRest = QStringLiteral("/rest/v1/");

// Keeps the order of the entries, so a comparison checks the order of the works as well as which
// ones answered.
QStringList entrySources(const QList<LexiconEntryRecord> &entries)
{
    QStringList out;
    for (const LexiconEntryRecord &entry : entries) {
        out.append(entry.sourceId);
    }
    return out;
}

// A Vulgate book file: chapter number -> verse texts (verse 1, 2, ...).
QByteArray vulgateBook(const QString &bookId, const QList<QStringList> &chapters)
{
    // Numbers come from list positions, starting at 1. An empty inner list still makes a chapter,
    // one without verses: {"number": 3, "verses": []} for a third item that is empty.
    Json list = Json::array();
    for (qsizetype c = 0; c < chapters.size(); ++c) {
        Json verses = Json::array();
        for (qsizetype v = 0; v < chapters[c].size(); ++v) {
            verses.push_back(Json{{"number", v + 1}, {"text", ss(chapters[c][v])}});
        }
        list.push_back(Json{{"number", c + 1}, {"verses", std::move(verses)}});
    }
    // The book's name in the file is just its id. A name such as "Liber Genesis" in a result must
    // therefore come from the index.
    return toJsonBytes(Json{{"id", ss(bookId)}, {"name", ss(bookId)}, {"translation", "VULGATE"}, {"chapters", std::move(list)}});
}

// Seeds the form map and the lexicon table; statistics are seeded by the tests that need them. The
// client is declared before the service that uses it, so it is destroyed after it.
class LatinLexiconTest : public BackendTest
{
protected:
    LatinLexiconTest()
    {
        // Eight rows for one form, two more than a lookup reads. By rank the first six are deus 9,
        // dea 7, deum 6, divus 5, the empty lemma 4 and deo 2, which cuts off deificus 1 and the
        // unranked dius.
        emulator.seed(QStringLiteral("latin_lemma_map"),
            Json::array({
                Json{{"form", "deum"}, {"lemma", "deus"}, {"rank", 9}},
                Json{{"form", "deum"}, {"lemma", "dius"}, {"rank", nullptr}},
                Json{{"form", "deum"}, {"lemma", "dea"}, {"rank", 7}},
                Json{{"form", "deum"}, {"lemma", "deum"}, {"rank", 6}},
                Json{{"form", "deum"}, {"lemma", "divus"}, {"rank", 5}},
                Json{{"form", "deum"}, {"lemma", ""}, {"rank", 4}},
                Json{{"form", "deum"}, {"lemma", "deo"}, {"rank", 2}},
                Json{{"form", "deum"}, {"lemma", "deificus"}, {"rank", 1}},
                Json{{"form", "uerbum"}, {"lemma", "uerbum"}, {"rank", 3}},
            }));
        // The two entries for "Deum" sit under different lemmas, Whitakers under deus and
        // LewisShort under deum, so one candidate alone would miss a work. The blank and empty
        // fields test what is shown in their place.
        emulator.seed(QStringLiteral("lexicon_latin"),
            Json::array({
                Json{{"lemma", "deus"}, {"source_work", "Whitakers"}, {"headword", "   "}, {"gloss", " God; god "}, {"morphology", "N M"}},
                Json{{"lemma", "deum"}, {"source_work", "LewisShort"}, {"headword", "deus, i"}, {"definition", ""},
                    {"short_definition", "a god, deity"}, {"etymology", " "}},
                Json{{"lemma", "uerbum"}, {"source_work", "Whitakers"}, {"gloss", "word"}},
            }));
    }

    std::unique_ptr<SupabaseClient> unconfiguredClient()
    {
        SupabaseClient::Deps deps;
        // The placeholder address marks a client that was not set up, which the service has to
        // treat as having no backend.
        deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
        deps.scheduler = &scheduler;
        deps.clock = &clock;
        deps.secrets = &secrets;
        return std::make_unique<SupabaseClient>(deps);
    }

    // Without an argument the service talks to the emulator. Each call discards the service made
    // before, along with its memory, so references obtained earlier must not be used again.
    LatinLexiconService &service(SupabaseClient *backend = nullptr)
    {
        latin = std::make_unique<LatinLexiconService>(LatinLexiconDeps{backend ? backend : configured.get(), &scheduler});
        return *latin;
    }

    // The values a table was filtered by, one list per request.
    QStringList queries(const QString &table) const
    {
        // Decoded query strings in the order the requests came in, which lets a test check the
        // sequence in which candidates were asked.
        QStringList out;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("GET"), kLatinRest + table)) {
            out.append(QUrl::fromPercentEncoding(request.query.toUtf8()));
        }
        return out;
    }

    int reads() const { return emulator.requestCount(QStringLiteral("GET"), kLatinRest); }

    std::unique_ptr<SupabaseClient> configured = makeClient(secrets);
    std::unique_ptr<LatinLexiconService> latin;
};

} // namespace

TEST_F(LatinLexiconTest, FormsFoldToPlainLowerCaseLetters)
{
    // Folding drops length marks and accents, writes v as u and j as i, and splits the ligatures:
    // "vīvit" becomes "uiuit" and "cæli" becomes "caeli". Digits, quotes, spaces and punctuation
    // fall away, so "42 ‘et’" leaves "et". Lookup keys in the tables use this spelling.
    const struct
    {
        const char16_t *form;
        const char *normalized;
    } cases[] = {
        {u"Iēsūs", "iesus"},
        {u"vīvit", "uiuit"},
        {u"Dóminus,", "dominus"},
        {u"  Jerúsalem ", "ierusalem"},
        {u"cæli", "caeli"},
        {u"Œconomus", "oeconomus"},
        {u"ȳmnus", "ymnus"},
        {u"42 ‘et’", "et"},
        {u"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LatinLexiconService::normalizeLatin(QString::fromUtf16(c.form)), QString::fromUtf8(c.normalized))
            << ss(QString::fromUtf16(c.form));
    }
    EXPECT_EQ(LatinLexiconService::sourceIdFor(QStringLiteral("LewisShort")), "latin-lewisshort");
}

TEST_F(LatinLexiconTest, AFormIsLookedUpThroughItsRankedLemmasInEachWork)
{
    LatinLexiconService &lexicon = service();
    const QList<LexiconEntryRecord> entries = runTask(lexicon.lookupByForm(QStringLiteral("Deum")));

    // The order is that of the works, not of the candidates: Whitaker's entry comes first although
    // it was found under the second candidate, deus, and the other under the first, deum.
    ASSERT_EQ(entrySources(entries), QStringList({"latin-whitakers", "latin-lewisshort"}));
    // A blank headword gives way to the lemma; the gloss is trimmed.
    EXPECT_EQ(entries[0].sourceLabel, "Whitaker's Words");
    EXPECT_EQ(entries[0].lemma, "deus");
    EXPECT_EQ(entries[0].gloss, "God; god");
    EXPECT_EQ(entries[0].morphology, "N M");
    EXPECT_EQ(entries[0].strongNumber, "");
    EXPECT_EQ(entries[0].definition, std::nullopt);
    // An empty definition gives way to the short one; a blank etymology is none.
    EXPECT_EQ(entries[1].sourceLabel, "Lewis & Short");
    EXPECT_EQ(entries[1].lemma, "deus, i");
    EXPECT_EQ(entries[1].definition, "a god, deity");
    EXPECT_EQ(entries[1].etymology, std::nullopt);

    // The map is read once, ranked, with empty ranks last and at most six rows.
    const QStringList mapReads = queries(QStringLiteral("latin_lemma_map"));
    ASSERT_EQ(mapReads.size(), 1);
    EXPECT_TRUE(mapReads[0].contains(QStringLiteral("form=eq.deum"))) << ss(mapReads[0]);
    EXPECT_TRUE(mapReads[0].contains(QStringLiteral("order=rank.desc.nullslast"))) << ss(mapReads[0]);
    EXPECT_TRUE(mapReads[0].contains(QStringLiteral("limit=6"))) << ss(mapReads[0]);
    // Wiktionary has no entry: it was asked every candidate, the form first, then the
    // lemmas by rank (the repeated form and the empty lemma left out, the unranked one cut).
    QStringList wiktionary;
    for (const QString &query : queries(QStringLiteral("lexicon_latin"))) {
        if (query.contains(QStringLiteral("source_work=eq.Wiktionary"))) {
            // Cuts the lemma out of the query: what follows "lemma=eq." up to the next ampersand.
            wiktionary.append(query.section(QStringLiteral("lemma=eq."), 1).section(QLatin1Char('&'), 0, 0));
        }
    }
    EXPECT_EQ(wiktionary, QStringList({"deum", "deus", "dea", "divus", "deo"}));

    // Remembered for the process, also when nothing was found.
    const int before = reads();
    // The capitals fold to the same key, so this call is answered from memory. That matters for
    // the count below: the four reads all belong to the first "nihil", one for the map and one for
    // each of the three works.
    EXPECT_EQ(runTask(lexicon.lookupByForm(QStringLiteral("DEUM"))), entries);
    EXPECT_TRUE(runTask(lexicon.lookupByForm(QStringLiteral("nihil"))).isEmpty());
    const int afterMiss = reads();
    EXPECT_TRUE(runTask(lexicon.lookupByForm(QStringLiteral("nihil"))).isEmpty());
    EXPECT_EQ(reads(), afterMiss);
    EXPECT_EQ(afterMiss - before, 4);
    // A form without letters asks nothing.
    EXPECT_TRUE(runTask(lexicon.lookupByForm(QStringLiteral("1:2,"))).isEmpty());
    EXPECT_EQ(reads(), afterMiss);
}

TEST_F(LatinLexiconTest, AFailedOrStalledReadLeavesTheFormToBeAskedAgain)
{
    const struct
    {
        const char *name;
        const char *pathPattern;
        const char *action;
    } cases[] = {
        {"map fails", "latin_lemma_map", "status"},
        {"entry read fails", "lexicon_latin", "status"},
        {"map stalls", "latin_lemma_map", "hang"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case, since a remembered "verbum" from the case before would
        // answer without meeting the fault.
        LatinLexiconService &lexicon = service();
        emulator.clearFaults();
        // The log has to be emptied as well: the stalled case waits for the first map request, and
        // one left over from an earlier case would end that wait too soon.
        emulator.clearRequestLog();
        Json action{{"type", c.action}};
        // A status fault needs a code to answer with; a hang sends no answer and takes none.
        if (QLatin1String(c.action) == QLatin1String("status")) {
            action["status"] = 503;
        }
        emulator.injectFault(Json{{"match", {{"path_re", c.pathPattern}}}, {"times", 1}, {"action", action}});
        // Started without waiting, because in the stalled case the lookup ends only after the test
        // has moved the scheduler on.
        auto first = TestSupport::start(lexicon.lookupByForm(QStringLiteral("verbum")));
        if (QLatin1String(c.action) == QLatin1String("hang")) {
            ASSERT_TRUE(
                TestSupport::waitFor([&] { return emulator.requestCount(QStringLiteral("GET"), kLatinRest + "latin_lemma_map") > 0; }));
            TestSupport::pumpEventsFor(std::chrono::milliseconds(30));
            EXPECT_FALSE(first.isReady());
            // The limit runs on the scheduler's time, so the test need not wait for it in real
            // time.
            scheduler.advance(LatinLexiconService::kReadLimit);
        }
        ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
        // Without the map, "verbum" is asked as itself and has no entry of its own.
        const QList<LexiconEntryRecord> partial = TestSupport::resultOf(first);
        // Both outcomes pass, since the single fault may hit the read of Whitaker's work or that
        // of another one. What matters is that the lookup ends and brings nothing unexpected.
        EXPECT_TRUE(partial.isEmpty() || entrySources(partial) == QStringList({"latin-whitakers"}));

        const QList<LexiconEntryRecord> again = runTask(lexicon.lookupByForm(QStringLiteral("verbum")));
        EXPECT_EQ(entrySources(again), QStringList({"latin-whitakers"}));
        // From here the answer is complete and may be kept: the next call has to return the same
        // entries without a further read.
        const int settled = reads();
        EXPECT_EQ(runTask(lexicon.lookupByForm(QStringLiteral("verbum"))), again);
        EXPECT_EQ(reads(), settled);
    }
    emulator.clearFaults();
    // The request that was left hanging gets its own timeout here, while the client and the
    // emulator are still alive.
    scheduler.advance(SupabaseClient::kRequestTimeout);
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
}

TEST_F(LatinLexiconTest, StatisticsAreConvertedAndAMissingLemmaIsRemembered)
{
    // The deus row mixes usable and unusable values. Fractions are cut (12.7 to 12, 1.5 to 1), a
    // number given as text counts as 0, and list items of the wrong shape are dropped: the form
    // without a word, the bare "deum" and the ref 7.
    emulator.seed(QStringLiteral("latin_lemma_stats"),
        Json::array({
            Json{{"lemma", "deus"}, {"total", 12.7}, {"verse_count", 10}, {"ot", 7}, {"nt", "3"},
                {"forms", Json::array({Json{{"w", "deus"}, {"c", 8}}, Json{{"w", "d"}, {"c", 1.5}}, Json{{"c", 4}}, "deum"})},
                {"books",
                    Json::array(
                        {Json{{"b", "genesis"}, {"n", "Genesis"}, {"c", 2}}, Json{{"n", "Unknown"}, {"c", 1}}, Json{{"b", "exodus"}}})},
                {"refs", Json::array({"genesis:1:1", 7, "john:1:1"})}},
            Json{{"lemma", "bonus"}, {"books", Json::array({Json{{"b", 12}, {"n", "Genesis"}}})}},
        }));
    LatinLexiconService &lexicon = service();

    const std::optional<LatinLemmaStats> stats = runTask(lexicon.lookupStats(QStringLiteral("Deus")));
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->total, 12);
    EXPECT_EQ(stats->verseCount, 10);
    EXPECT_EQ(stats->ot, 7);
    EXPECT_EQ(stats->nt, 0);
    // The fields are the count and then the form. For books they are id, count and name, and a
    // book without an id is kept with an empty one.
    EXPECT_EQ(stats->forms, QList<LatinLemmaForm>({{8, "deus"}, {1, "d"}}));
    EXPECT_EQ(stats->books, QList<LatinLemmaBook>({{"genesis", 2, "Genesis"}, {"", 1, "Unknown"}}));
    EXPECT_EQ(stats->refs, QStringList({"genesis:1:1", "john:1:1"}));

    // No row: null, and the second call is answered without a read.
    EXPECT_FALSE(runTask(lexicon.lookupStats(QStringLiteral("nemo"))).has_value());
    // Taken after the first miss, so the equal count shows that "no such row" is itself an answer
    // worth keeping.
    const int afterMiss = reads();
    EXPECT_FALSE(runTask(lexicon.lookupStats(QStringLiteral("nemo"))).has_value());
    EXPECT_EQ(reads(), afterMiss);
    // A book id of the wrong kind voids the row, and that is not remembered.
    EXPECT_FALSE(runTask(lexicon.lookupStats(QStringLiteral("bonus"))).has_value());
    EXPECT_FALSE(runTask(lexicon.lookupStats(QStringLiteral("bonus"))).has_value());
    // Two calls, two reads: a row that cannot be converted is treated like a failed read, unlike a
    // row that does not exist.
    EXPECT_EQ(reads(), afterMiss + 2);
    // No lemma asks nothing.
    EXPECT_FALSE(runTask(lexicon.lookupStats(std::nullopt)).has_value());
    // A space and a comma fold to nothing, which counts the same as having no lemma.
    EXPECT_FALSE(runTask(lexicon.lookupStats(QStringLiteral(" , "))).has_value());
    EXPECT_EQ(reads(), afterMiss + 2);
    // A failed read is tried again.
    emulator.injectFault(
        Json{{"match", {{"path_re", "latin_lemma_stats"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    // Had this failure been kept as a missing lemma, the row seeded next would not be found.
    EXPECT_FALSE(runTask(lexicon.lookupStats(QStringLiteral("sanctus"))).has_value());
    emulator.seed(QStringLiteral("latin_lemma_stats"), Json{{"lemma", "sanctus"}, {"total", 3}});
    ASSERT_TRUE(runTask(lexicon.lookupStats(QStringLiteral("sanctus"))).has_value());
}

TEST_F(LatinLexiconTest, FormsWithEntriesAnswersAChapterInTwoReadsWhateverItsValuesHold)
{
    // Lemmas come from table data and may hold anything; the filters quote them.
    emulator.seed(QStringLiteral("latin_lemma_map"),
        Json::array({Json{{"form", "uerba"}, {"lemma", "ue,rbum)"}}, Json{{"form", "lux"}, {"lemma", "lux"}}}));
    // Comma and closing parenthesis separate and end the values of an in-list filter, so this
    // lemma would break the request if it were not quoted. The rows seeded by the fixture supply
    // deum and uerbum.
    emulator.seed(QStringLiteral("lexicon_latin"),
        Json::array({Json{{"lemma", "ue,rbum)"}, {"source_work", "Whitakers"}}, Json{{"lemma", "lux"}, {"source_work", "Whitakers"}},
            Json{{"lemma", "lumen"}, {"source_work", "Whitakers"}}}));
    LatinLexiconService &lexicon = service();

    // The eight words cover the ways a form can drop out or be found: "Lux" and "lux" fold to one,
    // "uerba" is found through its lemma, "lumen" has no map row and is found as itself,
    // "tenebrae" has no entry and "..." no letters. The answer holds the folded forms in order of
    // first appearance.
    const QStringList found = runTask(lexicon.formsWithEntries({QStringLiteral("Lux"), QStringLiteral("uerba,"), QStringLiteral("tenebrae"),
        QStringLiteral("lux"), QStringLiteral("deum"), QStringLiteral("lumen"), QStringLiteral("..."), QStringLiteral("Verbum")}));
    EXPECT_EQ(found, QStringList({"lux", "uerba", "deum", "lumen", "uerbum"}));
    // One read of the map and one of the lexicon, however many forms are passed; asking form by
    // form would make a chapter slow.
    EXPECT_EQ(reads(), 2);

    // Nothing to ask, or an error: empty.
    EXPECT_TRUE(runTask(lexicon.formsWithEntries({QStringLiteral("12"), QString()})).isEmpty());
    EXPECT_EQ(reads(), 2);
    emulator.injectFault(Json{{"match", {{"path_re", "lexicon_latin"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    // The map read succeeds and the lexicon read fails, yet nothing is reported: without the
    // second answer no form is known to have an entry.
    EXPECT_TRUE(runTask(lexicon.formsWithEntries({QStringLiteral("lux")})).isEmpty());
}

TEST_F(LatinLexiconTest, WithoutABackendEverythingIsEmptyAtOnceAndAVulgateWordIsLatin)
{
    const std::unique_ptr<SupabaseClient> none = unconfiguredClient();
    LatinLexiconService &lexicon = service(none.get());
    EXPECT_TRUE(runTask(lexicon.lookupByForm(QStringLiteral("Deum"))).isEmpty());
    EXPECT_FALSE(runTask(lexicon.lookupStats(QStringLiteral("deus"))).has_value());
    EXPECT_TRUE(runTask(lexicon.formsWithEntries({QStringLiteral("deum")})).isEmpty());

    WordStudyWorld world;
    WordStudyServiceDeps deps;
    deps.assets = &world.assets;
    deps.text = &world.text;
    deps.taggedText = &world.tagged;
    deps.lexicon = &world.lexicon;
    deps.packChanges = &world.packChanges;
    // Connects the Latin lexicon to word study; the other services come from the shared test
    // world.
    deps.latin = &lexicon;
    WordStudyService words(deps);
    const WordLookup lookup = words.lookupWord(QStringLiteral("genesis"), 1, QStringLiteral("Deus"), 0, QStringLiteral("vulgate"), 1);
    const WordStudyResult fast = TestSupport::awaitResult(lookup.fast);
    // Language and source are set even though no entry was found, so the word is still labelled.
    EXPECT_EQ(fast.languageLabel, "Latin");
    EXPECT_EQ(fast.sourceId, "vulgate");
    EXPECT_FALSE(fast.lexiconEntry.has_value());
    const WordStudyResult full = TestSupport::awaitResult(lookup.full);
    // Without statistics the full step has nothing to add and returns the fast result unchanged.
    EXPECT_EQ(full, fast);

    // Nothing was remembered: with a backend the same service would ask.
    EXPECT_EQ(reads(), 0);
}

TEST_F(LatinLexiconTest, TheLatinFullStepReadsTheVersesOfTheLemmaInRefOrder)
{
    // Of the seven refs three survive. Chapter 0, the key with two parts and the chapter "x" are
    // malformed; genesis:1:9 is well formed but the text has no such verse. That leaves john:1:1,
    // genesis:1:2 and genesis:1:1, in this order.
    emulator.seed(QStringLiteral("latin_lemma_stats"),
        Json{{"lemma", "deus"}, {"total", 9}, {"verse_count", 4}, {"ot", 3}, {"nt", 1},
            {"forms", Json::array({Json{{"w", "Deus"}, {"c", 5}}, Json{{"w", "o"}, {"c", 1}}, Json{{"w", "Deum"}, {"c", 3}}})},
            {"books", Json::array({Json{{"b", "genesis"}, {"n", "Genesis"}, {"c", 8}}, Json{{"n", "Nowhere"}, {"c", 1}}})},
            {"refs", Json::array({"john:1:1", "genesis:1:2", "genesis:0:1", "john:1", "psalms:x:1", "genesis:1:1", "genesis:1:9"})}});
    WordStudyWorld world;
    // Besides the id the index gives the book's name and testament, and the occurrences below
    // carry both.
    world.addIndex(QStringLiteral("vulgate"), {{"genesis", "Liber Genesis", "OT", 1}, {"john", "Ioannes", "NT", 43}});
    world.addFile(QStringLiteral("assets/bible/translations/vulgate/books/genesis.json"),
        vulgateBook(QStringLiteral("genesis"),
            {{QStringLiteral("In principio creavit Deus caelum et terram."), QStringLiteral("Terra autem erat inanis et vacua.")}}));
    world.addFile(QStringLiteral("assets/bible/translations/vulgate/books/john.json"),
        vulgateBook(QStringLiteral("john"), {{QStringLiteral("In principio erat Verbum, et Verbum erat apud Deum.")}}));
    LatinLexiconService &lexicon = service();
    WordStudyServiceDeps deps;
    deps.assets = &world.assets;
    deps.text = &world.text;
    deps.taggedText = &world.tagged;
    deps.lexicon = &world.lexicon;
    deps.packChanges = &world.packChanges;
    deps.latin = &lexicon;
    WordStudyService words(deps);

    // The fast step supplies the entry for "Deus"; the full step keeps it and adds the counts and
    // the verses from the statistics row.
    const WordLookup lookup = words.lookupWord(QStringLiteral("genesis"), 1, QStringLiteral("Deus"), 0, QStringLiteral("vulgate"), 1);
    const WordStudyResult fast = TestSupport::awaitResult(lookup.fast);
    ASSERT_TRUE(fast.lexiconEntry.has_value());
    const WordStudyResult full = TestSupport::awaitResult(lookup.full);

    EXPECT_EQ(full.word, "Deus");
    EXPECT_EQ(full.lexiconEntry, fast.lexiconEntry);
    EXPECT_EQ(full.sourceId, "vulgate");
    EXPECT_FALSE(full.hasStrongNumber);
    // The total is the row's verse count, neither its 9 uses of the word nor the 3 verses that
    // could be read here.
    EXPECT_EQ(full.totalOccurrences, 4);
    EXPECT_EQ(full.testamentCounts, (QMap<QString, int>{{"OT", 3}, {"NT", 1}}));
    // The "Nowhere" item has no book id to be counted under and is left out.
    EXPECT_EQ(full.bookCounts, (QHash<QString, int>{{"genesis", 8}}));
    // In ref order; the malformed keys and the verse the text lacks give nothing.
    ASSERT_EQ(full.occurrences.size(), 3);
    const struct
    {
        const char *book;
        const char *name;
        int chapter;
        int verse;
        const char *testament;
    } expected[] = {
        {"john", "Ioannes", 1, 1, "NT"},
        {"genesis", "Liber Genesis", 1, 2, "OT"},
        {"genesis", "Liber Genesis", 1, 1, "OT"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(full.occurrences[i].bookId, expected[i].book);
        EXPECT_EQ(full.occurrences[i].bookName, expected[i].name);
        EXPECT_EQ(full.occurrences[i].chapter, expected[i].chapter);
        EXPECT_EQ(full.occurrences[i].verse, expected[i].verse);
        EXPECT_EQ(full.occurrences[i].testament, expected[i].testament);
        // The one-letter form is left out.
        EXPECT_EQ(full.occurrences[i].renderings, QStringList({"Deus", "Deum"}));
    }
    // The text is the verse as it stands.
    EXPECT_EQ(full.occurrences[0].text, "In principio erat Verbum, et Verbum erat apud Deum.");
}

TEST_F(LatinLexiconTest, ABookScanStopsAtTheFirstEmptyChapter)
{
    WordStudyWorld world;
    world.addIndex(QStringLiteral("vulgate"), {{"genesis", "Liber Genesis", "OT", 1}});
    // Chapter 1 has two verses with the word, chapter 2 one, chapter 3 none at all. Chapter 4
    // contains "Deus" again, and a fourth occurrence would show that the scan ran past the gap.
    world.addFile(QStringLiteral("assets/bible/translations/vulgate/books/genesis.json"),
        vulgateBook(QStringLiteral("genesis"),
            {{QStringLiteral("In principio creavit Deus caelum."), QStringLiteral("Et spiritus Dei ferebatur.")},
                {QStringLiteral("Igitur perfecti sunt caeli, et Deus Deus.")}, {}, {QStringLiteral("Deus again after the gap.")}}));
    WordStudyServiceDeps deps;
    deps.assets = &world.assets;
    deps.text = &world.text;
    deps.taggedText = &world.tagged;
    deps.lexicon = &world.lexicon;
    deps.packChanges = &world.packChanges;
    deps.latin = &service();
    WordStudyService words(deps);

    // The first list holds the folded forms to look for, the second the renderings to put on the
    // occurrences found. "Dei" in verse 2 matches through "dei", which has no rendering of its own
    // in the second list.
    const QList<WordStudyOccurrence> found = runTask(
        words.scanVulgateBook(QStringLiteral("genesis"), {QStringLiteral("deus"), QStringLiteral("dei")}, {QStringLiteral("Deus")}));
    // Genesis 1:1, 1:2 and 2:1; the doubled "Deus" in the last adds nothing.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].chapter, 1);
    EXPECT_EQ(found[0].verse, 1);
    EXPECT_EQ(found[1].verse, 2);
    // One occurrence per verse, however often the form stands in it.
    EXPECT_EQ(found[2].chapter, 2);
    EXPECT_EQ(found[2].bookName, "Liber Genesis");
    EXPECT_EQ(found[2].testament, "OT");
    EXPECT_EQ(found[2].renderings, QStringList({"Deus"}));

    // A book the Vulgate lacks ends at chapter 1; no forms read nothing.
    EXPECT_TRUE(runTask(words.scanVulgateBook(QStringLiteral("tobit"), {QStringLiteral("deus")}, {})).isEmpty());
    EXPECT_TRUE(runTask(words.scanVulgateBook(QStringLiteral("genesis"), {}, {})).isEmpty());
}
