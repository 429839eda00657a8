// The verses of a topic and the topics of a verse: the fold of source rows, paging, the
// built-in detail and insights index, online and offline.

#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "services/topics/topic_scripture_queries.h"

#include "backend_test_fixture.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The path the emulator files topic verse requests under; reads() counts by it and the query
// checks look requests up by it.
const QString kSources = QStringLiteral("/rest/v1/topic_verse_sources");

// Counts left out here become JSON null with the key still present, while the rows seeded in the
// fixture leave the count keys out altogether. Both forms must read as "no count". A count takes
// any Json, so a test can also pass text where a number belongs.
Json scriptureRow(const char *book, int chapter, int verse, const char *source, Json letters = nullptr, Json authors = nullptr,
    Json confessions = nullptr)
{
    return Json{{"book_id", book}, {"chapter", chapter}, {"verse", verse}, {"source", source}, {"letter_count", letters},
        {"author_count", authors}, {"confession_count", confessions}};
}

// The rows are taken by value, so they live in the coroutine's own frame. A reference could
// outlive the page that the reader builds as a local.
Task<QList<Json>> ready(QList<Json> rows)
{
    co_return rows;
}

Task<BookInsightsIndex::Ptr> indexOf(BookInsightsIndex::Links links)
{
    co_return std::make_shared<const BookInsightsIndex>(std::move(links));
}

// Never answers: an index load that hangs.
Task<BookInsightsIndex::Ptr> stalledIndex(Promise<BookInsightsIndex::Ptr> never)
{
    // Suspends until the promise is given a value. The test holds on to its own promise and
    // completes it at its end, so this coroutine does not stay suspended.
    co_return co_await never.future();
}

// Names the list type outright, because a Json can itself be built from a braced list and a bare
// one could be read as a single value.
QList<Json> rowList(std::initializer_list<Json> rows)
{
    return QList<Json>(rows);
}

// (book chapter:verse letters/authors/confessions) per ref.
QStringList described(const QList<TopicVerseRef> &refs)
{
    // Text makes a failed comparison readable and checks order and counts together. "acts 1:1
    // 2/5/0" is Acts 1:1 with two letters, five authors and no confessions; a count that was null
    // in every row shows as 0.
    QStringList out;
    for (const TopicVerseRef &ref : refs) {
        out.append(QStringLiteral("%1 %2:%3 %4/%5/%6")
                       .arg(ref.bookId)
                       .arg(ref.chapter)
                       .arg(ref.verse)
                       .arg(ref.letterCount)
                       .arg(ref.authorCount)
                       .arg(ref.confessionCount));
    }
    return out;
}

} // namespace

// Eleven rows cover eight verses, and each verse lands in exactly one list. A firmer source wins
// over "llm": Romans 3:24 has both and appears under confessional only, and Ephesians 2:8 stays a
// citation although its last row is "llm".
TEST(TopicScriptureRowsTest, RowsFoldIntoOneVerseEachInTheListItsKindsSelect)
{
    const TopicScriptureSources sources = parseTopicScriptureRows(rowList({
        scriptureRow("romans", 3, 24, "llm"),
        scriptureRow("romans", 3, 24, "confessional", nullptr, nullptr, 2),
        scriptureRow("john", 3, 16, "llm"),
        scriptureRow("ephesians", 2, 8, "corpus-citation", 4, 3),
        scriptureRow("ephesians", 2, 8, "llm", nullptr, 1),
        scriptureRow("acts", 1, 1, "corpus-citation", 4, 5),
        scriptureRow("acts", 1, 1, "corpus-citation", 2),
        scriptureRow("acts", 2, 1, "corpus-citation", 9, 3),
        scriptureRow("titus", 2, 11, "corpus-citation", 1, 5),
        scriptureRow("acts", 3, 19, "confessional"),
        scriptureRow("genesis", 15, 6, "llm"),
    }));
    // Neither row order nor counts decide here: Acts 3:19 comes later in the input and has no
    // confessions, yet stands before Romans 3:24 with its two.
    EXPECT_EQ(described(sources.confessional), QStringList({"acts 3:19 0/0/0", "romans 3:24 0/0/2"}));
    // The last non-null count wins: 4 then null keeps 4, 4 then 2 gives 2. Ordered by
    // authors, then letters.
    EXPECT_EQ(described(sources.citations), QStringList({"acts 1:1 2/5/0", "titus 2:11 1/5/0", "acts 2:1 9/3/0", "ephesians 2:8 4/1/0"}));
    // The eight verses are already accounted for by the other three lists, so nothing may be left
    // over for this one.
    EXPECT_TRUE(sources.scanLetters.isEmpty());
    // Sorted too: Genesis is the last row of the input and the first of the list.
    EXPECT_EQ(described(sources.suggested), QStringList({"genesis 15:6 0/0/0", "john 3:16 0/0/0"}));
    EXPECT_EQ(sources.citations.front().citation(), "Acts 1:1");
    // No rows equal a default-built value. The tests below compare with that same value to mean
    // "nothing found".
    EXPECT_EQ(parseTopicScriptureRows({}), TopicScriptureSources());

    // A row of the wrong shape fails the fold.
    for (const Json &bad :
        {scriptureRow("acts", 1, 1, "llm", "many"), Json{{"book_id", 3}, {"chapter", 1}, {"verse", 1}, {"source", "llm"}},
            Json{{"book_id", "acts"}, {"chapter", 1.5}, {"verse", 1}, {"source", "llm"}},
            Json{{"book_id", "acts"}, {"chapter", 1}, {"verse", 1}, {"source", nullptr}}}) {
        // The four rows hold a text count, a numeric book id, a fractional chapter and a null
        // source. One such row throws instead of being skipped, so each is passed in a list of its
        // own.
        EXPECT_THROW(parseTopicScriptureRows({bad}), JsonDecodeError) << bad.dump();
    }
}

