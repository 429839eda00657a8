// The confession stores against the test's backend: the rows a saved section writes, and
// the resume refresh that pulls both collections again.

#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"

#include "backend_test_fixture.h"
#include "services/preferences/preference_store.h"

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Signs a test user in against the backend emulator, then follows one bookmark from the reader
// store to the table row it becomes. The stores themselves keep their values in an in-memory
// preference store, while pulls are counted from captured log lines. UserRowSyncRefresh holds
// static state, so it is cleared before and after the test.
class ConfessionReaderSyncTest : public BackendTest
{
protected:
    void SetUp() override
    {
        UserRowSyncRefresh::clearForTesting();
        signInAsServiceClient();
    }
    void TearDown() override { UserRowSyncRefresh::clearForTesting(); }

    Json confessionRow(const QString &collection, const QString &id) const
    {
        for (const Json &row : emulator.rows(UserRowSync::kTable)) {
            if (row["collection"] == ss(collection) && row["id"] == ss(id)) {
                return row;
            }
        }
        // A null pointer becomes a JSON null here, so callers can poll with is_null() until the
        // row appears.
        return nullptr;
    }

    int pullsOf(const QString &collection) const
    {
        // The closing bracket belongs to the prefix, so a collection whose name merely starts with
        // this one is not counted.
        return int(log.linesStartingWith(QStringLiteral("[RowSync:") + collection + QStringLiteral("] pull OK")).size());
    }

    MemoryPreferenceStore prefs;
    LogCapture log;
};

TEST_F(ConfessionReaderSyncTest, SavingASectionWritesARowWithEmptyDataAndTheResumeRefreshPullsBothStores)
{
    ConfessionReaderStore reader(ConfessionReaderStoreDeps{&prefs, &clock, &scheduler});
    ConfessionHighlightStore highlights(ConfessionHighlightStoreDeps{&prefs, &clock});
    runTask(reader.initialize());
    runTask(highlights.initialize());
    // The first pulls may still be running when initialize() returns. Waiting until each stands at
    // exactly one makes the later count of two meaningful.
    ASSERT_TRUE(
        waitFor([&] { return pullsOf(ConfessionReaderStore::kCollection) == 1 && pullsOf(ConfessionHighlightStore::kCollection) == 1; }));

    runTask(reader.toggleBookmark(QStringLiteral("westminster-confession"), QStringLiteral("1.1")));
    // The row's id joins document id and section id with "::".
    ASSERT_TRUE(waitFor(
        [&] { return !confessionRow(ConfessionReaderStore::kCollection, QStringLiteral("westminster-confession::1.1")).is_null(); }));
    const Json row = confessionRow(ConfessionReaderStore::kCollection, QStringLiteral("westminster-confession::1.1"));
    EXPECT_EQ(row["data"], Json::object());
    EXPECT_TRUE(row["deleted_at"].is_null());
    EXPECT_EQ(row["user_id"], ss(userId));

    runTask(UserRowSyncRefresh::refreshAll());
    // No waiting here: both pulls must be complete and logged by the time refreshAll() finishes.
    EXPECT_EQ(pullsOf(ConfessionReaderStore::kCollection), 2);
    EXPECT_EQ(pullsOf(ConfessionHighlightStore::kCollection), 2);
}

} // namespace
