// The confession highlights: read once per user, merged with the server's rows, and what
// the server lacks sent to it.

#include "features/confessions/application/confession_highlight_store.h"

#include "confession_row_sync_fixture.h"
#include "recording_preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The store under test sits between a fake preference store and a scripted server. initialize()
// reads the stored list, pulls once and sends up what the pull did not bring; syncFromRemote()
// repeats the pull and leaves the merged list in the preferences. Both fakes record their calls,
// so the tests can count reads and name each transfer.
const QString kHighlightsTestKey = QStringLiteral("confession_reader.highlights_user_1");

class ConfessionHighlightStoreTest : public ::testing::Test
{
protected:
    // The refresh registry is static and outlives each test, so it is emptied before and after;
    // otherwise names registered by another test could appear in namesForTesting().
    ConfessionHighlightStoreTest() { UserRowSyncRefresh::clearForTesting(); }
    ~ConfessionHighlightStoreTest() override { UserRowSyncRefresh::clearForTesting(); }

    RecordingPreferenceStore prefs;
    ScriptedConfessionRowSync sync;
    // Declared last because it is built from prefs and sync, which have to exist before it and be
    // destroyed after it.
    ConfessionHighlightStore store{ConfessionHighlightStoreDeps{&prefs, nullptr, sync.rowSync()}};
};

TEST_F(ConfessionHighlightStoreTest, LoadsOnceKeepingEachStoredHighlightOnce)
{
    // The repeated q1 is kept once and "::x", which names no document, is dropped: four stored
    // entries give two.
    prefs.setStringList(kHighlightsTestKey, {"heidelberg::q1", "heidelberg::q1", "::x", "nicene-creed::nicene-2"});
    prefs.reads.clear();
    runTask(store.initialize());
    runTask(store.initialize());
    EXPECT_EQ(prefs.reads.filter(kHighlightsTestKey).size(), 1) << prefs.reads.join(", ").toStdString();
    EXPECT_EQ(store.highlights(), QStringList({"heidelberg::q1", "nicene-creed::nicene-2"}));
    EXPECT_TRUE(store.isHighlighted(QStringLiteral("heidelberg"), QStringLiteral("q1")));
    EXPECT_FALSE(store.isHighlighted(QStringLiteral("heidelberg"), QStringLiteral("q2")));
    EXPECT_EQ(UserRowSyncRefresh::namesForTesting(), QStringList({"confession_highlights"}));
    EXPECT_EQ(sync.callsOf("fetch"), QStringList({"fetch confession_highlights"})) << "the second call did not pull again";
}

TEST_F(ConfessionHighlightStoreTest, AHighlightTombstonedOnTheServerDisappearsAtTheNextPull)
{
    prefs.setStringList(kHighlightsTestKey, {"heidelberg::q1", "heidelberg::q2"});
    runTask(store.initialize());
    EXPECT_EQ(sync.callsOf("upsertAll"), QStringList({"upsertAll confession_highlights heidelberg::q1,heidelberg::q2"}));

    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1000);
    // q1 carries a deletion time, q2 is live and a3 is new to this device, so the two local
    // highlights become a3 and q2.
    sync.answer = QList<SyncedRow>{SyncedRow{QStringLiteral("heidelberg::q1"), Json::object(), at, at},
        SyncedRow{QStringLiteral("heidelberg::q2"), Json::object(), at, std::nullopt},
        SyncedRow{QStringLiteral("belgic::a3"), Json::object(), at, std::nullopt}};
    sync.calls.clear();
    runTask(store.syncFromRemote());
    EXPECT_FALSE(store.isHighlighted(QStringLiteral("heidelberg"), QStringLiteral("q1")));
    EXPECT_EQ(store.highlights(), QStringList({"belgic::a3", "heidelberg::q2"}));
    EXPECT_EQ(prefs.getStringList(kHighlightsTestKey), store.highlights());
    EXPECT_EQ(sync.calls, QStringList({"fetch confession_highlights"})) << "the server holds every one";
}

} // namespace
