// A book's insights index: the decode of its asset piece by piece, the online topics that
// stand in when the asset cannot be read, and which loads are kept for the run.

#include "services/insights/book_insights_index.h"

#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"

#include "backend_test_fixture.h"

#include <QUrl>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

const QString kIndexSources = QStringLiteral("/rest/v1/topic_verse_sources");

// "topic/code" per link.
QStringList linkTexts(const QList<VerseTopicLink> &links)
{
    QStringList out;
    for (const VerseTopicLink &link : links) {
        out.append(link.topicId + QLatin1Char('/') + link.code);
    }
    return out;
}

QStringList verseTexts(const QList<InsightsVerse> &verses)
{
    QStringList out;
    for (const InsightsVerse &v : verses) {
        out.append(QStringLiteral("%1:%2").arg(v.chapter).arg(v.verse));
    }
    return out;
}

Json topicSourceRow(const char *topic, const char *book, int chapter, int verse, const char *source)
{
    return Json{{"topic_id", topic}, {"book_id", book}, {"chapter", chapter}, {"verse", verse}, {"source", source}};
}

} // namespace

TEST(BookInsightsIndexParse, MalformedPiecesAreSkippedOneByOne)
{
    const BookInsightsIndex::Parsed parsed = BookInsightsIndex::parse(QString::fromUtf8(R"({
        "topics": {
            "1": {"1": [["grace"], ["faith", "c", "extra"], ["hope", 5], "loose", ["love", "r"]],
                  "2": [],
                  "3x": [["skipped", "c"]],
                  "4": {"not": "an array"}},
            "2a": {"1": [["skipped", "c"]]},
            "3": "not an object"
        },
        "commentary": {
            "byAuthor": [["mhcc", 12], ["tdavid", "12"], ["scofield", 3.9], ["short"], [7, 2]],
            "authorBits": {"1": {"1": 5, "2": 9223372036854775807, "3": 18446744073709551615, "4": "5", "x": 1}, "y": {"1": 1}},
            "byVerse": {"1": {"1": {"17": 2, "4": 1.5, "c": 3}, "2": 4}},
            "notes": 40
        }
    })"));

    // The one-element entry and the bare string are skipped; three elements keep the first
    // two; the number 5 is the code "5", so inferred at 0.3.
    const QList<VerseTopicLink> first = parsed.topics.value(1).value(1);
    EXPECT_EQ(linkTexts(first), QStringList({"faith/c", "hope/5", "love/r"}));
    EXPECT_EQ(first.at(0).provenance(), TopicProvenance::confessional);
    EXPECT_EQ(first.at(1).provenance(), TopicProvenance::inferred);
    EXPECT_DOUBLE_EQ(first.at(1).weight(), 0.3);
    EXPECT_EQ(first.at(2).provenance(), TopicProvenance::citation);
    // An empty list still marks the verse; keys that are no whole number go with all under them.
    EXPECT_EQ(parsed.topics.keys(), QList<int>({1}));
    EXPECT_EQ(parsed.topics.value(1).keys(), QList<int>({1, 2}));

    const BookCommentary &c = parsed.commentary;
    // A count given as text is dropped, a real one truncated, a non-text id taken as text.
    EXPECT_EQ(
        c.byAuthor, (QList<BookCommentaryAuthor>{{QStringLiteral("mhcc"), 12}, {QStringLiteral("scofield"), 3}, {QStringLiteral("7"), 2}}));
    EXPECT_EQ(c.total, 3);
    // Masks are read as integers: no bit is lost through a double, bit 63 included.
    EXPECT_EQ(c.authorBits.keys(), QList<int>({1}));
    EXPECT_EQ(c.authorBits.value(1), (QMap<int, qint64>{{1, 5}, {2, std::numeric_limits<qint64>::max()}, {3, qint64(-1)}}));
    EXPECT_EQ(c.byVerse.value(1).value(1), (QMap<int, int>{{4, 1}, {17, 2}}));
    EXPECT_FALSE(c.byVerse.value(1).contains(2));
}

