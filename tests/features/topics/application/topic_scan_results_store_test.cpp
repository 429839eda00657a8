// The topic scan results store: merging a new scan over the prior one, its stored form and
// what it does with values it cannot read, per-user reloads; and against the local backend
// its push in batches, its pull of newer scans (paged without losing ties) and the order
// of one topic's pushes and deletes.

#include "features/topics/application/topic_scan_results_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/log.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Runs the results store over in-memory preferences, first alone and then with the emulator as its
// remote side. A save merges the scan over the prior result, writes the preferences under the
// current user's key and, given a client, pushes the topic's rows. Initialising reads the
// preferences and pulls scans that are newer remotely. Remote work can outlast the awaited call,
// so the remote tests wait for the store to settle before they look at the emulator's tables or
// request log.
TopicScanVerse scanStoreVerse(const char *bookId, int chapter, int verse)
{
    return TopicScanVerse{QLatin1String(bookId), chapter, verse, TopicScanAttestation::word, std::nullopt, 1.0};
}

// A null note stays absent; the attestation is left out in either case.
TopicScanContentMatch scanStoreMatch(const char *id, const char *note = nullptr)
{
    return TopicScanContentMatch{QLatin1String(id), std::nullopt, note ? std::optional(QString::fromUtf8(note)) : std::nullopt};
}

TopicScanResult scanStoreResult(const char *topicId, qint64 scannedAt, QList<TopicScanVerse> verses,
    QList<TopicScanContentMatch> letters = {}, QList<TopicScanContentMatch> hymns = {})
{
    TopicScanResult result;
    result.topicId = QLatin1String(topicId);
    result.topicName = QStringLiteral("Topic ") + QLatin1String(topicId);
    result.scopeLabel = QStringLiteral("Whole Bible");
    result.scannedAt = scannedAt;
    result.verses = std::move(verses);
    result.letters = std::move(letters);
    result.hymns = std::move(hymns);
    return result;
}

// Keeps the order of the result, so comparing these lists checks the sorting as well as the
// content.
QStringList scanStoreVerseKeys(const TopicScanResult &result)
{
    QStringList keys;
    for (const TopicScanVerse &verse : result.verses) {
        keys.append(verse.key());
    }
    return keys;
}

// An absent note and an empty one both give "id=", so this form cannot tell them apart.
QStringList scanStoreIds(const QList<TopicScanContentMatch> &matches)
{
    QStringList ids;
    for (const TopicScanContentMatch &match : matches) {
        ids.append(match.id + QLatin1Char('=') + match.note.value_or(QString()));
    }
    return ids;
}

// The session's user is shared by the whole process and is part of the preference key. It is set
// before a test builds a key or a store, and cleared afterwards so that the next test does not
// inherit it.
class TopicScanResultsStoreTest : public ::testing::Test
{
protected:
    TopicScanResultsStoreTest() { UserSession::setFromSupabaseUserId(QStringLiteral("reader")); }
    ~TopicScanResultsStoreTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    MemoryPreferenceStore prefs;
};

} // namespace

