// The lexicon service against fixture lexicons and the backend emulator: configured or
// not, online or offline, with lexicon assets present, missing or malformed.

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "services/word_study/lexicon_service.h"

#include "async_test_support.h"
#include "backend_test_fixture.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The prefix does two jobs: it filters the emulator's request log, and its length is what
// tablesAsked() cuts off each path. It must keep its trailing slash, or table names would come
// back as "/lexicon_greek_lsj".
const QString kLexiconRest = QStringLiteral("/rest/v1/");

// A fixture lexicon is one JSON object whose keys are the lookup numbers, not an array of rows as
// in the seeded tables.
QByteArray lexiconJson(const Json &rows)
{
    return toJsonBytes(rows);
}

// Keeps the order of the list, so a comparison against expected ids checks ranking as well as
// membership.
QStringList ids(const QList<LexiconSourceConfig> &sources)
{
    QStringList out;
    for (const LexiconSourceConfig &source : sources) {
        out.append(source.id);
    }
    return out;
}

// Repeated sources are kept, so an entry delivered twice would show up as a mismatch.
QStringList ids(const QList<LexiconEntryRecord> &entries)
{
    QStringList out;
    for (const LexiconEntryRecord &entry : entries) {
        out.append(entry.sourceId);
    }
    return out;
}

// Members are initialised in declaration order and destroyed in reverse. The service holds raw
// pointers to the assets, pack changes, connectivity and client, so it is declared last and goes
// first.
class LexiconServiceTest : public BackendTest
{
protected:
    // Spreads the numbers so that each test can tell who answered: G0025 is in both Greek assets
    // and in three online tables, G26 has just a Thayer row, and H7225 has a hebrew-backup asset
    // entry and a BDB row.
    LexiconServiceTest()
    {
        assets.add(QStringLiteral("assets/lexicons/greek-backup.json"),
            lexiconJson(Json{{"G0025",
                {{"strong_number", "G0025"}, {"lemma", "ἀγαπάω"}, {"gloss", "to love"},
                    {"metadata", {{"translit", "agapaō"}, {"kjv_def", "love"}}}}}}));
        // This entry has no strong_number of its own, which makes the service fall back to the key
        // it was asked for.
        assets.add(QStringLiteral("assets/lexicons/greek-primary.json"),
            lexiconJson(Json{{"G0025", {{"lemma", "ἀγαπάω"}, {"definition", "<b>to love</b>"}}}}));
        assets.add(QStringLiteral("assets/lexicons/hebrew-backup.json"),
            lexiconJson(Json{{"H7225", {{"strong_number", "H7225"}, {"lemma", "רֵאשִׁית"}, {"gloss", "beginning"}}}}));
        // hebrew-bdb and hebrew-primary have no asset.
        emulator.seed(QStringLiteral("lexicon_greek_thayer"),
            Json::array({Json{{"strong_number", "G26"}, {"lemma", "ἀγάπη"}, {"gloss", "   "}, {"short_gloss", "love"},
                             {"metadata", R"({"translit": "agapē", "pron": "ag-ah'-pay"})"}},
                Json{{"strong_number", "G0025"}, {"lemma", "ἀγαπάω"}, {"gloss", "to love (Thayer)"}}}));
        emulator.seed(QStringLiteral("lexicon_greek_lsj"), Json::array({Json{{"strong_number", "G0025"}, {"lemma", "ἀγαπάω"}}}));
        emulator.seed(QStringLiteral("lexicon_hebrew_bdb"), Json::array({Json{{"strong_number", "H7225"}, {"gloss", "first (BDB row)"}}}));
        // Repeats G0025 from the greek-primary asset with another gloss. Reading "primary row"
        // therefore proves that the table answered and not the asset.
        emulator.seed(QStringLiteral("lexicon_greek_primary"), Json::array({Json{{"strong_number", "G0025"}, {"gloss", "primary row"}}}));
    }

    // Builds a fresh service over the fixture's current members. Each call destroys the previous
    // service, so a reference from an earlier call must not be used afterwards.
    LexiconService &service(bool configured = true)
    {
        // Swaps in a client whose configuration the service is expected to treat as no backend.
        // The client pointer is still non-null, so this covers the configuration check and not a
        // null check.
        if (!configured) {
            SupabaseClient::Deps deps;
            deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
            deps.scheduler = &scheduler;
            deps.clock = &clock;
            deps.secrets = &secrets;
            backend = std::make_unique<SupabaseClient>(deps);
        }
        LexiconServiceDeps deps;
        deps.assets = &assets;
        // The service gets a raw pointer while the fixture keeps ownership. After replacing
        // backend, call service() again so that the new client is the one used.
        deps.client = backend.get();
        deps.connectivity = &connectivity;
        deps.packChanges = &changes;
        lexicon = std::make_unique<LexiconService>(deps);
        return *lexicon;
    }

    // The lexicon tables asked, in order.
    QStringList tablesAsked() const
    {
        // There is one element per request, repeats included, so its size also counts requests:
        // "/rest/v1/lexicon_greek_lsj" yields "lexicon_greek_lsj". The log grows until
        // clearRequestLog() is called.
        QStringList tables;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("GET"), kLexiconRest)) {
            tables.append(request.path.mid(kLexiconRest.size()));
        }
        return tables;
    }

