// Topic ties to hymns and letters, and the hydration of topic-scan matches, against the
// backend emulator and fixture topic assets, online and offline.

#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_scan_hydration.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::idsOf;
using TestSupport::runTask;

namespace {

// Start of every table's path, so it also serves to count reads of all tables together.
const QString kTopicsRest = QStringLiteral("/rest/v1/");

class TopicAssociationsTest : public BackendTest
{
protected:
    TopicAssociationsTest()
    {
        // Only h1 and h3 state a kind; h2 shows what is read when it is absent.
        emulator.seed(QStringLiteral("hymn_catalog"),
            Json::array({
                Json{{"id", "h1"}, {"title", "Rock of Ages"}, {"first_line", "Rock of Ages, cleft for me"}, {"author", "Toplady"},
                    {"kind", "hymn"}, {"hymnal_year", 1776}},
                Json{{"id", "h2"}, {"title", "Amazing Grace"}, {"author", "Newton"}},
                Json{{"id", "h3"}, {"title", "Doxology"}, {"kind", "psalm"}},
            }));
        // Sorted by title the letters would come as l2, l1, l3, but by year as l3, l1, l2, so a
        // test can tell which order was used.
        emulator.seed(QStringLiteral("letters_catalog"),
            Json::array({
                Json{{"id", "l1"}, {"title", "B"}, {"author", "Calvin"}, {"year_written", 1540}, {"tradition", "Reformed"}},
                Json{{"id", "l2"}, {"title", "A"}, {"short_title", "A."}},
                Json{{"id", "l3"}, {"title", "C"}, {"author", "Luther"}, {"year_written", 1530}, {"recipient", "Melanchthon"}},
            }));
        emulator.seed(QStringLiteral("hymn_topics"),
            Json::array({
                Json{{"hymn_id", "h1"}, {"topic_id", "grace"}, {"attestation_kind", "word"}},
                Json{{"hymn_id", "h2"}, {"topic_id", "grace"}},
                Json{{"hymn_id", "h3"}, {"topic_id", "trinity"}},
            }));
        emulator.seed(QStringLiteral("letter_topics"),
            Json::array({
                Json{{"letter_id", "l1"}, {"topic_id", "grace"}},
                Json{{"letter_id", "l2"}, {"topic_id", "grace"}},
                Json{{"letter_id", "l3"}, {"topic_id", "grace"}, {"attestation_kind", "definition"}},
            }));
        // The two good hymns stand in reverse title order to show that they get sorted. The bare 7
        // and the row with a null catalogue entry are there to be skipped.
        assets.add(QStringLiteral("assets/topics/detail/grace.json"),
            toJsonBytes(Json{{"hymns",
                                 Json::array({Json{{"attestation_kind", "word"}, {"hymn_catalog", {{"id", "b2"}, {"title", "Built-in Z"}}}},
                                     Json{{"hymn_catalog", {{"id", "b1"}, {"title", "Built-in A"}}}}, 7,
                                     Json{{"attestation_kind", "word"}, {"hymn_catalog", nullptr}}})},
                {"letters", Json::array({Json{{"letters_catalog", {{"id", "bl"}, {"title", "Offline letter"}}}}})}}));
        // The id is a number where text is expected, which makes decoding the row throw.
        assets.add(QStringLiteral("assets/topics/detail/broken.json"),
            toJsonBytes(Json{{"hymns", Json::array({Json{{"hymn_catalog", {{"id", 12}, {"title", "Bad"}}}}})}}));
    }

    // Without an argument the fixture's working client is used; a test passes its own to try one
    // that has no backend.
    TopicDataDeps deps(SupabaseClient *backend = nullptr)
    {
        TopicDataDeps d;
        d.client = backend ? backend : client.get();
        d.scheduler = &scheduler;
        d.connectivity = &connectivity;
        d.assets = &assets;
        return d;
    }

