/*
 * Seeds rows into an emulated backend and reads them back through selectAllPages, checking that
 * they are complete, in order and fetched with the expected number of requests. The fixture signs
 * in, writes rows for that user and builds the query that reads them.
 */
#include "services/backend/paged_select.h"

#include "backend_test_fixture.h"

using TestSupport::runTask;

namespace {

class PagedSelectTest : public BackendTest
{
protected:
    void SetUp() override { signInAsServiceClient(); }

    // The number is padded to five digits so that text order is number order: r00002 sorts before
    // r00010, while r2 would sort after r10.
    void seedRows(int count)
    {
        Json rows = Json::array();
        for (int i = 0; i < count; ++i) {
            rows.push_back({{"user_id", ss(userId)}, {"collection", "bible_bookmarks"},
                {"id", ss(QStringLiteral("r%1").arg(i, 5, 10, QLatin1Char('0')))}, {"data", {{"n", i}}}});
        }
        emulator.seed(QStringLiteral("user_synced_rows"), rows);
    }

    PostgrestQuery ownRows() const
    {
        PostgrestQuery query(QStringLiteral("user_synced_rows"));
        // Pages join up without gaps or repeats only under a fixed order, and the id is different
        // in each seeded row.
        query.select(QStringLiteral("id")).eq(QStringLiteral("user_id"), ss(userId)).order(QStringLiteral("id"));
        return query;
    }
};

// The read goes on from where the backend's page stopped until the count it answers is
// reached, whatever its max-rows: one request per page it serves, no empty last one.
TEST_F(PagedSelectTest, EveryRowArrivesInOrderWhateverTheBackendsPageLimit)
{
    struct Case
    {
        int rows;
        int backendLimit;
        int requests;
    };
    // 2500 rows at 400 a page take six full pages and one of 100, so 7 requests. An exact 1000
    // needs no second look, an empty table still costs one request, and with limit 0 all 999 rows
    // come at once.
    const std::vector<Case> cases = {{2500, 1000, 3}, {2500, 400, 7}, {1000, 1000, 1}, {0, 1000, 1}, {999, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, max-rows " << c.backendLimit);
        emulator.clearTable(QStringLiteral("user_synced_rows"));
        seedRows(c.rows);
        emulator.setMaxRows(c.backendLimit);
        emulator.clearRequestLog();
        const QList<Json> rows = runTask(selectAllPages(*client, ownRows()));
        ASSERT_EQ(rows.size(), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(rows[i]["id"], ss(QStringLiteral("r%1").arg(i, 5, 10, QLatin1Char('0'))));
        }
        EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/user_synced_rows")), c.requests);
    }
}

// A backend that counts nothing: a short page is the end.
TEST_F(PagedSelectTest, WithoutACountAShortPageEndsTheRead)
{
    seedRows(1500);
    // The canned answer has one row and no count, although 1500 are stored.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/rest/"},"action":{"type":"status","status":200,"body":[{"id":"only"}]}})"));
    const QList<Json> rows = runTask(selectAllPages(*client, ownRows()));
    EXPECT_EQ(rows, QList<Json>({Json{{"id", "only"}}}));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/user_synced_rows")), 1);
}

} // namespace