    FakeAssetSource assets;
    AssetPackChanges changes;
    // The raw pointer is kept so that tests can change the network after connectivity has been
    // built on it. It has to be declared before connectivity, whose initialiser reads it.
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    std::unique_ptr<SupabaseClient> backend = makeClient(secrets);
    std::unique_ptr<LexiconService> lexicon;
};

} // namespace

TEST_F(LexiconServiceTest, KeysAreTrimmedAndUpperCasedAndPickTheirCandidates)
{
    // Preferred ids of the right language come first in the order given, then the remaining
    // sources in default order. In the third case prefix H drops greek-lsj and leaves
    // hebrew-primary ahead of the two defaults. A prefix that is neither language gives no
    // candidates.
    const struct
    {
        QStringList preferred;
        QChar prefix;
        QStringList order;
    } cases[] = {
        {{}, u'G', {"greek-backup", "greek-thayer", "greek-primary", "greek-lsj"}},
        {{"greek-thayer"}, u'G', {"greek-thayer", "greek-backup", "greek-primary", "greek-lsj"}},
        {{"hebrew-primary", "greek-lsj"}, u'H', {"hebrew-primary", "hebrew-backup", "hebrew-bdb"}},
        {{}, u'2', {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ids(LexiconService::orderedCandidates(c.preferred, c.prefix)), c.order) << ss(c.preferred.join(','));
    }

    LexiconService &lexicon = service();
    // Neither built-in Greek asset holds G26, so the lookup moves on to the online tables. Thayer
    // ranks before LSJ and has a row, so the lookup stops there and LSJ is not asked.
    const std::optional<LexiconEntryRecord> love = runTask(lexicon.lookupByStrong(QStringLiteral(" g26 ")));
    ASSERT_TRUE(love.has_value());
    EXPECT_EQ(love->sourceId, "greek-thayer");
    EXPECT_EQ(love->sourceLabel, "Thayer's Greek");
    EXPECT_EQ(love->strongNumber, "G26");
    // A blank gloss gives way to the short gloss; metadata stored as JSON text is read.
    EXPECT_EQ(love->gloss, "love");
    EXPECT_EQ(love->transliteration, "agapē");
    EXPECT_EQ(love->pronunciation, "ag-ah'-pay");
    // The built-in Greek lexicons lack G26 and are not asked online; no Hebrew source is.
    EXPECT_EQ(tablesAsked(), QStringList({"lexicon_greek_thayer"}));
    // The key is trimmed and upper-cased but not padded: " g26 " is asked as G26, not as G0026.
    EXPECT_TRUE(emulator.requests(QStringLiteral("GET"), kLexiconRest).first().query.contains(QStringLiteral("strong_number=eq.G26")));

    // The G26 lookup above left one request in the log, which would fail the check that the next
    // three lookups ask nothing.
    emulator.clearRequestLog();
    // "26" starts with a digit, so it has no candidate sources. A single lookup gives no value,
    // while the staged stream still delivers one default value, so a listener is not left waiting.
    // A blank key behaves the same way.
    EXPECT_FALSE(runTask(lexicon.lookupByStrong(QStringLiteral("26"))).has_value());
    EXPECT_EQ(
        runTask(TestSupport::collectStream(lexicon.lookupSourcesStaged(QStringLiteral("26")))), QList<LexiconSources>{LexiconSources{}});
    EXPECT_EQ(
        runTask(TestSupport::collectStream(lexicon.lookupSourcesStaged(QStringLiteral("  ")))), QList<LexiconSources>{LexiconSources{}});
    EXPECT_TRUE(tablesAsked().isEmpty());
}

TEST_F(LexiconServiceTest, TheBestEntryComesFromBuiltInLexiconsBeforeOnlineOnes)
{
    LexiconService &lexicon = service();
    // Thayer is preferred, but the built-in sources are asked first.
    const auto backup = runTask(lexicon.lookupByStrong(QStringLiteral("G0025"), {QStringLiteral("greek-thayer")}));
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(backup->sourceId, "greek-backup");
    // Both values come from the nested metadata object: translit fills transliteration and kjv_def
    // fills usage.
    EXPECT_EQ(backup->transliteration, "agapaō");
    EXPECT_EQ(backup->usage, "love");
    // Both Greek assets hold G0025, so here the preference decides: greek-primary overtakes
    // greek-backup, which comes first by default.
    const auto primary = runTask(lexicon.lookupByStrong(QStringLiteral("G0025"), {QStringLiteral("greek-primary")}));
    ASSERT_TRUE(primary.has_value());
    EXPECT_EQ(primary->sourceLabel, "Abbott-Smith (Brief)");
    // Markup in a definition is passed through unchanged.
    EXPECT_EQ(primary->definition, "<b>to love</b>");
    // A row without a number takes the key.
    EXPECT_EQ(primary->strongNumber, "G0025");
    EXPECT_TRUE(tablesAsked().isEmpty());
    // Each built-in lexicon is read once.
    runTask(lexicon.lookupByStrong(QStringLiteral("G0025"), {QStringLiteral("greek-primary")}));
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/lexicons/greek-primary.json")), 1);
}

TEST_F(LexiconServiceTest, StagedReadsDeliverBuiltInEntriesThenTheOnlineOnesInPreferredOrder)
{
    LexiconService &lexicon = service();
    // The preference gives the full order lsj, primary, backup, thayer. The first value is that
    // order without the online sources, so primary then backup. The second value merges all four,
    // which means online entries may land above ones already delivered.
    const QList<LexiconSources> values = runTask(TestSupport::collectStream(
        lexicon.lookupSourcesStaged(QStringLiteral("G0025"), QStringList{QStringLiteral("greek-lsj"), QStringLiteral("greek-primary")})));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].onlineState, OnlineLexiconState::pending);
    EXPECT_EQ(ids(values[0].entries), QStringList({"greek-primary", "greek-backup"}));
    EXPECT_EQ(values[1].onlineState, OnlineLexiconState::answered);
    EXPECT_EQ(ids(values[1].entries), QStringList({"greek-lsj", "greek-primary", "greek-backup", "greek-thayer"}));
    EXPECT_TRUE(values[1].unavailableSources.isEmpty());

    // Built-in lexicons that loaded but lack the number are never asked online.
    emulator.clearRequestLog();
    const QList<LexiconSources> love = runTask(TestSupport::collectStream(lexicon.lookupSourcesStaged(QStringLiteral("G26"))));
    ASSERT_EQ(love.size(), 2);
    // LSJ is asked too but has no G26 row. An empty answer adds no entry.
    EXPECT_EQ(ids(love[1].entries), QStringList({"greek-thayer"}));
    QStringList asked = tablesAsked();
    // Sorted so that the check does not depend on which of the two online requests is logged
    // first.
    asked.sort();
    EXPECT_EQ(asked, QStringList({"lexicon_greek_lsj", "lexicon_greek_thayer"}));

    // Every entry, in rank order, after the online stage.
    EXPECT_EQ(ids(runTask(lexicon.lookupAllForStrong(QStringLiteral("g0025")))),
        QStringList({"greek-backup", "greek-thayer", "greek-primary", "greek-lsj"}));
}