TEST(TopicScriptureRowsTest, PagesStopAfterAShortPageOrTheFifth)
{
    // A page holds 1000 rows. With 7200 rows, five full pages give 5000 and the rest stays unread.
    // With 2000, the second page is full and cannot show that it was the last, so a third, empty
    // one is asked for. With 999 or 0, the first page is already short.
    const struct
    {
        int rows;
        int pages;
        int read;
    } cases[] = {{7200, 5, 5000}, {2000, 3, 2000}, {999, 1, 999}, {0, 1, 0}};
    for (const auto &c : cases) {
        QStringList asked;
        // Both ends of the range are inclusive, so 0-999 is 1000 rows and the loop runs up to and
        // including "to". The log is captured by reference, which holds because runTask finishes
        // inside the same pass of the loop.
        TopicScriptureQueries::PageReader reader = [&asked, total = c.rows](int from, int to) {
            asked.append(QStringLiteral("%1-%2").arg(from).arg(to));
            QList<Json> page;
            for (int i = from; i <= to && i < total; ++i) {
                page.append(Json{{"i", i}});
            }
            return ready(std::move(page));
        };
        const QList<Json> rows = runTask(TopicScriptureQueries::fetchPagedRows(reader));
        EXPECT_EQ(rows.size(), c.read) << c.rows;
        EXPECT_EQ(asked.size(), c.pages) << c.rows;
        EXPECT_EQ(asked.front(), "0-999");
    }
}

namespace {

// Keeps the two sources of data apart: "grace" exists only in the built-in detail, "faith" and
// "hope" only in the emulator. The topic a test asks for therefore shows which source gave the
// answer.
class TopicScriptureQueriesTest : public BackendTest
{
protected:
    TopicScriptureQueriesTest()
    {
        assets.add(QStringLiteral("assets/topics/detail/grace.json"),
            toJsonBytes(
                Json{{"scripture", Json::array({scriptureRow("ephesians", 2, 8, "confessional"), scriptureRow("titus", 2, 11, "llm")})}}));
        emulator.seed(QStringLiteral("topic_verse_sources"),
            Json::array({
                Json{{"topic_id", "faith"}, {"book_id", "hebrews"}, {"chapter", 11}, {"verse", 1}, {"source", "confessional"}},
                Json{{"topic_id", "faith"}, {"book_id", "romans"}, {"chapter", 1}, {"verse", 17}, {"source", "corpus-citation"},
                    {"letter_count", 3}, {"author_count", 2}},
                Json{{"topic_id", "hope"}, {"book_id", "romans"}, {"chapter", 1}, {"verse", 17}, {"source", "llm"}},
                Json{{"topic_id", "faith"}, {"book_id", "romans"}, {"chapter", 1}, {"verse", 17}, {"source", "llm"}},
            }));
    }