    // Each call builds a new service with nothing loaded and destroys the one before, so a
    // reference from an earlier call must not be used afterwards.
    TopicAssociationsService &service()
    {
        topics = std::make_unique<TopicAssociationsService>(deps(), &offline);
        return *topics;
    }

    // Three rows in a row share a letter while the topic changes with every row, so rows 0, 1 and
    // 2 tie x0 to t0, t1 and t2. The pairs within a letter are distinct because the topics repeat
    // only after seven.
    void seedLetterTies(int count)
    {
        emulator.clearTable(QStringLiteral("letter_topics"));
        Json rows = Json::array();
        for (int i = 0; i < count; ++i) {
            rows.push_back(Json{{"letter_id", ss(QStringLiteral("x%1").arg(i / 3))}, {"topic_id", ss(QStringLiteral("t%1").arg(i % 7))}});
        }
        emulator.seed(QStringLiteral("letter_topics"), rows);
    }

    // Queries are percent-decoded so that the tests can look for plain column lists and filters.
    QStringList pagesOf(const QString &table) const
    {
        QStringList out;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("GET"), kTopicsRest + table)) {
            out.append(QUrl::fromPercentEncoding(request.query.toUtf8()));
        }
        return out;
    }

    int reads() const { return emulator.requestCount(QStringLiteral("GET"), kTopicsRest); }

    // Members are built in the order they stand: offline needs assets and connectivity needs
    // network. topics comes last, so the service is destroyed before the objects it points to.
    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    std::unique_ptr<TopicAssociationsService> topics;
};

} // namespace