TEST_F(LexiconServiceTest, WithoutABackendOrOfflineOnlyBuiltInLexiconsAnswer)
{
    {
        // Without a usable backend there is no online stage to wait for, so the stream ends after
        // one value with state none.
        LexiconService &lexicon = service(/*configured*/ false);
        const QList<LexiconSources> values = runTask(TestSupport::collectStream(lexicon.lookupSourcesStaged(QStringLiteral("G0025"))));
        ASSERT_EQ(values.size(), 1);
        EXPECT_EQ(values[0].onlineState, OnlineLexiconState::none);
        EXPECT_EQ(ids(values[0].entries), QStringList({"greek-backup", "greek-primary"}));
        // G26 exists just in the Thayer table, so without a backend it cannot be found.
        EXPECT_FALSE(runTask(lexicon.lookupByStrong(QStringLiteral("G26"))).has_value());
    }
    // The block above left the unconfigured client in place. It has to be replaced before
    // service() runs, because that call hands the pointer over.
    backend = makeClient(secrets);
    // An empty list of connection kinds means offline.
    network->setKinds(QList<ConnectionKind>{});
    LexiconService &lexicon = service();
    const QList<LexiconSources> values = runTask(TestSupport::collectStream(lexicon.lookupSourcesStaged(QStringLiteral("G0025"))));
    // Offline differs from having no backend: a second value still arrives, and it names the
    // online sources that could not be asked, so a caller can tell "not reached" from "has no
    // entry".
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].onlineState, OnlineLexiconState::pending);
    EXPECT_EQ(values[1].onlineState, OnlineLexiconState::skippedOffline);
    EXPECT_EQ(ids(values[1].unavailableSources), QStringList({"greek-thayer", "greek-lsj"}));
    EXPECT_EQ(ids(values[1].entries), QStringList({"greek-backup", "greek-primary"}));
    EXPECT_TRUE(tablesAsked().isEmpty());
}