TEST_F(TopicScanResultsStoreTest, MergesARescanOverThePriorResult)
{
    TopicScanResultsStore store(&prefs);
    runTask(store.initialize());
    const TopicScanResult first = scanStoreResult("grace", 10,
        {scanStoreVerse("genesis", 6, 8), scanStoreVerse("exodus", 33, 12), scanStoreVerse("john", 1, 17), scanStoreVerse("tobit", 1, 1)},
        {scanStoreMatch("l1", "old"), scanStoreMatch("l2")}, {scanStoreMatch("h1")});
    runTask(store.save(first, {}));
    EXPECT_EQ(store.resultFor("grace"), first);

    // A Pentateuch-only rescan whose letters were not all scanned and whose hymns were.
    TopicScanResult again = scanStoreResult("grace", 20, {scanStoreVerse("numbers", 6, 25), scanStoreVerse("genesis", 1, 1)},
        {scanStoreMatch("l3"), scanStoreMatch("l1", "new")}, {});
    again.topicName = QStringLiteral("Grace");
    // Coverage decides what the rescan may remove. Genesis 6:8 and Exodus 33:12 go because their
    // books were scanned again without finding them, while John and Tobit lie outside the scanned
    // books and stay. Letters are not marked complete, so l2 survives though the rescan lacks it,
    // and l1 takes the new note.
    TopicScanCoverage coverage;
    coverage.bookIds = {"genesis", "exodus", "leviticus", "numbers", "deuteronomy"};
    coverage.hymnsComplete = true;
    runTask(store.save(again, coverage));
    const TopicScanResult merged = *store.resultFor("grace");
    // The rescan listed Numbers before Genesis; the merged list is back in Bible order, with Tobit
    // at the end.
    EXPECT_EQ(scanStoreVerseKeys(merged), QStringList({"genesis|1|1", "numbers|6|25", "john|1|17", "tobit|1|1"}));
    EXPECT_EQ(scanStoreIds(merged.letters), QStringList({"l1=new", "l2=", "l3="}));
    EXPECT_TRUE(merged.hymns.isEmpty()) << "complete hymns replace, even with none";
    EXPECT_EQ(merged.topicName, "Grace");
    EXPECT_EQ(merged.scannedAt, 20);

    // Complete letters replace too; incomplete ones with no new letter keep the prior.
    TopicScanCoverage letters;
    letters.lettersComplete = true;
    EXPECT_EQ(
        scanStoreIds(
            TopicScanResultsStore::mergedOverPrior(merged, scanStoreResult("grace", 30, {}, {scanStoreMatch("l9")}), letters).letters),
        QStringList({"l9="}));
    // Default coverage claims nothing as complete, so an empty letter list means "not looked at"
    // and not "none found".
    EXPECT_EQ(TopicScanResultsStore::mergedOverPrior(merged, scanStoreResult("grace", 30, {}), {}).letters, merged.letters);

    // What it stored reads back in a new store.
    TopicScanResultsStore reread(&prefs);
    runTask(reread.initialize());
    EXPECT_EQ(reread.resultFor("grace"), merged);
}

