/*
 * Runs the per-user row sync against an emulated backend and checks what a caller gets back, which
 * requests go out and which log lines appear. Tests with the fixture seed rows, run a task to its
 * end or change something while it is pending, then look at the emulator's table and request log.
 * The merge tests need no backend and work on hand-built rows, and the last test exercises the
 * registry of refreshers. Log texts are compared literally, so rewording one in the service fails
 * tests here.
 */
#include "services/sync/user_row_sync.h"

#include "backend_test_fixture.h"
#include "utils/iso_time.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

const QString kTabs = QStringLiteral("bible_tabs");

// A tombstone made here is deleted at the very time it was updated. The data stays an empty
// object, enough for merges that look at ids and times.
SyncedRow userRow(const QString &id, const QDateTime &updatedAt, bool tombstone = false)
{
    return SyncedRow{id, Json::object(), updatedAt, tombstone ? std::optional<QDateTime>(updatedAt) : std::nullopt};
}

// Minutes after 09:00 UTC, handed over in local time: syncAt(30) is the instant 09:30 UTC whatever
// the machine's zone. Keep the minute within 0 to 59, as QTime is invalid beyond that.
QDateTime syncAt(int minute)
{
    return QDateTime(QDate(2026, 2, 1), QTime(9, minute), Qt::UTC).toLocalTime();
}

class UserRowSyncTest : public BackendTest
{
protected:
    void SetUp() override { signInAsServiceClient(); }

    Json seededRow(const QString &collection, const QString &id, const Json &extra = Json::object())
    {
        Json value = {{"user_id", ss(userId)}, {"collection", ss(collection)}, {"id", ss(id)}, {"data", {{"n", ss(id)}}},
            {"updated_at", "2026-02-01T09:00:00+00:00"}, {"deleted_at", nullptr}};
        // Top-level keys are replaced whole, not merged deeper: an extra "data" of null leaves
        // nothing of the default {"n": id}, and an extra "user_id" turns the row into another
        // user's.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            value[it.key()] = it.value();
        }
        return value;
    }

    // Reads the emulator's table directly, past the code under test. A missing row gives a JSON
    // null, so callers can poll with is_null(). The user is not compared; the first match wins.
    Json storedRow(const QString &collection, const QString &id) const
    {
        for (const Json &value : emulator.rows(UserRowSync::kTable)) {
            if (value["collection"] == ss(collection) && value["id"] == ss(id)) {
                return value;
            }
        }
        return nullptr;
    }

    LogCapture log;
};