TEST_F(LexiconServiceTest, AStalledSourceRunsOutOfTimeAndIsNotRememberedAsAMiss)
{
    LexiconService &lexicon = service();
    // The hanging request is logged but gets no answer, so just a time limit can end it. Thayer's
    // table does not match the pattern and answers normally.
    emulator.injectFault(Json{{"match", {{"path_re", "lexicon_greek_lsj"}}}, {"action", {{"type", "hang"}}}});
    // Started without blocking, because the read cannot finish until this test advances the
    // scheduler itself.
    auto staged = TestSupport::start(TestSupport::collectStream(lexicon.lookupSourcesStaged(QStringLiteral("G0025"))));
    // Both online requests must have gone out before time is advanced, or the limit might not be
    // running yet.
    ASSERT_TRUE(TestSupport::waitFor([&] { return emulator.requestCount(QStringLiteral("GET"), kLexiconRest) == 2; }));
    // Real time for Thayer's answer to arrive. The stream still must not finish, since its second
    // value waits for every online source.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(staged.isReady());
    // Moves the fake scheduler to the service's limit for a source. No real 15 seconds pass; the
    // five seconds below are real time and just guard against a hang.
    scheduler.advance(std::chrono::seconds(15));
    ASSERT_TRUE(TestSupport::waitUntilReady(staged, std::chrono::seconds(5)));
    const QList<LexiconSources> values = TestSupport::resultOf(staged);
    ASSERT_EQ(values.size(), 2);
    // One stalled source makes the whole stage failed, but Thayer's entry is still delivered and
    // LSJ alone is listed as unavailable.
    EXPECT_EQ(values[1].onlineState, OnlineLexiconState::failed);
    EXPECT_EQ(ids(values[1].unavailableSources), QStringList({"greek-lsj"}));
    EXPECT_EQ(ids(values[1].entries), QStringList({"greek-backup", "greek-thayer", "greek-primary"}));

    // A miss while a source stalled is not cached: the next read asks again and finds it.
    emulator.clearRequestLog();
    // No lexicon holds G0777 yet. Thayer answers without a row and LSJ hangs, so the lookup ends
    // empty without knowing what LSJ holds.
    auto miss = TestSupport::start(lexicon.lookupByStrong(QStringLiteral("G0777")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return emulator.requestCount(QStringLiteral("GET"), kLexiconRest) == 2; }));
    scheduler.advance(std::chrono::seconds(15));
    ASSERT_TRUE(TestSupport::waitUntilReady(miss, std::chrono::seconds(5)));
    EXPECT_FALSE(TestSupport::resultOf(miss).has_value());
    // The fault has to go before the repeat lookup, which must reach the LSJ table to find the row
    // seeded next.
    emulator.clearFaults();
    emulator.seed(QStringLiteral("lexicon_greek_lsj"), Json{{"strong_number", "G0777"}, {"lemma", "late"}});
    const auto found = runTask(lexicon.lookupByStrong(QStringLiteral("G0777")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->sourceId, "greek-lsj");

    // A miss every source answered is remembered until the asset packs change.
    emulator.clearRequestLog();
    EXPECT_FALSE(runTask(lexicon.lookupByStrong(QStringLiteral("G0888"))).has_value());
    EXPECT_FALSE(runTask(lexicon.lookupByStrong(QStringLiteral("G0888"))).has_value());
    // Two lookups made two requests, one for each online table, so the second lookup was answered
    // from memory. After notify() the same lookup asks both tables again, which brings the total
    // to four.
    EXPECT_EQ(tablesAsked().size(), 2);
    changes.notify();
    EXPECT_FALSE(runTask(lexicon.lookupByStrong(QStringLiteral("G0888"))).has_value());
    EXPECT_EQ(tablesAsked().size(), 4);
    // Found entries stay.
    EXPECT_EQ(runTask(lexicon.lookupByStrong(QStringLiteral("G0777"))), found);
    EXPECT_EQ(tablesAsked().size(), 4);

    // The stalled requests end with the client's own limit before the client goes.
    scheduler.advance(SupabaseClient::kRequestTimeout);
    // Lets the timed-out requests finish while the client and the emulator are still alive.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
}