    // The loader is set on the class and not on an object, so one left behind would answer in
    // later tests. Here it is dropped even when an ASSERT ends a test early.
    void TearDown() override { BookInsightsIndex::setLoaderForTesting({}); }

    // The dependencies are raw pointers to fixture members, so the object returned must not
    // outlive the fixture. They include the test scheduler, which lets a test run out a time limit
    // without waiting.
    TopicScriptureQueries queries()
    {
        TopicDataDeps deps;
        deps.client = client.get();
        deps.scheduler = &scheduler;
        deps.connectivity = &connectivity;
        deps.assets = &assets;
        return TopicScriptureQueries(deps, &offline);
    }

    // Counts from the start of the test, so a step that must not reach the backend compares the
    // count before and after.
    int reads() const { return emulator.requestCount(QStringLiteral("GET"), kSources); }

    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    FakeAssetSource assets;
    // Members are built in the order they are declared: this must stay below assets, whose address
    // it takes, and connectivity must stay below network.
    TopicOfflineAssets offline{&assets};
    // Kept as a pointer so that a test can switch the connection after the service has been built
    // on it.
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
};

} // namespace

TEST_F(TopicScriptureQueriesTest, AllSourcesComeFromTheBackendFirstAndCandidatesFromTheBuiltInDetail)
{
    const TopicScriptureQueries topics = queries();
    // Kept for the whole test: the ranked candidates further down must fold to this same value.
    const TopicScriptureSources faith = runTask(topics.scriptureSourcesForTopic(QStringLiteral("faith")));
    EXPECT_EQ(described(faith.confessional), QStringList({"hebrews 11:1 0/0/0"}));
    // The citation row and the "llm" row of Romans 1:17 fold into one citation, which keeps the
    // counts 3 and 2 because the "llm" row has none.
    EXPECT_EQ(described(faith.citations), QStringList({"romans 1:17 3/2/0"}));
    const QString query = QUrl::fromPercentEncoding(emulator.requests(QStringLiteral("GET"), kSources).front().query.toUtf8());
    EXPECT_TRUE(query.contains(QStringLiteral("topic_id=eq.faith"))) << ss(query);
    // Pages are cut by row position, so the order has to be fixed down to the source. With ties
    // left open, a row could turn up on two pages or on none.
    EXPECT_TRUE(query.contains(QStringLiteral("order=book_id.asc,chapter.asc,verse.asc,source.asc"))) << ss(query);
    EXPECT_TRUE(query.contains(QStringLiteral("limit=1000"))) << ss(query);

    // No backend rows: the built-in detail; offline: the built-in detail without a request.
    EXPECT_EQ(
        described(runTask(topics.scriptureSourcesForTopic(QStringLiteral("grace"))).confessional), QStringList({"ephesians 2:8 0/0/0"}));
    // An empty list of connection kinds is how these tests go offline.
    network->setKinds(QList<ConnectionKind>());
    const int online = reads();
    EXPECT_EQ(described(runTask(topics.scriptureSourcesForTopic(QStringLiteral("grace"))).suggested), QStringList({"titus 2:11 0/0/0"}));
    // "faith" has rows in the backend but no built-in detail, so offline it comes back empty,
    // without an error.
    EXPECT_EQ(runTask(topics.scriptureSourcesForTopic(QStringLiteral("faith"))), TopicScriptureSources());
    EXPECT_EQ(reads(), online);

    // Candidates: the built-in rows when there are any, else sixty ranked rows online.
    network->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    EXPECT_EQ(
        described(runTask(topics.scriptureCandidatesForTopic(QStringLiteral("grace"))).confessional), QStringList({"ephesians 2:8 0/0/0"}));
    // Online again, yet no request was made: candidates look at the built-in detail first, the
    // reverse of the order the sources use.
    EXPECT_EQ(reads(), online);
    EXPECT_EQ(runTask(topics.scriptureCandidatesForTopic(QStringLiteral("faith"))), faith);
    const QString ranked = QUrl::fromPercentEncoding(emulator.requests(QStringLiteral("GET"), kSources).back().query.toUtf8());
    // In ascending order "confessional" and "corpus-citation" come before "llm", so when a topic
    // has more than sixty rows the "llm" ones are cut first.
    EXPECT_TRUE(ranked.contains(QStringLiteral("order=source.asc,confession_count.desc,letter_count.desc"))) << ss(ranked);
    EXPECT_TRUE(ranked.contains(QStringLiteral("limit=60"))) << ss(ranked);

    // Failures log and fall back; a malformed row fails the caller.
    LogCapture log;
    // The fault hits one request only. The fallback for "faith" is then the built-in detail, which
    // it lacks, hence the empty value.
    emulator.injectFault(
        Json{{"match", {{"path_re", "topic_verse_sources"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    EXPECT_EQ(runTask(topics.scriptureSourcesForTopic(QStringLiteral("faith"))), TopicScriptureSources());
    EXPECT_TRUE(log.contains(QStringLiteral("TopicScriptureQueries: scriptureSources failed: "))) << ss(log.lines().join('\n'));
    emulator.seed(QStringLiteral("topic_verse_sources"),
        Json{{"topic_id", "faith"}, {"book_id", "james"}, {"chapter", 2}, {"verse", 17}, {"source", "llm"}, {"letter_count", "x"}});
    EXPECT_THROW(runTask(topics.scriptureSourcesForTopic(QStringLiteral("faith"))), JsonDecodeError);
}

TEST_F(TopicScriptureQueriesTest, AVerseTakesItsFirmTopicsFromTheInsightsIndexElseFromTheBackend)
{
    BookInsightsIndex::Links links;
    // Links are held by chapter, then verse. Those marked "c" and "r" count as firm, the one
    // marked "x" does not, so "hope" must be missing from the answer.
    links[1][17] = {VerseTopicLink{QStringLiteral("faith"), QStringLiteral("c")},
        VerseTopicLink{QStringLiteral("gospel"), QStringLiteral("r")}, VerseTopicLink{QStringLiteral("hope"), QStringLiteral("x")}};
    // Other books get an index that is empty but not null. That is the case in which the backend
    // is asked.
    BookInsightsIndex::setLoaderForTesting(
        [links](QString bookId) { return indexOf(bookId == QLatin1String("romans") ? links : BookInsightsIndex::Links()); });
    const TopicScriptureQueries topics = queries();

    EXPECT_EQ(runTask(topics.authoritativeTopicIdsForVerse(QStringLiteral("romans"), 1, 17)), (QSet<QString>{"faith", "gospel"}));
    // The index has links: an unlinked verse gets nothing, also online.
    EXPECT_TRUE(runTask(topics.authoritativeTopicIdsForVerse(QStringLiteral("romans"), 1, 18)).isEmpty());
    EXPECT_EQ(reads(), 0);

    // A book without links asks the backend for the confessional and cited ties only.
    EXPECT_EQ(runTask(topics.authoritativeTopicIdsForVerse(QStringLiteral("hebrews"), 11, 1)), (QSet<QString>{"faith"}));
    const QString query = QUrl::fromPercentEncoding(emulator.requests(QStringLiteral("GET"), kSources).back().query.toUtf8());
    EXPECT_TRUE(query.contains(QStringLiteral("source=in.(\"confessional\",\"corpus-citation\")"))) << ss(query);
    EXPECT_TRUE(query.contains(QStringLiteral("chapter=eq.11"))) << ss(query);
    // Offline the same verse gives nothing and the count stays at 1, so the answer just received
    // was not kept for reuse.
    network->setKinds(QList<ConnectionKind>());
    EXPECT_TRUE(runTask(topics.authoritativeTopicIdsForVerse(QStringLiteral("hebrews"), 11, 1)).isEmpty());
    EXPECT_EQ(reads(), 1);

    // An index that does not load in time counts as none and is logged.
    LogCapture log;
    Promise<BookInsightsIndex::Ptr> never;
    BookInsightsIndex::setLoaderForTesting([never](QString) { return stalledIndex(never); });
    // Started without waiting, because the task can end only after the scheduler is advanced on
    // the next line; runTask would block before that. The five seconds below are real time and
    // only bound a failing test.
    auto slow = TestSupport::start(topics.bundledBookIndex(QStringLiteral("romans")));
    scheduler.advance(kTopicReadLimit);
    ASSERT_TRUE(TestSupport::waitUntilReady(slow, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(slow), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("TopicScriptureQueries: book index for romans failed: "))) << ss(log.lines().join('\n'));
    never.setValue(BookInsightsIndex::Ptr());
}