TEST_F(UserRowSyncTest, FetchAllReadsEveryPageOfTheUsersCollection)
{
    emulator.setStrictOwnerFilter(true);
    Json rows = Json::array();
    for (int i = 0; i < 1000; ++i) {
        // Padding to four digits makes text order equal number order, so the descending fetch must
        // start at tab-0999 and end at tab-0000.
        rows.push_back(seededRow(kTabs, QStringLiteral("tab-%1").arg(i, 4, 10, QLatin1Char('0'))));
    }
    rows.push_back(seededRow(QStringLiteral("bible_bookmarks"), QStringLiteral("other-collection")));
    rows.push_back(seededRow(kTabs, QStringLiteral("other-user"), {{"user_id", "someone-else"}}));
    emulator.seed(UserRowSync::kTable, rows);
    emulator.clearRequestLog();

    const auto fetched = runTask(UserRowSync::fetchAll(kTabs));
    ASSERT_TRUE(fetched.has_value());
    ASSERT_EQ(fetched->size(), 1000);
    EXPECT_EQ(fetched->first().id, QStringLiteral("tab-0999")); // id descending
    EXPECT_EQ(fetched->last().id, QStringLiteral("tab-0000"));
    EXPECT_EQ(fetched->first().data, Json({{"n", "tab-0999"}}));

    // Exactly 1000 rows: the count the page's range carries says they are all, so no
    // empty second page is asked for.
    const auto requests = emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/user_synced_rows"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_THAT(requests[0].query.toStdString(), testing::HasSubstr("order=id.desc.nullslast"));
    EXPECT_EQ(requests[0].header("Prefer"), QByteArray("count=exact"));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[RowSync")), QStringList{QStringLiteral("[RowSync:bible_tabs] pull OK: 1000 rows")});
    EXPECT_EQ(emulator.violations(), Json::array());
}

// A store's pull hands its rows back only to a store still there, in the namespace it
// fetched for.
TEST_F(UserRowSyncTest, AStoresPullIsDroppedWhenTheStoreGoesOrMovesMeanwhile)
{
    emulator.seed(UserRowSync::kTable, Json::array({seededRow(kTabs, QStringLiteral("tab-1"))}));
    enum class During { nothing, storeGoes, storeMoves };
    for (const During during : {During::nothing, During::storeGoes, During::storeMoves}) {
        SCOPED_TRACE(int(during));
        auto store = std::make_unique<QObject>();
        // Captured by reference below, so assigning to it while the fetch is pending changes what
        // the callback reports from then on.
        QString storeNamespace = UserSession::currentNamespace();
        auto pending = start(UserRowSync::fetchAllFor(kTabs, store.get(), [&storeNamespace] { return storeNamespace; }));
        if (during == During::storeGoes) {
            store.reset();
        } else if (during == During::storeMoves) {
            storeNamespace = QStringLiteral("another-user");
        }
        ASSERT_TRUE(TestSupport::waitUntilReady(pending, 5s));
        const auto rows = TestSupport::resultOf(pending);
        // A dropped pull gives no value at all, not an empty list, which would read as a
        // collection without rows.
        EXPECT_EQ(rows.has_value(), during == During::nothing);
        if (rows) {
            ASSERT_EQ(rows->size(), 1);
            EXPECT_EQ(rows->first().id, QStringLiteral("tab-1"));
        }
    }
}

// Null data becomes an empty object, and an update time that is missing or unreadable becomes
// midnight of 2000-01-01 in local time. An unreadable deletion time leaves the row live.
TEST_F(UserRowSyncTest, RowsDecodeLenientlyInTimesAndStrictlyInShape)
{
    emulator.seed(UserRowSync::kTable,
        Json::array({
            seededRow(kTabs, QStringLiteral("a"), {{"updated_at", nullptr}, {"data", nullptr}}),
            seededRow(kTabs, QStringLiteral("b"), {{"updated_at", "2026-02-01T09:30:00.250+00:00"}}),
            seededRow(kTabs, QStringLiteral("c"), {{"deleted_at", "2026-02-01T10:00:00+00:00"}}),
        }));
    const auto fetched = runTask(UserRowSync::fetchAll(kTabs));
    ASSERT_TRUE(fetched.has_value());
    ASSERT_EQ(fetched->size(), 3);
    const SyncedRow &c = fetched->at(0);
    const SyncedRow &b = fetched->at(1);
    const SyncedRow &a = fetched->at(2);
    EXPECT_EQ(a.data, Json::object());
    EXPECT_EQ(a.updatedAt, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
    // QDateTime compares instants whatever their time spec, so the equality above would also pass
    // for a UTC value; the spec needs its own check.
    EXPECT_EQ(a.updatedAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(b.updatedAt, QDateTime(QDate(2026, 2, 1), QTime(9, 30, 0, 250), Qt::UTC));
    EXPECT_EQ(b.updatedAt.timeSpec(), Qt::LocalTime);
    EXPECT_FALSE(b.isTombstone());
    ASSERT_TRUE(c.isTombstone());
    EXPECT_EQ(*c.deletedAt, QDateTime(QDate(2026, 2, 1), QTime(10, 0), Qt::UTC));

    // Unreadable times are lenient: a missing update time, a deletion time that is not a date.
    const Json lenient[] = {
        Json{{"id", "x"}, {"data", Json::object()}},
        Json{{"id", "x"}, {"data", Json::object()}, {"updated_at", "yesterday"}, {"deleted_at", "never"}},
        Json{{"id", "x"}, {"data", Json::object()}, {"updated_at", 12}, {"deleted_at", 12}},
    };
    for (const Json &value : lenient) {
        const SyncedRow decoded = UserRowSync::decodeRow(value);
        EXPECT_EQ(decoded.updatedAt, UserRowSync::missingTime()) << value.dump();
        EXPECT_FALSE(decoded.isTombstone()) << value.dump();
    }
}

// Null data is tolerated when decoding, but a list is not, and neither is a numeric id. One such
// row beside a good one gives no result, so the caller is not handed half a collection.
TEST_F(UserRowSyncTest, OneBadRowOrAFailedPageFailsTheWholePull)
{
    struct Case
    {
        const char *name;
        Json badRow;
        Json fault;
    };
    const Case cases[] = {
        {"data is a list", seededRow(kTabs, QStringLiteral("bad"), {{"data", Json::array({1})}}), nullptr},
        {"id is a number", seededRow(kTabs, QStringLiteral("bad"), {{"id", 7}}), nullptr},
        // Qt retries a dropped reused connection once by itself, so this drops every time.
        {"connection dropped", nullptr, Json::parse(R"({"action":{"type":"drop_before_head"}})")},
        {"server error", nullptr, Json::parse(R"({"times":1,"action":{"type":"status","status":500,"body":{"message":"boom"}}})")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        emulator.clearTable(UserRowSync::kTable);
        emulator.seed(UserRowSync::kTable, seededRow(kTabs, QStringLiteral("good")));
        if (!c.badRow.is_null()) {
            emulator.seed(UserRowSync::kTable, c.badRow);
        }
        if (!c.fault.is_null()) {
            emulator.injectFault(c.fault);
        }
        log.clear();
        EXPECT_FALSE(runTask(UserRowSync::fetchAll(kTabs)).has_value());
        const QStringList failures = log.linesStartingWith(QStringLiteral("[RowSync:bible_tabs] fetchAll failed: "));
        EXPECT_EQ(failures.size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
        // The connection fault has no "times" limit, so without this it would still drop the
        // requests of the server error case after it.
        emulator.clearFaults();
    }
}

TEST_F(UserRowSyncTest, AStalledPullTimesOutAfterThirtySeconds)
{
    emulator.injectFault(Json::parse(R"({"times":1,"action":{"type":"hang"}})"));
    auto pending = start(UserRowSync::fetchAll(kTabs));
    // The request must have reached the emulator before the fake time moves, so that the stall is
    // in the answer and not in the sending.
    ASSERT_TRUE(waitFor([&] { return emulator.requestCount(QStringLiteral("GET")) == 1; }));
    scheduler.advance(29s);
    // Real time for the event loop, so that a timeout fired too early would show up. At 29 s the
    // pull must still be pending; one second more makes the 30 s of the log line.
    TestSupport::pumpEventsFor(20ms);
    EXPECT_FALSE(pending.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(pending, 5s));
    EXPECT_FALSE(TestSupport::resultOf(pending).has_value());
    EXPECT_TRUE(log.contains(QStringLiteral("[RowSync:bible_tabs] fetchAll failed: user_synced_rows did not answer within 30 s")));
}

TEST_F(UserRowSyncTest, WritesReviveTombstonesAndTombstonesKeepTheLastData)
{
    const QDateTime edited(QDate(2026, 2, 3), QTime(8, 15, 0, 5), Qt::UTC);
    runTask(UserRowSync::upsert(kTabs, Json{{"title", "John 3"}}, QStringLiteral("t1"), edited.toLocalTime()));
    const Json sent = emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_synced_rows")).last().bodyJson();
    // deleted_at is sent as an explicit null: on a conflict it overwrites the stored deletion
    // time, which is how a write revives a tombstone.
    EXPECT_EQ(sent,
        Json::array({Json{{"user_id", ss(userId)}, {"collection", "bible_tabs"}, {"id", "t1"}, {"data", {{"title", "John 3"}}},
            {"updated_at", "2026-02-03T08:15:00.005Z"}, {"deleted_at", nullptr}}}));
    EXPECT_THAT(
        emulator.requests(QStringLiteral("POST")).last().query.toStdString(), testing::HasSubstr("on_conflict=user_id%2Ccollection%2Cid"));

    runTask(UserRowSync::tombstone(kTabs, QStringLiteral("t1")));
    const Json tombstoneBody = emulator.requests(QStringLiteral("POST")).last().bodyJson();
    // A field left out of the body keeps its stored value, so the title survives the deletion.
    // Sending an empty object instead would wipe it.
    EXPECT_FALSE(tombstoneBody[0].contains("data"));
    EXPECT_EQ(tombstoneBody[0]["deleted_at"], tombstoneBody[0]["updated_at"]);
    EXPECT_EQ(tombstoneBody[0]["deleted_at"], ss(IsoTime::utcMs(clock.now())));
    Json stored = storedRow(kTabs, QStringLiteral("t1"));
    EXPECT_EQ(stored["data"], Json({{"title", "John 3"}}));
    EXPECT_FALSE(stored["deleted_at"].is_null());

    runTask(UserRowSync::upsert(kTabs, Json{{"title", "John 4"}}, QStringLiteral("t1"), edited.addSecs(60)));
    stored = storedRow(kTabs, QStringLiteral("t1"));
    EXPECT_EQ(stored["data"], Json({{"title", "John 4"}}));
    EXPECT_TRUE(stored["deleted_at"].is_null());

    emulator.clearRequestLog();
    // Two rows travel in one POST and the empty list sends none, hence a count of 1. Together with
    // t1 the table then holds three rows.
    runTask(UserRowSync::upsertAll(kTabs, {userRow(QStringLiteral("t2"), syncAt(1)), userRow(QStringLiteral("t3"), syncAt(2))}));
    runTask(UserRowSync::upsertAll(kTabs, {}));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST")), 1);
    EXPECT_EQ(emulator.rows(UserRowSync::kTable).size(), 3u);
    EXPECT_TRUE(log.contains(QStringLiteral("[RowSync:bible_tabs] push OK: 2 rows")));
}

// The fault has no "times", so it hits the three writes alike. None may throw out of runTask; a
// failure shows only as one log line with the operation, the id or batch size, and the backend's
// message.
TEST_F(UserRowSyncTest, FailedWritesAreLoggedAndSwallowed)
{
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"action":{"type":"status","status":500,"body":{"message":"down"}}})"));
    runTask(UserRowSync::upsert(kTabs, Json::object(), QStringLiteral("t1"), syncAt(0)));
    runTask(UserRowSync::upsertAll(kTabs, {userRow(QStringLiteral("t2"), syncAt(1)), userRow(QStringLiteral("t3"), syncAt(2))}));
    runTask(UserRowSync::tombstone(kTabs, QStringLiteral("t4")));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[RowSync")),
        (QStringList{
            QStringLiteral("[RowSync:bible_tabs] upsert(t1) failed: down"),
            QStringLiteral("[RowSync:bible_tabs] pushAll(2) failed: down"),
            QStringLiteral("[RowSync:bible_tabs] tombstone(t4) failed: down"),
        }));
}

TEST_F(UserRowSyncTest, SignedOutNothingIsAskedOrLogged)
{
    // Two ways to be signed out: a client without a session, and no client at all.
    for (bool withClient : {true, false}) {
        auto signedOut = makeClient(secrets);
        SupabaseService::instance().setClientForTesting(withClient ? signedOut.get() : nullptr);
        emulator.clearRequestLog();
        log.clear();
        EXPECT_FALSE(runTask(UserRowSync::fetchAll(kTabs)).has_value());
        runTask(UserRowSync::upsert(kTabs, Json::object(), QStringLiteral("t1"), syncAt(0)));
        runTask(UserRowSync::upsertAll(kTabs, {userRow(QStringLiteral("t2"), syncAt(1))}));
        runTask(UserRowSync::tombstone(kTabs, QStringLiteral("t1")));
        EXPECT_TRUE(emulator.requestLog().isEmpty());
        EXPECT_TRUE(log.lines().isEmpty());
    }
}

// Ids unknown to the local list go in front, newest first; ids already there keep their local
// place. In the first case c (09:30) precedes d (09:10), the tombstone takes b out of a, b, and
// the result is c, d, a.
TEST(MergeSyncedRefListTest, LiveRemoteIdsComeFirstNewestFirstAndTombstonesGo)
{
    struct Case
    {
        const char *name;
        QStringList local;
        QList<SyncedRow> rows;
        // False when the merge leaves the local list as it was, even if rows came in: b at 09:30
        // and a at 09:10 do not reorder a, b.
        bool changed;
        QStringList merged;
    };
    const Case cases[] = {
        {"new rows and a tombstone", {"a", "b"}, {userRow("c", syncAt(30)), userRow("d", syncAt(10)), userRow("b", syncAt(20), true)}, true,
            {"c", "d", "a"}},
        {"rows equal to the local ids", {"a", "b"}, {userRow("b", syncAt(30)), userRow("a", syncAt(10))}, false, {"a", "b"}},
        {"undated row sorts last", {}, {userRow("old", UserRowSync::missingTime()), userRow("dated", syncAt(0))}, true, {"dated", "old"}},
        {"tombstone of an unknown id", {"a"}, {userRow("z", syncAt(1), true)}, false, {"a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [changed, merged] = mergeSyncedRefList(c.local, c.rows);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(merged, c.merged);
    }
}

struct Item
{
    QString id;
    QString text;
    bool operator==(const Item &) const = default;
};

// No value marks the row as undecodable. The id must be present and a string, while a missing text
// becomes an empty one.
std::optional<Item> itemFromData(const Json &data)
{
    if (!data.contains("id") || !data["id"].is_string()) {
        return std::nullopt;
    }
    return Item{qs(data["id"].get<std::string>()), qs(data.value("text", std::string()))};
}

SyncedRow itemRow(const QString &id, const QString &text, const QDateTime &updatedAt, bool tombstone = false)
{
    SyncedRow value = userRow(id, updatedAt, tombstone);
    value.data = Json{{"id", ss(id)}, {"text", ss(text)}};
    return value;
}

// Times do not decide here: the remote copy of a, at 09:59, loses because a is already held
// locally. Unlike in the id list merge, new elements go at the end: the tombstone removes b and c
// follows a.
TEST(MergeSyncedObjectsTest, LocalElementsWinAndUndecodableRowsAreSkipped)
{
    const std::function<std::optional<Item>(const Json &)> fromData = itemFromData;
    const std::function<QString(const Item &)> idOf = [](const Item &item) { return item.id; };
    const QList<Item> local = {{"a", "local a"}, {"b", "local b"}};
    SyncedRow broken = userRow("x", syncAt(5));
    broken.data = Json{{"text", "no id"}};

    struct Case
    {
        const char *name;
        QList<SyncedRow> rows;
        bool changed;
        QList<Item> merged;
    };
    const Case cases[] = {
        {"newer remote copy loses", {itemRow("a", "remote a", syncAt(59))}, false, local},
        {"undecodable row skipped", {broken}, false, local},
        {"tombstone and a new row", {itemRow("b", "gone", syncAt(1), true), itemRow("c", "remote c", syncAt(2))}, true,
            {{"a", "local a"}, {"c", "remote c"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [changed, merged] = mergeSyncedObjects<Item>(local, c.rows, fromData, idOf);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(merged, c.merged);
    }
}

// The items are a by-value parameter and so live in the coroutine frame. The target is only a
// pointer and must outlive the task.
Task<> storeItems(QList<Item> *target, QList<Item> items)
{
    *target = std::move(items);
    co_return;
}

// Covers three situations: "gone" is held locally but tombstoned remotely, l1 has no row, and r1
// is only remote. The merge drops the first, keeps the second and appends the third; the push then
// sends l1 alone.
TEST_F(UserRowSyncTest, SyncObjectCollectionMergesThenPushesWhatTheBackendLacks)
{
    const QString collection = QStringLiteral("personal_hymn_refs");
    SyncedRow remote = itemRow("r1", "remote", syncAt(3));
    emulator.seed(UserRowSync::kTable,
        Json::array({seededRow(collection, QStringLiteral("r1"), {{"data", remote.data}}),
            seededRow(collection, QStringLiteral("gone"), {{"deleted_at", "2026-02-01T09:00:00+00:00"}})}));

    QList<Item> items = {{"gone", "deleted elsewhere"}, {"l1", "local only"}};
    std::function<Task<>(QList<Item>)> apply = [&items](QList<Item> merged) { return storeItems(&items, std::move(merged)); };
    std::function<QList<Item>()> current = [&items] { return items; };
    std::function<std::optional<Item>(const Json &)> fromData = itemFromData;
    std::function<QString(const Item &)> idOf = [](const Item &item) { return item.id; };
    std::function<Json(const Item &)> toData = [](const Item &item) { return Json{{"id", ss(item.id)}, {"text", ss(item.text)}}; };
    std::function<QDateTime(const Item &)> updatedAtOf = [](const Item &) { return syncAt(7); };

    auto syncing = syncObjectCollection<Item>(apply, collection, current, fromData, idOf, toData, updatedAtOf);
    runTask(std::move(syncing));
    EXPECT_EQ(items, (QList<Item>{{"l1", "local only"}, {"r1", "remote"}}));
    // The push may still be under way when the sync task ends, so the row is awaited instead of
    // read at once.
    ASSERT_TRUE(waitFor([&] { return !storedRow(collection, QStringLiteral("l1")).is_null(); }));
    EXPECT_EQ(storedRow(collection, QStringLiteral("l1"))["data"], Json({{"id", "l1"}, {"text", "local only"}}));
    // Only the element without any row was pushed: the tombstone stays, r1 is not rewritten.
    const auto posts = emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_synced_rows"));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].bodyJson().size(), 1u);
    EXPECT_FALSE(storedRow(collection, QStringLiteral("gone"))["deleted_at"].is_null());

    // A fetch that comes back after the user changed belongs to the old user: dropped.
    emulator.injectFault(Json::parse(R"({"times":1,"action":{"type":"delay_head_ms","ms":200}})"));
    // l2 has no row, so a fetch that was not dropped would show twice: r1 would join the items and
    // l2 would be posted.
    items = {{"l2", "after the switch"}};
    emulator.clearRequestLog();
    auto late = start(syncObjectCollection<Item>(apply, collection, current, fromData, idOf, toData, updatedAtOf));
    // Must follow start(): the fetch has to begin for the old user and be answered, 200 ms late,
    // under the new one.
    UserSession::setFromSupabaseUserId(QStringLiteral("another-user"));
    ASSERT_TRUE(TestSupport::waitUntilReady(late, 5s));
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(items, (QList<Item>{{"l2", "after the switch"}}));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST")), 0);
}

// The name is recorded before the throw, so a failing refresher still shows in the call order.
Task<> recordRefresh(QStringList *calls, QString name, bool fail)
{
    calls->append(name);
    if (fail) {
        throw StateError(QStringLiteral("offline"));
    }
    co_return;
}

TEST(UserRowSyncRefreshTest, RefreshersRunInRegistrationOrderPastFailures)
{
    // The registry outlives a test, so it is emptied before and after. Otherwise refreshers that
    // refer to this test's local calls list would stay registered.
    UserRowSyncRefresh::clearForTesting();
    LogCapture log;
    setLogEcho(false);
    QStringList calls;
    UserRowSyncRefresh::registerRefresher(QStringLiteral("bible_tabs"), [&] { return recordRefresh(&calls, "tabs v1", false); });
    // The name is mapped: analysis_saved and analysis_recent both give analysis_activity, so the
    // two collections share one refresher.
    UserRowSyncRefresh::registerRefresher(
        UserRowSyncRefresh::nameForCollection(QStringLiteral("analysis_saved")), [&] { return recordRefresh(&calls, "analysis", true); });
    UserRowSyncRefresh::registerRefresher(QStringLiteral("review_leitner"), [&] { return recordRefresh(&calls, "review", false); });
    // After a namespace reload the store registers again: same place, new refresher.
    UserRowSyncRefresh::registerRefresher(QStringLiteral("bible_tabs"), [&] { return recordRefresh(&calls, "tabs v2", false); });

    EXPECT_EQ(UserRowSyncRefresh::namesForTesting(),
        (QStringList{QStringLiteral("bible_tabs"), QStringLiteral("analysis_activity"), QStringLiteral("review_leitner")}));
    EXPECT_EQ(UserRowSyncRefresh::nameForCollection(QStringLiteral("analysis_recent")), QStringLiteral("analysis_activity"));
    runTask(UserRowSyncRefresh::refreshAll());
    // "tabs v1" is absent because the second registration replaced it in its old place. "review"
    // ran although "analysis" threw before it, and that failure is logged under the registered
    // name.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("tabs v2"), QStringLiteral("analysis"), QStringLiteral("review")}));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("[RowSync] refresh analysis_activity failed: offline")});
    UserRowSyncRefresh::clearForTesting();
    setLogEcho(true);
}

} // namespace