TEST_F(LexiconServiceTest, AMissingOrMalformedLexiconAnswersFromItsTableUntilAPackArrives)
{
    // Replaces the good asset from the constructor. This must happen before the service first
    // reads it, as a loaded lexicon is kept.
    assets.add(QStringLiteral("assets/lexicons/greek-primary.json"), QByteArray("{not json"));
    LexiconService &lexicon = service();
    // greek-backup loaded and holds G0025, yet the row from greek-primary's table wins. A built-in
    // lexicon that fails to load keeps its rank and is answered from its table.
    const auto primary = runTask(lexicon.lookupByStrong(QStringLiteral("G0025"), {QStringLiteral("greek-primary")}));
    ASSERT_TRUE(primary.has_value());
    EXPECT_EQ(primary->gloss, "primary row");

    // Hebrew has no online-only source: one value, the BDB entry read from its table.
    const QList<LexiconSources> before = runTask(TestSupport::collectStream(lexicon.lookupSourcesStaged(QStringLiteral("H7225"))));
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(before[0].onlineState, OnlineLexiconState::none);
    // hebrew-primary has neither an asset nor a seeded row, so it adds no entry and does not hold
    // up the others.
    EXPECT_EQ(ids(before[0].entries), QStringList({"hebrew-backup", "hebrew-bdb"}));
    EXPECT_EQ(before[0].entries[1].gloss, "first (BDB row)");
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), kLexiconRest + QStringLiteral("lexicon_hebrew_bdb")), 1);

    // A pack brings the lexicon: the asset is read again and answers alone.
    assets.add(QStringLiteral("assets/lexicons/hebrew-bdb.json"), lexiconJson(Json{{"H7225", {{"gloss", "first (BDB asset)"}}}}));
    // Announces the new asset. The gloss below then changes from the row's text to the asset's, so
    // the earlier table answer is not reused after a pack change.
    changes.notify();
    const QList<LexiconSources> after = runTask(TestSupport::collectStream(lexicon.lookupSourcesStaged(QStringLiteral("H7225"))));
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].entries[1].gloss, "first (BDB asset)");
    // The log was not cleared, so a count of one is the request made before the pack arrived; the
    // second read made none.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), kLexiconRest + QStringLiteral("lexicon_hebrew_bdb")), 1);
}