TEST(BookInsightsIndexParse, TheTopLevelAndTheCommentaryFallBackToEmpty)
{
    const struct
    {
        const char *text;
        int total;
        bool emptyTopics;
    } cases[] = {
        {R"([1, 2])", 0, true},
        {R"("text")", 0, true},
        {R"({"topics": [], "commentary": []})", 0, true},
        {R"({"commentary": {"total": 41.7, "byAuthor": [["a", 1]]}})", 41, true},
        {R"({"topics": {"1": {"1": [["x", "c"]]}}})", 0, false},
    };
    for (const auto &c : cases) {
        const BookInsightsIndex::Parsed parsed = BookInsightsIndex::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.topics.isEmpty(), c.emptyTopics) << c.text;
        EXPECT_EQ(parsed.commentary.total, c.total) << c.text;
    }
    EXPECT_EQ(BookInsightsIndex::parse(QStringLiteral("[]")).commentary, BookCommentary::empty());
    EXPECT_THROW(BookInsightsIndex::parse(QStringLiteral("{not json")), FormatError);
}

TEST(BookInsightsIndexQueries, VersesAscendAndOneChapterYieldsOnlyItsOwn)
{
    BookInsightsIndex::Links links;
    links[2][9] = {VerseTopicLink{QStringLiteral("hope"), QStringLiteral("l")}};
    links[2][3] = {};
    links[1][20] = {VerseTopicLink{QStringLiteral("faith"), QStringLiteral("c")}};
    links[1][4] = {VerseTopicLink{QStringLiteral("grace"), QStringLiteral("r")}};
    const BookInsightsIndex index(links);

    EXPECT_EQ(verseTexts(index.verses(2)), QStringList({"2:3", "2:9"}));
    EXPECT_EQ(verseTexts(index.verses()), QStringList({"1:4", "1:20", "2:3", "2:9"}));
    EXPECT_TRUE(index.verses(5).isEmpty());
    EXPECT_EQ(linkTexts(index.linksFor(1, 20)), QStringList({"faith/c"}));
    EXPECT_TRUE(index.linksFor(1, 21).isEmpty());
    EXPECT_TRUE(index.linksFor(7, 1).isEmpty());
    EXPECT_FALSE(index.isEmpty());
    EXPECT_TRUE(BookInsightsIndex().isEmpty());

    EXPECT_EQ(provenanceLabel(TopicProvenance::confessional), "Confessional proof-texts");
    EXPECT_EQ(provenanceLabel(TopicProvenance::citation), "Cited by the Reformers");
    EXPECT_EQ(provenanceLabel(TopicProvenance::inferred), "AI-suggested");
    EXPECT_DOUBLE_EQ(provenanceWeight(TopicProvenance::citation), 0.7);
}

namespace {

class BookInsightsIndexLoadTest : public BackendTest
{
protected:
    BookInsightsIndexLoadTest() { useBackend(client.get()); }

    ~BookInsightsIndexLoadTest() override { BookInsightsIndex::setDepsForTesting(std::nullopt); }

    void useBackend(SupabaseClient *backend)
    {
        BookInsightsIndex::setDepsForTesting(BookInsightsIndexDeps{&assets, BackendReader{backend, &scheduler}, &connectivity});
    }

    BookInsightsIndex::Ptr load(const QString &bookId) { return runTask(BookInsightsIndex::load(bookId)); }

    int reads() const { return emulator.requestCount(QStringLiteral("GET"), kIndexSources); }

    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    FakeAssetSource assets;
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
};

} // namespace

TEST_F(BookInsightsIndexLoadTest, TheAssetIsReadOnceAndItsCommentaryKept)
{
    assets.add(QStringLiteral("assets/insights/romans.json"),
        R"({"topics":{"3":{"24":[["justification","c"]]}},"commentary":{"byAuthor":[["mhcc",4]],"total":9}})");
    const BookInsightsIndex::Ptr first = load(QStringLiteral("romans"));
    ASSERT_TRUE(first);
    EXPECT_EQ(linkTexts(first->linksFor(3, 24)), QStringList({"justification/c"}));
    EXPECT_EQ(first->commentary().total, 9);
    EXPECT_EQ(load(QStringLiteral("romans")), first);
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/insights/romans.json")), 1);
    EXPECT_EQ(reads(), 0);

    // Keyed exactly as given: another spelling is another load.
    EXPECT_NE(load(QStringLiteral("Romans")), first);

    // A valid asset holding no object is an empty index that stays: no online query.
    assets.add(QStringLiteral("assets/insights/jude.json"), "[1, 2]");
    emulator.seed(QStringLiteral("topic_verse_sources"), Json::array({topicSourceRow("grace", "jude", 1, 4, "confessional")}));
    const BookInsightsIndex::Ptr jude = load(QStringLiteral("jude"));
    EXPECT_TRUE(jude->isEmpty());
    EXPECT_EQ(load(QStringLiteral("jude")), jude);
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/insights/jude.json")), 1);
    EXPECT_EQ(reads(), 1); // only "Romans" went online
}