TEST_F(TopicAssociationsTest, TheTieTablesAreReadWholeInPagesOfAThousand)
{
    // A page shorter than a thousand ends the reading. With 2345 rows the third page holds 345 and
    // is the last; with 2000 the second page is full, so a third, empty one has to be asked for;
    // with 3 the first page is enough.
    const struct
    {
        int rows;
        QList<int> offsets;
    } cases[] = {
        {2345, {0, 1000, 2000}},
        {2000, {0, 1000, 2000}},
        {3, {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        seedLetterTies(c.rows);
        // Leaves only this round's pages in the log.
        emulator.clearRequestLog();
        TopicAssociationsService &ties = service();
        runTask(ties.ensureLoaded());

        const QStringList pages = pagesOf(QStringLiteral("letter_topics"));
        ASSERT_EQ(pages.size(), c.offsets.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(pages[i].contains(QStringLiteral("select=letter_id, topic_id"))) << ss(pages[i]);
            // The first page may leave the offset out, as zero is where reading starts anyway.
            EXPECT_TRUE(
                pages[i].contains(QStringLiteral("offset=%1").arg(c.offsets[i])) || (c.offsets[i] == 0 && !pages[i].contains("offset=")))
                << ss(pages[i]);
            EXPECT_TRUE(pages[i].contains(QStringLiteral("limit=1000"))) << ss(pages[i]);
        }
        ASSERT_TRUE(ties.letterCounts().has_value());
        int total = 0;
        // The counts per topic add up to the number of rows, so a row lost or read twice at a page
        // edge would show here.
        for (int count : *ties.letterCounts()) {
            total += count;
        }
        EXPECT_EQ(total, c.rows);
        // x0 owns the first three rows, and its topics keep their order.
        EXPECT_EQ(ties.letterTopicIds()->value(QStringLiteral("x0")), QStringList({"t0", "t1", "t2"}).mid(0, std::min(3, c.rows)));
        // h1 and h2 are tied to grace and h3 to trinity, the ties the constructor seeded.
        EXPECT_EQ(ties.hymnCounts(), (QHash<QString, int>{{"grace", 2}, {"trinity", 1}}));
        EXPECT_EQ(ties.hymnTopicIds()->value(QStringLiteral("h3")), QStringList({"trinity"}));
        EXPECT_TRUE(pagesOf(QStringLiteral("hymn_topics")).front().contains(QStringLiteral("select=hymn_id, topic_id")));

        // Loaded once for the process.
        const int before = reads();
        // A second call on a loaded service makes no further request.
        runTask(ties.ensureLoaded());
        EXPECT_EQ(reads(), before);
    }
}

TEST_F(TopicAssociationsTest, CountsFallBackToTheBuiltInAssetAndAMissingOneIsTriedAgain)
{
    LogCapture log;
    TopicAssociationsService &ties = service();
    // Only the letter ties fail, and only once, yet the hymn maps are missing below as well: the
    // load succeeds or fails as a whole. No counts asset has been added so far, so there is
    // nothing to fall back to.
    emulator.injectFault(Json{{"match", {{"path_re", "letter_topics"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    runTask(ties.ensureLoaded());
    EXPECT_FALSE(ties.letterCounts().has_value());
    EXPECT_FALSE(ties.hymnTopicIds().has_value());
    EXPECT_TRUE(log.contains(QStringLiteral("TopicAssociationsService: count load failed: "))) << ss(log.lines().join('\n'));
    // The next call asks the backend again.
    runTask(ties.ensureLoaded());
    EXPECT_EQ(ties.letterCounts(), (QHash<QString, int>{{"grace", 3}}));

    // Offline, the counts asset gives the maps: numbers cut to integers, list elements as text.
    network->setKinds(QList<ConnectionKind>());
    // Added only now, so that the first half of the test ran without it.
    assets.add(TopicOfflineAssets::kCountsPath,
        toJsonBytes(Json{{"letterCounts", {{"grace", 2.9}, {"bad", "x"}}}, {"hymnCounts", Json::array()},
            {"letterTopicIds", {{"l1", Json::array({"grace", 3})}, {"l2", "grace"}}}, {"hymnTopicIds", Json::object()}}));
    TopicOfflineAssets fresh(&assets);
    TopicAssociationsService builtIn(deps(), &fresh);
    // Clears the earlier reads, so the zero below speaks for the built-in load alone.
    emulator.clearRequestLog();
    runTask(builtIn.ensureLoaded());
    EXPECT_EQ(reads(), 0);
    // 2.9 is cut to 2 and the entry "x" is dropped.
    EXPECT_EQ(builtIn.letterCounts(), (QHash<QString, int>{{"grace", 2}}));
    // An array where a map belongs gives an empty map and not a missing one.
    EXPECT_EQ(builtIn.hymnCounts(), (QHash<QString, int>()));
    // The number 3 in the list of l1 becomes the text "3", and l2 is dropped because its value is
    // not a list.
    EXPECT_EQ(builtIn.letterTopicIds(), (QHash<QString, QStringList>{{"l1", {"grace", "3"}}}));
}

TEST_F(TopicAssociationsTest, HymnsAndLettersOfATopicComeSortedFromTheBackendOrTheBuiltInDetail)
{
    TopicAssociationsService &ties = service();
    const QList<TopicHymnSummary> hymns = runTask(ties.hymnsForTopic(QStringLiteral("grace")));
    // Sorted by title: Amazing Grace comes before Rock of Ages.
    ASSERT_EQ(idsOf(hymns), QStringList({"h2", "h1"}));
    // h2 was seeded without a kind and is read as a hymn; its missing attestation stays empty.
    EXPECT_EQ(hymns[0].kind, "hymn");
    EXPECT_EQ(hymns[0].attestationKind, std::nullopt);
    EXPECT_EQ(hymns[1].attestationKind, "word");
    EXPECT_EQ(hymns[1].firstLine, "Rock of Ages, cleft for me");
    // The catalogue columns are asked for inside the tie query, so one request brings both the tie
    // and the hymn.
    const QString query = pagesOf(QStringLiteral("hymn_topics")).front();
    EXPECT_TRUE(query.contains(QStringLiteral("select=hymn_id,attestation_kind,hymn_catalog(id,title,first_line,author,hymnal_short_code,"
                                              "hymnal_tradition,hymnal_year,kind)")))
        << ss(query);

    // By year, undated last; a letter without author has an empty one.
    const QList<TopicLetterSummary> letters = runTask(ties.lettersForTopic(QStringLiteral("grace")));
    ASSERT_EQ(idsOf(letters), QStringList({"l3", "l1", "l2"}));
    EXPECT_EQ(letters[0].attestationKind, "definition");
    EXPECT_EQ(letters[0].formattedYear(), "1530");
    EXPECT_EQ(letters[2].author, "");
    EXPECT_EQ(letters[2].formattedYear(), std::nullopt);

    // Online, a topic without ties is empty: the built-in detail is not consulted.
    emulator.clearTable(QStringLiteral("hymn_topics"));
    // The same service sees the cleared table at once, so topic lists are asked for afresh, unlike
    // the counts. An empty answer counts as an answer and starts no fallback.
    EXPECT_TRUE(runTask(ties.hymnsForTopic(QStringLiteral("grace"))).isEmpty());

    // Offline, the detail asset answers without a request; its unreadable rows are skipped.
    network->setKinds(QList<ConnectionKind>());
    emulator.clearRequestLog();
    const QList<TopicHymnSummary> builtIn = runTask(ties.hymnsForTopic(QStringLiteral("grace")));
    // Two of the four rows in the asset are readable, and they come back by title.
    EXPECT_EQ(idsOf(builtIn), QStringList({"b1", "b2"}));
    EXPECT_EQ(builtIn[1].attestationKind, "word");
    EXPECT_EQ(idsOf(runTask(ties.lettersForTopic(QStringLiteral("grace")))), QStringList({"bl"}));
    // A topic with no detail asset gives an empty list and no error.
    EXPECT_TRUE(runTask(ties.hymnsForTopic(QStringLiteral("faith"))).isEmpty());
    // A topic id with path parts in it gives an empty list too.
    EXPECT_TRUE(runTask(ties.lettersForTopic(QStringLiteral("../counts"))).isEmpty());
    // None of the offline lookups since the log was cleared has reached the backend.
    EXPECT_EQ(reads(), 0);
    // A malformed built-in row fails the caller.
    EXPECT_THROW(runTask(ties.hymnsForTopic(QStringLiteral("broken"))), JsonDecodeError);
}

// Online, both a failed request and an answer that cannot be decoded are logged and replaced by
// the built-in detail. That differs from a malformed built-in row, which has nothing behind it and
// throws.
TEST_F(TopicAssociationsTest, AMalformedOrFailedOnlineAnswerFallsBackToTheBuiltInDetail)
{
    const struct
    {
        const char *name;
        bool malformed;
    } cases[] = {{"malformed catalogue row", true}, {"failed query", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TopicAssociationsService &ties = service();
        if (c.malformed) {
            // One catalogue row with a number for a title is enough: the whole online answer is
            // given up, including the readable h1.
            emulator.seed(QStringLiteral("hymn_catalog"), Json{{"id", "h2"}, {"title", 42}});
        } else {
            emulator.injectFault(
                Json{{"match", {{"path_re", "hymn_topics"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 503}}}});
        }
        // The built-in ids differ from the seeded ones, which shows where the list came from.
        EXPECT_EQ(idsOf(runTask(ties.hymnsForTopic(QStringLiteral("grace")))), QStringList({"b1", "b2"}));
        EXPECT_TRUE(log.contains(QStringLiteral("TopicAssociationsService: hymnsForTopic failed: "))) << ss(log.lines().join('\n'));
    }
}

TEST_F(TopicAssociationsTest, ScanMatchesAreHydratedAHundredIdsAtATime)
{
    Json rows = Json::array();
    QList<TopicScanContentMatch> matches;
    for (int i = 0; i < 250; ++i) {
        // Padded to three digits so that ids sort as text in number order, s000 to s249.
        const QString id = QStringLiteral("s%1").arg(i, 3, 10, QLatin1Char('0'));
        // Titles run against the ids: s000 is "Hymn 249" and s249 is "Hymn 000". Sorting by title
        // therefore turns the list round and cannot be mistaken for the order of the matches.
        rows.push_back(Json{{"id", ss(id)}, {"title", ss(QStringLiteral("Hymn %1").arg(249 - i, 3, 10, QLatin1Char('0')))}});
        // Odd numbers carry an attestation and even ones none, so s249 must come back with
        // "definition" and s000 without.
        matches.append(TopicScanContentMatch{id, i % 2 ? std::optional(TopicScanAttestation::definition) : std::nullopt});
    }
    emulator.seed(QStringLiteral("hymn_catalog"), rows);
    // The 251st id has no row. It is still asked for, which makes the last query 51 ids long, but
    // gives no hymn.
    matches.append(TopicScanContentMatch{QStringLiteral("absent"), TopicScanAttestation::word});
    TopicScanHydration hydration(deps());

    const QList<TopicHymnSummary> hymns = runTask(hydration.hymns(matches));
    const QStringList queries = pagesOf(QStringLiteral("hymn_catalog"));
    ASSERT_EQ(queries.size(), 3);
    const QList<int> sizes = {100, 100, 51};
    for (int i = 0; i < 3; ++i) {
        // Counts the ids in the filter by their commas: 99 commas stand for 100 ids.
        EXPECT_EQ(queries[i].section(QStringLiteral("id=in.("), 1).count(QLatin1Char(',')) + 1, sizes[i]) << ss(queries[i]);
    }
    // By title; ids without a row are missing; attestations by id.
    ASSERT_EQ(hymns.size(), 250);
    EXPECT_EQ(hymns.front().id, "s249");
    EXPECT_EQ(hymns.front().attestationKind, "definition");
    EXPECT_EQ(hymns.back().id, "s000");
    EXPECT_EQ(hymns.back().attestationKind, std::nullopt);

    const QList<TopicLetterSummary> letters
        = runTask(hydration.letters({TopicScanContentMatch{QStringLiteral("l1"), TopicScanAttestation::word},
            TopicScanContentMatch{QStringLiteral("l3"), std::nullopt}}));
    // Letters are ordered by year, 1530 before 1540, although the matches named l1 first. The
    // attestation still lands on l1, as it is matched by id and not by position.
    EXPECT_EQ(idsOf(letters), QStringList({"l3", "l1"}));
    EXPECT_EQ(letters[1].attestationKind, "word");

    // Failures log and give nothing; nothing to match, or no backend, asks nothing.
    LogCapture log;
    // Fails the next letters query once. The caller gets an empty list and the failure goes to the
    // log.
    emulator.injectFault(
        Json{{"match", {{"path_re", "letters_catalog"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    EXPECT_TRUE(runTask(hydration.letters({TopicScanContentMatch{QStringLiteral("l1"), std::nullopt}})).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("TopicScanHydration: letters failed: "))) << ss(log.lines().join('\n'));
    // From here on the log has to stay empty: neither an empty match list nor a client without a
    // backend may cause a read.
    emulator.clearRequestLog();
    EXPECT_TRUE(runTask(hydration.hymns({})).isEmpty());
    SupabaseClient::Deps noBackend;
    // The client treats this placeholder address as no backend.
    noBackend.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
    noBackend.scheduler = &scheduler;
    noBackend.clock = &clock;
    noBackend.secrets = &secrets;
    SupabaseClient unconfigured(noBackend);
    // The temporary hydration lives until the end of the whole expression, and runTask() has
    // finished the task by then.
    EXPECT_TRUE(runTask(TopicScanHydration(deps(&unconfigured)).hymns(matches)).isEmpty());
    EXPECT_EQ(reads(), 0);
}