// A stored value that does not read whole is kept aside, as it was stored, before the next
// save writes the key, and the entries that do read stay in use.
TEST_F(TopicScanResultsStoreTest, AValueThatDoesNotReadWholeIsKeptAsideAndItsReadableEntriesStay)
{
    const QString key = UserSession::key(TopicScanResultsStore::kBaseKey);
    const QString copy = key + QStringLiteral("_damaged_v1");
    // `topics` are the entries that must stay usable, and `keptAside` tells whether the stored
    // text must also appear under the copy's key. The two are independent: bad verses keep their
    // topic in use and still call for a copy.
    struct Case
    {
        const char *what;
        const char *stored;
        QStringList topics;
        bool keptAside;
    };
    // The last two cases mark the limit of what counts as damage. A topic id that differs from its
    // member name gives way to the name, and absent lists read as empty; neither loses anything,
    // so no copy is made.
    const Case cases[] = {
        {"a list", R"([{"topicId": "grace"}])", {}, true},
        {"a member whose value is a number", R"({"grace": 3})", {}, true},
        {"a member that is a plain string", R"({"grace": "Grace", "love": {"topicId": "love"}})", {"love"}, true},
        {"a member without a topic id", R"({"grace": {"topicName": "Grace"}, "love": {"topicId": "love"}})", {"love"}, true},
        {"verses that are no list", R"({"grace": {"topicId": "grace", "verses": "x"}})", {"grace"}, true},
        {"a verse that does not decode", R"({"grace": {"topicId": "grace", "verses": [{"bookId": "john"}]}})", {"grace"}, true},
        {"not JSON", R"({"grace": )", {}, true},
        {"the member name is the topic id", R"({"grace": {"topicId": "other"}})", {"grace"}, false},
        {"lists left out", R"({"grace": {"topicId": "grace"}})", {"grace"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy left by the case before, which would otherwise make a case without a
        // copy fail.
        prefs.clear();
        prefs.setString(key, QString::fromUtf8(c.stored));
        TopicScanResultsStore store(&prefs);
        runTask(store.initialize());
        EXPECT_TRUE(store.isLoaded());
        EXPECT_EQ(store.topicIds(), c.topics);
        // Compares with the raw text, so a copy rebuilt from the entries that could be read would
        // not pass.
        EXPECT_EQ(prefs.getString(copy), c.keptAside ? std::optional<QString>(QString::fromUtf8(c.stored)) : std::nullopt);

        // The next save keeps the entries that read and leaves the copy as it was.
        runTask(store.save(scanStoreResult("hope", 5, {scanStoreVerse("romans", 5, 5)}), {}));
        TopicScanResultsStore reread(&prefs);
        runTask(reread.initialize());
        EXPECT_EQ(reread.topicIds(), c.topics + QStringList{QStringLiteral("hope")});
        EXPECT_EQ(prefs.getString(copy), c.keptAside ? std::optional<QString>(QString::fromUtf8(c.stored)) : std::nullopt);
    }

    // A verse that reads beside one that does not stays.
    prefs.clear();
    // The first verse is a bare string and is dropped; the second is read. The loss of one list
    // entry is enough for a copy.
    prefs.setString(
        key, QStringLiteral(R"({"grace": {"topicId": "grace", "verses": ["john", {"bookId": "john", "chapter": 1, "verse": 17}]}})"));
    TopicScanResultsStore store(&prefs);
    runTask(store.initialize());
    EXPECT_EQ(scanStoreVerseKeys(*store.resultFor("grace")), QStringList({"john|1|17"}));
    EXPECT_TRUE(prefs.contains(copy));
}

TEST_F(TopicScanResultsStoreTest, RemovingAnUnknownTopicChangesNothingAndAReloadReadsTheNewUser)
{
    TopicScanResultsStore store(&prefs);
    runTask(store.initialize());
    runTask(store.save(scanStoreResult("grace", 1, {scanStoreVerse("john", 1, 17)}), {}));
    QSignalSpy changed(&store, &TopicScanResultsStore::changed);
    const QString stored = *prefs.getString(UserSession::key(TopicScanResultsStore::kBaseKey));
    // Changes the stored value behind the store's back, as a marker. If removing the unknown topic
    // wrote anything, the store's own grace entry would replace the "{}".
    prefs.setString(UserSession::key(TopicScanResultsStore::kBaseKey), QStringLiteral("{}"));
    runTask(store.removeForTopic("faith"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(*prefs.getString(UserSession::key(TopicScanResultsStore::kBaseKey)), QStringLiteral("{}")) << "not persisted";
    prefs.setString(UserSession::key(TopicScanResultsStore::kBaseKey), stored);

    runTask(store.removeForTopic("grace"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(store.resultFor("grace"));

    UserSession::setFromSupabaseUserId(QStringLiteral("another"));
    // The other user's key receives the text saved before the removal, so grace can come back only
    // by reading that key. Returning to the first user then finds the removal already persisted
    // there.
    prefs.setString(UserSession::key(TopicScanResultsStore::kBaseKey), stored);
    runTask(store.reload());
    EXPECT_EQ(store.topicIds(), QStringList({"grace"}));
    UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
    runTask(store.reload());
    EXPECT_TRUE(store.topicIds().isEmpty());
}

namespace {

class TopicScanResultsRemoteTest : public BackendTest
{
protected:
    TopicScanResultsRemoteTest() { signInAsServiceClient(); }

    // A smaller page size lets a test force paging with few rows. The store works on the fixture's
    // preferences and client through plain pointers, so values put into `prefs` beforehand are
    // what it finds on initialising.
    std::unique_ptr<TopicScanResultsStore> makeStore(int pageSize = kBackendPageSize)
    {
        return std::make_unique<TopicScanResultsStore>(TopicScanResultsStore::Deps{&prefs, client.get(), pageSize});
    }

    // A fatal assertion in a helper ends only the helper. After a timeout the test is marked
    // failed but still runs its remaining lines.
    void settle(const TopicScanResultsStore &store)
    {
        ASSERT_TRUE(TestSupport::waitFor([&] { return !store.remoteBusy(); }));
    }

    Json remoteItems(const QString &topicId) const
    {
        Json rows = Json::array();
        for (const Json &row : emulator.rows(TopicScanResultsStore::kItemsTable)) {
            if (row["topic_id"] == ss(topicId)) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    // The key is taken as Json and not as text so that a test can also seed a null one.
    Json itemRow(const char *topicId, const char *type, Json key) const
    {
        return Json{{"user_id", ss(userId)}, {"topic_id", topicId}, {"item_type", type}, {"item_key", std::move(key)},
            {"attestation_kind", "word"}, {"note", nullptr}, {"strength", nullptr}};
    }

    Json scanRow(const char *topicId, Json scannedAt) const
    {
        return Json{{"user_id", ss(userId)}, {"topic_id", topicId}, {"topic_name", "Remote"}, {"definition", nullptr},
            {"scope_label", "Whole Bible"}, {"scanned_at", std::move(scannedAt)}, {"updated_at", "2026-01-01T00:00:00Z"}};
    }

    MemoryPreferenceStore prefs;
};

} // namespace

TEST_F(TopicScanResultsRemoteTest, PushesItemsInBatchesOf500AfterOneDelete)
{
    auto store = makeStore();
    runTask(store->initialize());
    settle(*store);
    // Drops the requests of the initial pull, leaving only those made by the save.
    emulator.clearRequestLog();
    QList<TopicScanVerse> verses;
    for (int i = 1; i <= 1234; ++i) {
        // Gives 1,234 different references: i = 1 is 1:2, i = 100 is 2:1 and i = 1234 is 13:35.
        // Repeated keys would spoil the row count checked below.
        verses.append(scanStoreVerse("psalms", 1 + i / 100, 1 + i % 100));
    }
    runTask(store->save(scanStoreResult("grace", 5, verses), {}));
    settle(*store);
    const QString itemsPath = QStringLiteral("/rest/v1/") + TopicScanResultsStore::kItemsTable;
    EXPECT_EQ(emulator.requestCount("DELETE", itemsPath), 1);
    QList<int> batches;
    for (const EmuRequestRecord &request : emulator.requests("POST", itemsPath)) {
        // The body of each POST is an array of rows, so its size is the size of the batch.
        batches.append(int(request.bodyJson().size()));
    }
    EXPECT_EQ(batches, QList<int>({500, 500, 234}));
    EXPECT_EQ(remoteItems("grace").size(), 1234u);
    const Json scans = emulator.rows(TopicScanResultsStore::kScansTable);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0]["scanned_at"], 5);
    EXPECT_EQ(scans[0]["topic_name"], "Topic grace");
    EXPECT_EQ(remoteItems("grace")[0]["strength"], 1.0);
}

TEST_F(TopicScanResultsRemoteTest, PullsNewerScansAndSkipsItemRowsOfABadShape)
{
    // The local result has time 7. A remote time of null counts as 0, which is enough for a topic
    // unknown here, such as "fresh", but not to replace this one.
    prefs.setString(UserSession::key(TopicScanResultsStore::kBaseKey),
        toJsonString(Json{{"kept", scanStoreResult("kept", 7, {scanStoreVerse("john", 1, 1)}).toJson()}}));
    emulator.seed(TopicScanResultsStore::kScansTable, Json::array({scanRow("fresh", nullptr), scanRow("kept", nullptr)}));
    // Of the verse keys, "john|3" has too few parts and "john|x|1" has a chapter that is no
    // number, so both are skipped, as is the unknown type "sermon". A null letter key is not
    // skipped: it reads as an empty id, seen below as "=".
    emulator.seed(TopicScanResultsStore::kItemsTable,
        Json::array({itemRow("fresh", "verse", "john|3|16"), itemRow("fresh", "verse", "john|3"), itemRow("fresh", "verse", "john|x|1"),
            itemRow("fresh", "letter", nullptr), itemRow("fresh", "hymn", "h1"), itemRow("fresh", "sermon", "s1"),
            itemRow("kept", "verse", "romans|1|1")}));
    auto store = makeStore();
    runTask(store->initialize());
    settle(*store);

    const std::optional<TopicScanResult> fresh = store->resultFor("fresh");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->scannedAt, 0);
    EXPECT_EQ(fresh->topicName, "Remote");
    EXPECT_EQ(scanStoreVerseKeys(*fresh), QStringList({"john|3|16"}));
    EXPECT_EQ(scanStoreIds(fresh->letters), QStringList({"="}));
    EXPECT_EQ(scanStoreIds(fresh->hymns), QStringList({"h1="}));
    EXPECT_EQ(scanStoreVerseKeys(*store->resultFor("kept")), QStringList({"john|1|1"})) << "a null time never replaces a local one";
    // "kept" is newer here than on the backend, and even so initialising must not push it.
    for (const char *method : {"POST", "PATCH", "DELETE"}) {
        EXPECT_EQ(emulator.requestCount(QLatin1String(method), QStringLiteral("/rest/v1/")), 0) << "a pull never writes: " << method;
    }
}

TEST_F(TopicScanResultsRemoteTest, PullsTwoStaleTopicsSharingVerseKeysWholeAcrossSmallPages)
{
    Json items = Json::array();
    // Both topics get the same 600 keys, from 1:1 to 12:50, so each key occurs twice in the table.
    for (int i = 0; i < 600; ++i) {
        const std::string key = "psalms|" + std::to_string(1 + i / 50) + "|" + std::to_string(1 + i % 50);
        items.push_back(itemRow("faith", "verse", key));
        items.push_back(itemRow("hope", "verse", key));
    }
    emulator.seed(TopicScanResultsStore::kScansTable, Json::array({scanRow("faith", 9), scanRow("hope", 9)}));
    emulator.seed(TopicScanResultsStore::kItemsTable, items);
    auto store = makeStore(/*pageSize*/ 70);
    runTask(store->initialize());
    settle(*store);
    // The backend leaves the order of ties open: the same verse in two topics is a tie,
    // so the pages are ordered by topic and type after the key.
    const QList<EmuRequestRecord> pages
        = emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/") + TopicScanResultsStore::kItemsTable);
    // Read as one list, 1,200 rows at 70 a page make 17 full pages and a last one of 10.
    EXPECT_EQ(pages.size(), 18);
    for (const EmuRequestRecord &page : pages) {
        EXPECT_TRUE(QUrl::fromPercentEncoding(page.query.toUtf8()).contains("order=item_key.desc.nullslast,topic_id.asc,item_type.asc"))
            << ss(page.query);
    }
    for (const char *topic : {"faith", "hope"}) {
        const std::optional<TopicScanResult> result = store->resultFor(QLatin1String(topic));
        ASSERT_TRUE(result) << topic;
        const QStringList keys = scanStoreVerseKeys(*result);
        EXPECT_EQ(keys.size(), 600) << topic;
        // The size shows that no verse was lost between pages, and the set that none was read
        // twice in place of another.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 600) << topic;
    }
}

TEST_F(TopicScanResultsRemoteTest, ASaveThenARemovalStartedTogetherLeaveNoRowOfTheTopic)
{
    auto store = makeStore();
    runTask(store->initialize());
    settle(*store);
    auto saving = TestSupport::start(store->save(scanStoreResult("grace", 5, {scanStoreVerse("john", 1, 17)}), {}));
    // Started while the save may still be under way. The removal's deletes have to come after the
    // save's push; in the other order the pushed rows would stay on the backend after the topic is
    // gone locally.
    auto removing = TestSupport::start(store->removeForTopic("grace"));
    ASSERT_TRUE(TestSupport::waitUntilReady(removing, std::chrono::seconds(5)));
    settle(*store);
    EXPECT_TRUE(remoteItems("grace").empty());
    EXPECT_TRUE(emulator.rows(TopicScanResultsStore::kScansTable).empty());
    EXPECT_FALSE(store->resultFor("grace"));
}

TEST_F(TopicScanResultsRemoteTest, APushFailingAfterItsDeleteLogsAndKeepsTheLocalResult)
{
    auto store = makeStore();
    runTask(store->initialize());
    settle(*store);
    // Hits the first insert of items, which comes after the delete of the topic's old rows.
    emulator.injectFault(Json{{"match", {{"method", "POST"}, {"path_re", "^/rest/v1/user_topic_scan_items"}}}, {"times", 1},
        {"action", {{"type", "status"}, {"status", 500}}}});
    LogCapture log;
    runTask(store->save(scanStoreResult("grace", 5, {scanStoreVerse("john", 1, 17)}), {}));
    settle(*store);
    EXPECT_TRUE(log.contains(QStringLiteral("TopicScanResultsStore: push failed: ")));
    EXPECT_TRUE(store->resultFor("grace"));
    // No scan row may stand without its items. As the fault covers one request only, a repeated
    // push would have gone through and left a row, so the empty table also shows that none was
    // made by now.
    EXPECT_TRUE(emulator.rows(TopicScanResultsStore::kScansTable).empty());
}