TEST(LexiconRecords, RowsTakeTheFirstUsableTextOfTheirKeys)
{
    // The index must point at greek-backup, because the expected records below carry its id and
    // label. Reordering the available sources breaks every case here.
    const LexiconSourceConfig source = LexiconService::availableSources().at(2);
    // Expected records are filled by position, so the field order of LexiconEntryRecord matters.
    // The first case uses alternative keys and shows "entry" in the row winning over kjv_usage in
    // metadata. In the last case translit is 7, which is not text, so transliteration gives "t".
    const struct
    {
        Json row;
        LexiconEntryRecord expected;
    } cases[] = {
        {Json{{"strong", "G1"}, {"headword", "α"}, {"short_definition", "alpha"}, {"content", "def"}, {"parsing", "n"}, {"entry", "use"},
             {"body", "story"}, {"metadata", {{"xlit", "a"}, {"pronunciation", "al'-fah"}, {"kjv_usage", "unused"}}}},
            {"greek-backup", "Strong's Greek", "G1", "α", "alpha", "def", "n", "a", "al'-fah", "use", "story"}},
        // Numbers and blank texts are passed over; transliteration falls back to the short
        // gloss; a metadata text that is no object counts as none.
        {Json{{"strong_number", 5}, {"gloss", " \t"}, {"short_gloss", " love "}, {"grammar", "verb"}, {"metadata", "[1]"}},
            {"greek-backup", "Strong's Greek", "KEY", std::nullopt, "love", std::nullopt, "verb", "love", std::nullopt, std::nullopt,
                std::nullopt}},
        {Json{{"metadata", "{broken"}, {"definition", " d "}},
            {"greek-backup", "Strong's Greek", "KEY", std::nullopt, std::nullopt, "d", std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt}},
        {Json{{"metadata", {{"kjv_def", "x"}, {"derivation", "y"}, {"translit", 7}, {"transliteration", "t"}}}},
            {"greek-backup", "Strong's Greek", "KEY", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "t", std::nullopt, "x", "y"}},
    };
    for (const auto &c : cases) {
        // "KEY" is the number to use when the row has no text of its own for it: a numeric 5 is
        // passed over and gives "KEY", while "G1" is kept.
        EXPECT_EQ(LexiconService::rowToRecord(source, c.row, QStringLiteral("KEY")), c.expected) << c.row.dump();
    }
}

TEST(LexiconRecords, AttributionsNameTheWorksShipped)
{
    const struct
    {
        const char *sourceId;
        // A null credit means that no attribution is expected, as for an unknown or empty source
        // id.
        const char *credit;
    } cases[] = {
        {"greek-thayer", "Thayer's Greek Lexicon via Every Promise Bible (CC0 1.0)"},
        {"greek-lsj", "LSJ (Liddell-Scott-Jones) via STEPBible (TFLSJ) (CC BY 4.0)"},
        {"hebrew-bdb", "BDB (Brown-Driver-Briggs) via Open Scriptures Hebrew Bible Project (CC BY 4.0)"},
        {"latin-lewisshort", "Lewis & Short via Perseus Digital Library (CC BY-SA 3.0)"},
        {"latin-whitakers", "Whitaker's Words via William Whitaker (Public Domain)"},
        {"greek-primary",
            "Abbott-Smith, A Manual Greek Lexicon of the New Testament via the Abbott-Smith project (Translatable Exegetical Tools) "
            "(Public Domain)"},
        {"hebrew-primary", "Tyndale Brief via STEPBible (CC BY 4.0)"},
        {"greek-backup", "Strong's via Ulrik Sandborg-Petersen's XML edition (Public Domain)"},
        {"hebrew-backup", "Strong's via OpenScriptures (CC BY-SA 3.0)"},
        {"latin-wiktionary", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<LexiconAttribution> attribution = lexiconAttributionForSourceId(QString::fromUtf8(c.sourceId));
        // Cases without a credit must stop here, since the lines below read through the optional.
        if (!c.credit) {
            EXPECT_FALSE(attribution.has_value()) << c.sourceId;
            continue;
        }
        // A missing attribution ends the whole test, so the cases after it are not checked in that
        // run.
        ASSERT_TRUE(attribution.has_value()) << c.sourceId;
        // The inline credit joins work, provider and licence as "work via provider (licence)", so
        // a change to any of the three shows up here.
        EXPECT_EQ(attribution->inlineCredit(), QString::fromUtf8(c.credit));
        EXPECT_TRUE(attribution->licenceUrl.startsWith(QStringLiteral("https://"))) << c.sourceId;
        EXPECT_TRUE(attribution->sourceUrl.startsWith(QStringLiteral("https://"))) << c.sourceId;
    }
}
