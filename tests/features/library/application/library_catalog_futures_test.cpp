/*
 * Checks how the library's catalogue loads are started together and gathered into one answer. The
 * loads are injected as functions: constructing the futures object calls them, and all() waits on
 * what is already running, so it can be awaited repeatedly. Two things change the outcome: without
 * a backend only the confessions are loaded and the other lists are empty, and a failed confession
 * load reaches the awaiting caller where a failed remote catalogue just becomes an empty list.
 */
#include "features/library/application/library_catalog_futures.h"

#include "services/assets/asset_source.h"
#include "services/backend/supabase_service.h"
#include "utils/errors.h"

#include "backend_test_fixture.h"
#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Each load records its name when it starts and answers one entry, or throws.
struct CountedCatalogLoads
{
    QStringList started;
    QSet<QString> failing;

    template<typename T>
    static Task<QList<T>> answer(bool fail, T entry)
    {
        // Thrown inside a coroutine body, so the failure travels through the task and does not
        // escape from the call that created it.
        if (fail) {
            throw StateError(QStringLiteral("catalogue offline"));
        }
        co_return QList<T>{entry};
    }

    template<typename T>
    std::function<Task<QList<T>>()> load(const char *name)
    {
        // Captures this, so the object must outlive the loads made from it.
        return [this, name = QString::fromLatin1(name)] {
            // Recorded before the coroutine is created, so started gives the call order and
            // includes loads that go on to fail.
            started << name;
            return answer<T>(failing.contains(name), T());
        };
    }

    LibraryCatalogLoads loads(bool configured)
    {
        LibraryCatalogLoads loads;
        loads.commentaries = load<CatalogEntry>("commentaries");
        loads.confessions = load<ConfessionDocument>("confessions");
        loads.letterCollections = load<LetterCollectionCatalogEntry>("letters");
        loads.hymnals = load<HymnalCatalogEntry>("hymnals");
        loads.bibleAudio = load<BibleAudioCatalogEntry>("audio");
        loads.backendConfigured = [configured] { return configured; };
        return loads;
    }
};

class LibraryCatalogFuturesTest : public BackendTest
{ };

} // namespace

TEST_F(LibraryCatalogFuturesTest, WithoutABackendFourAreEmptyAtOnceAndNothingIsAsked)
{
    // The process's client is the emulator's, so a catalogue asked for would show in its log.
    client = makeClient(secrets);
    SupabaseService::instance().setClientForTesting(client.get());
    // Cleared after the client is made, so whatever the log holds later was asked for by the code
    // below.
    emulator.clearRequestLog();
    OfflineConfessionLibrary offline(AssetSource::instance());
    LibraryCatalogLoads loads;
    // Just the confessions and the backend check are replaced. The other four loads keep what the
    // struct gives them, so the empty request log is the evidence that none of them ran.
    loads.confessions = [&offline] { return offline.library.loadCatalog(); };
    loads.backendConfigured = [] { return false; };
    const LibraryCatalogFutures futures(std::move(loads));

    // Checked before anything is awaited or pumped: the empty lists have to be there from
    // construction.
    EXPECT_TRUE(futures.commentaries.isReady());
    EXPECT_TRUE(futures.letterCollections.isReady());
    EXPECT_TRUE(futures.hymnals.isReady());
    EXPECT_TRUE(futures.bibleAudio.isReady());
    const LibraryCatalogs catalogs = TestSupport::runTask(futures.all());
    EXPECT_TRUE(catalogs.commentaries.isEmpty());
    EXPECT_TRUE(catalogs.letterCollections.isEmpty());
    EXPECT_TRUE(catalogs.hymnals.isEmpty());
    EXPECT_TRUE(catalogs.bibleAudio.isEmpty());
    // The built-in documents still make up the confession list.
    EXPECT_FALSE(catalogs.confessions.isEmpty());
    // Gives a request still queued on the event loop the chance to reach the log before it is
    // read.
    TestSupport::pumpEvents();
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

TEST_F(LibraryCatalogFuturesTest, StartsAllFiveInOrderAndEmptiesFailedRemoteCatalogues)
{
    CountedCatalogLoads counted;
    // Must be filled before the futures are constructed, since each load looks itself up here at
    // the moment it is called.
    counted.failing = {QStringLiteral("letters"), QStringLiteral("audio")};
    const LibraryCatalogFutures futures(counted.loads(true));
    EXPECT_EQ(counted.started,
        (QStringList{QStringLiteral("commentaries"), QStringLiteral("confessions"), QStringLiteral("letters"), QStringLiteral("hymnals"),
            QStringLiteral("audio")}));
    const LibraryCatalogs catalogs = TestSupport::runTask(futures.all());
    EXPECT_EQ(catalogs.commentaries.size(), 1);
    EXPECT_EQ(catalogs.confessions.size(), 1);
    EXPECT_TRUE(catalogs.letterCollections.isEmpty());
    EXPECT_EQ(catalogs.hymnals.size(), 1);
    EXPECT_TRUE(catalogs.bibleAudio.isEmpty());
    // Awaiting again asks nothing more.
    TestSupport::runTask(futures.all());
    EXPECT_EQ(counted.started.size(), 5);
}

TEST_F(LibraryCatalogFuturesTest, AFailedConfessionLoadReachesWhoeverAwaitsIt)
{
    CountedCatalogLoads counted;
    counted.failing = {QStringLiteral("confessions")};
    const LibraryCatalogFutures futures(counted.loads(false));
    // Without a backend only the confessions are loaded.
    EXPECT_EQ(counted.started, QStringList{QStringLiteral("confessions")});
    // The error is already stored after construction; all() then rethrows it instead of giving an
    // empty confession list.
    EXPECT_TRUE(futures.confessions.hasError());
    EXPECT_THROW(TestSupport::runTask(futures.all()), StateError);
}