TEST_F(BookInsightsIndexLoadTest, WithoutItsAssetABookTakesTheFirstOnlineRowOfEachTopic)
{
    emulator.seed(QStringLiteral("topic_verse_sources"),
        Json::array({
            topicSourceRow("faith", "hebrews", 11, 1, "confessional"),
            topicSourceRow("faith", "hebrews", 11, 1, "corpus-citation"),
            topicSourceRow("hope", "hebrews", 11, 1, "llm"),
            topicSourceRow("grace", "titus", 2, 11, "corpus-citation"),
            topicSourceRow("grace", "titus", 2, 11, "confessional"),
        }));
    // Not JSON: the online topics with the empty commentary.
    assets.add(QStringLiteral("assets/insights/hebrews.json"), "{broken");
    const BookInsightsIndex::Ptr hebrews = load(QStringLiteral("hebrews"));
    EXPECT_EQ(linkTexts(hebrews->linksFor(11, 1)), QStringList({"faith/c", "hope/l"}));
    EXPECT_EQ(hebrews->commentary(), BookCommentary::empty());
    EXPECT_EQ(linkTexts(load(QStringLiteral("titus"))->linksFor(2, 11)), QStringList({"grace/r"}));

    const QString query = QUrl::fromPercentEncoding(emulator.requests(QStringLiteral("GET"), kIndexSources).front().query.toUtf8());
    EXPECT_TRUE(query.contains(QStringLiteral("select=topic_id,chapter,verse,source"))) << ss(query);
    EXPECT_TRUE(query.contains(QStringLiteral("book_id=eq.hebrews"))) << ss(query);
    EXPECT_FALSE(query.contains(QStringLiteral("order="))) << ss(query);

    // Books that found topics online are kept.
    load(QStringLiteral("hebrews"));
    EXPECT_EQ(reads(), 2);
}

TEST_F(BookInsightsIndexLoadTest, ABookThatFoundNothingIsTriedAgainNextTime)
{
    emulator.seed(QStringLiteral("topic_verse_sources"), Json::array({topicSourceRow("love", "1-john", 4, 8, "confessional")}));

    // Offline: no request, an empty index, and nothing kept.
    network->setKinds(QList<ConnectionKind>());
    EXPECT_TRUE(load(QStringLiteral("1-john"))->isEmpty());
    EXPECT_EQ(reads(), 0);
    network->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    EXPECT_EQ(linkTexts(load(QStringLiteral("1-john"))->linksFor(4, 8)), QStringList({"love/c"}));
    EXPECT_EQ(reads(), 1);

    // A failed read logs, gives the empty index and is tried again.
    LogCapture log;
    emulator.injectFault(
        Json{{"match", {{"path_re", "topic_verse_sources"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    EXPECT_TRUE(load(QStringLiteral("james"))->isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("BookInsightsIndex: online topics failed: "))) << ss(log.lines().join('\n'));
    // No rows at all: also forgotten.
    EXPECT_TRUE(load(QStringLiteral("james"))->isEmpty());
    EXPECT_EQ(reads(), 3);

    // A row of the wrong type fails the whole read; rows gathered before it are dropped.
    emulator.seed(QStringLiteral("topic_verse_sources"),
        Json::array({topicSourceRow("faith", "james", 2, 17, "confessional"),
            Json{{"topic_id", "works"}, {"book_id", "james"}, {"chapter", "two"}, {"verse", 18}, {"source", "llm"}}}));
    EXPECT_TRUE(load(QStringLiteral("james"))->isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("BookInsightsIndex: online topics failed: ")));
    EXPECT_EQ(reads(), 4);
}

TEST_F(BookInsightsIndexLoadTest, NoBackendMeansNoRequestAndAnUnsafeIdBuildsNoPath)
{
    useBackend(nullptr);
    EXPECT_TRUE(load(QStringLiteral("romans"))->isEmpty());
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET")), 0);

    // An id from a route that is no plain path segment reads no asset; online it is only a
    // filter value.
    useBackend(client.get());
    emulator.seed(QStringLiteral("topic_verse_sources"), Json::array({topicSourceRow("grace", "../romans", 1, 1, "confessional")}));
    const BookInsightsIndex::Ptr odd = load(QStringLiteral("../romans"));
    EXPECT_EQ(assets.totalReads(), 1); // "romans" above, before the backend
    EXPECT_EQ(linkTexts(odd->linksFor(1, 1)), QStringList({"grace/c"}));
}
